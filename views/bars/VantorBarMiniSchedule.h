#pragma once
// The mini bar's Schedule page: a small timetable of what is selected elsewhere, one tab per object
// kind of the selection, filled by the timetable view's refresh jobs through a browse that the view's
// painter draws compactly. While the combinations pane shows a result, its objects are shown instead.
// Several objects are merged into one timetable unless the user chose otherwise; the choice is kept
// apart for plain selections and for combination results.

#include "controls/caption/CtrlCaption.h"
#include "controls/panes/CtrlPaneKindCaption.h"
#include "controls/panes/CtrlPaneTabs.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/views/BaseFormView.h"
#include "grid/cells/GridView.h"
#include "schedule/browse/SchedPropBrowses.h"
#include "views/panes/VantorMiniBarPage.h"

#include <array>
#include <memory>
#include <vector>

class CVantorView;

class CVantorBarMiniSchedule : public CBaseFormView, public CVantorMiniBarPage {
public:
    static constexpr UINT kTemplateId = 20742;
    static constexpr UINT kTabsId = 100;
    static constexpr UINT kCaptionId = 101;
    // The page counts as full screen from this far below the view's height.
    static constexpr int kFullScreenMargin = 50;

    explicit CVantorBarMiniSchedule(CVantorView& view);
    ~CVantorBarMiniSchedule() override;

    // The mini bar's page.
    using CBaseFormView::Create;
    bool Create(CWnd& parent) override;
    CWnd& GetWindow() override { return *this; }
    // A pane's selection, ignored while frozen.
    void ShowPropBrowse(const CSchedPropBrowse& selection) override;
    CSchedPropBrowse GetPropBrowse() const override { return m_browses.GetCurrentSelection(); }
    // The view's grid selection changed: its cells are marked in the grid.
    void ShowSelection(CVantorView* view, CSchedBrowse* browse, CSchedFilter* filter, CSchedCellPtr* cells) override;
    // The view prepares the shown browse: its kind's tab becomes the current one.
    void ShowBrowse(const CSchedBrowse& browse) override;
    // Nothing while hidden; the tabs built again unless frozen, and the current kind shown.
    void Refresh() override;
    void SetKindTab(int kind) override;
    bool IsMerged() const override;
    bool HoldsGrid(HWND window) const override;

    // The tabs of the combinations pane's result, with its merge choice; false without a result, when
    // the normal merge choice holds.
    bool BuildTabs();
    // The current kind's objects in the grid, refilled only when the browse changed.
    void ShowCurrentKind();
    void ShowEmpty();

    void SetFrozen(bool frozen) { m_frozen = frozen; }
    const CSchedBrowse& GetShownBrowse() const { return *m_browse; }
    const CSchedPropBrowses& GetBrowses() const { return m_browses; }
    // What the view's selection covered, as the view's selection browses.
    const std::vector<CSchedBrowse>& GetSelectionBrowses() const { return m_selectionBrowses; }
    bool IsFullScreen() const { return m_fullScreen; }

    CGridView m_gridView{false};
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
    LRESULT OnTabsRotate(WPARAM, LPARAM);
    LRESULT OnTabsMerge(WPARAM, LPARAM);
    LRESULT OnTabsFullScreen(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    enum MergeMode : size_t { kNormal = 0, kCombination = 1 };

    // The browses of the result the combinations pane shows; null while it shows none.
    const std::vector<CSchedBrowse>* GetShownResult() const;
    // The shown browse takes the settings and the view refills the grid.
    void ShowInGrid(const CSchedBrowse& browse);
    // The selected cells of the view's browse kept, and selected again in the grid.
    void CollectSelectionRanges(const CSchedBrowse& viewBrowse);
    void MarkSelectionInGrid();
    void RepaintTabs();

    CVantorView& m_view;
    CCtrlPaneTabs m_paneTabs{m_tabs};
    CCtrlPaneKindCaption m_paneCaption{m_caption};
    CSchedPropBrowses m_browses{&m_paneTabs, &m_paneCaption};
    bool m_merge = true;
    bool m_frozen = false;
    bool m_fullScreen = false;
    // Shared by reference count, as browses are.
    CSchedBrowse* m_browse;
    std::array<bool, 2> m_mergeChosen{false, false};
    std::array<bool, 2> m_mergeValue{false, false};
    std::vector<CSchedBrowse> m_selectionBrowses;
};

std::unique_ptr<CVantorMiniBarPage> MakeVantorBarMiniSchedule(CVantorView& view);
