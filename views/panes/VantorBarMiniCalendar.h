#pragma once
// The calendar page of the mini bar: a month calendar whose days show the scheduled total of the
// objects the pane shows (the selection's kinds as tabs and kind buttons above it), with the dates of
// the view's selection marked. Days picked on it become the days of the view's active browse when
// the view shows dated days.

#include "controls/caption/CtrlCaption.h"
#include "controls/calendar/CtrlCalendar.h"
#include "controls/panes/CtrlPaneKindCaption.h"
#include "controls/panes/CtrlPaneTabs.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/views/BaseFormView.h"
#include "schedule/browse/SchedPropBrowses.h"
#include "views/panes/VantorMiniBarPage.h"

#include <memory>

class CVantorView;

class CVantorBarMiniCalendar : public CBaseFormView, public CVantorMiniBarPage {
public:
    static constexpr UINT kTemplateId = 20742;
    static constexpr UINT kCalendarId = 100;
    static constexpr UINT kTabsId = 100;
    static constexpr UINT kCaptionId = 101;

    explicit CVantorBarMiniCalendar(CVantorView& view);
    ~CVantorBarMiniCalendar() override;

    // The mini bar's page.
    using CBaseFormView::Create;
    bool Create(CWnd& parent) override;
    CWnd& GetWindow() override { return *this; }
    void ShowSelection(CVantorView* view, CSchedBrowse* browse, CSchedFilter* filter, CSchedCellPtr* cells) override;
    // Nothing while the pin is pressed.
    void ShowPropBrowse(const CSchedPropBrowse& selection) override;
    CSchedPropBrowse GetPropBrowse() const override { return m_browses.GetCurrentSelection(); }
    void Refresh() override { RecomputeTotals(); }

    // The objects of the current kind tab, of kinds 0 to 7, under the active browse's filter; every
    // visible day asks for its total again.
    void RecomputeTotals();
    // The day's total and colours.
    void FillDayInfo(CCtrlCalendar::CDayInfo& info);
    // The picked dates become the active browse's days, with the pane's objects.
    void PickSelectedDays();

    const CSchedBrowse& GetBrowse() const { return *m_browse; }
    const CSchedPropBrowses& GetBrowses() const { return m_browses; }

    CCtrlCalendar m_calendar;
    CCtrlTabs m_tabs;
    CCtrlCaption m_caption;

protected:
    void OnInitialUpdate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The mini bar owns the page; its window going does not delete it.
    void PostNcDestroy() override {}
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnTabSelected(WPARAM index, LPARAM);
    LRESULT OnTabsClose(WPARAM, LPARAM);
    LRESULT OnGetDayInfo(WPARAM info, LPARAM);
    LRESULT OnDaysSelected(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    CVantorView& m_view;
    CCtrlPaneTabs m_paneTabs{m_tabs};
    CCtrlPaneKindCaption m_paneCaption{m_caption};
    CSchedPropBrowses m_browses{&m_paneTabs, &m_paneCaption};
    // Shared by reference count, as browses are.
    CSchedBrowse* m_browse;
};

std::unique_ptr<CVantorMiniBarPage> MakeVantorBarMiniCalendar(CVantorView& view);
