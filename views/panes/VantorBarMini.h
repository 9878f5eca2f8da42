#pragma once
// The mini bar of a document window: a docking bar in the main frame's right-hand column, below the
// side pane, with its pages (properties, mini schedule, calendar, solver) under a tab strip along its
// bottom. It follows the scheduling mode (the automatic mode shows the solver page alone) and collapses
// to its tab strip when its tab is deselected or it is dragged that small.

#include "controls/bars/CtrlBar.h"
#include "controls/tabs/CtrlTabs.h"
#include "views/VantorViewBars.h"
#include "views/panes/VantorMiniBarPage.h"

#include <array>
#include <memory>

class CVantorView;

class CVantorBarMini : public CCtrlBar, public CVantorMiniBar {
    DECLARE_DYNAMIC(CVantorBarMini)

public:
    enum Tab : int { kTabProperties = 0, kTabSchedule = 1, kTabCalendar = 2, kTabSolver = 3, kTabCount = 4 };
    static constexpr UINT kTabsId = 100;
    // A height kept for expanding again must be at least this; a smaller one leaves it to the view.
    static constexpr int kLeastKeptHeight = 101;

    // The pages made through their makers.
    explicit CVantorBarMini(CVantorView& view);
    ~CVantorBarMini() override;

    // The tab strip and the page windows; opens on Properties.
    void SetUp();

    // The view's grid selection, to the properties pane unless skipped, and to the mini schedule and
    // the calendar.
    void ShowSelection(CVantorView* view, CSchedBrowse* browse, const CDataObjs& objects, CSchedFilter* filter,
                       CSchedCellPtr* cells, bool skipProperties) override;
    void ShowMiniScheduleTab(int tab);
    void OnModeChanged(int oldMode, int newMode);
    void SetCollapsed(bool collapse);
    void SetMiniScheduleFullScreen(bool on);
    void ShowActivePage();

    bool IsCollapsed() const { return m_collapsed; }
    bool IsFullScreen() const { return m_fullScreen; }
    int GetCollapsedHeight() const { return m_collapsedHeight; }
    // -1 while no tab is active and shown.
    int GetActiveTab() const;
    CVantorMiniBarPage* GetPage(int tab) const;

    // The view's mini bar.
    void ShowProperties(const CSchedBrowse& browse) override;
    CSchedPropBrowse GetPropertiesSelection() const override;
    void ShowInMiniSchedule(const CSchedBrowse& browse) override;
    bool IsMiniScheduleMerged() const override;
    bool IsMiniScheduleGrid(HWND window) const override;
    // What the side pane's fitted height leaves of the available height.
    int GetColumnHeight(int available) const override;
    void RefreshProperties(bool now) override;
    void EndPropertiesEdit() override;
    void RefreshPanes() override;
    bool DeferCloseUntilRunEnds(HWND window) override;
    void ShowSolverMessage(const CString& text, bool fit, bool onlyIfNotFitting) override;
    void ShowPropBrowse(const CSchedPropBrowse& selection) override;
    bool PointAtPropertyRow(int propId, const CString& text, int timeout) override;

    CCtrlTabs m_tabs;

protected:
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    LRESULT OnTabSelected(WPARAM, LPARAM);
    LRESULT OnLanguageChanged(WPARAM, LPARAM) { return 0; }

    DECLARE_MESSAGE_MAP()

private:
    int ClientHeight() const;
    // The pages above the tab strip.
    void LayOutPages();
    // The bar's height in the column: the requested one, else the collapsed height while collapsed, else
    // what the side pane leaves of the view's height; then the frame laid out and redrawn at once.
    void LayOut(int requested);

    CVantorView& m_view;
    bool m_collapsed = false;
    bool m_fullScreen = false;
    int m_heightBeforeCollapse = 0;
    int m_heightBeforeFullScreen = 0;
    const int m_collapsedHeight;
    int m_tabBeforeCollapse = 0;
    int m_tabBeforeAutomatic = 0;
    // In tab order.
    std::array<std::unique_ptr<CVantorMiniBarPage>, kTabCount> m_pages;
};

// Made on the view's thread, docked in the main frame's right-hand column below the side pane (the left
// column in right-to-left layout), set up; null when its window cannot be made.
std::unique_ptr<CVantorMiniBar> CreateMiniBar(CVantorView& view);
