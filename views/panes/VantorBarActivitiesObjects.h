#pragma once
// The side pane of a document window: a docking bar in the right-hand column of the main frame, above
// the mini bar, that shows one of its panes at a time under a tab strip along its bottom. The tab index
// is the pane's identity for the rest of the program; a pane that was not made has no tab.

#include "controls/bars/CtrlBar.h"
#include "controls/tabs/CtrlTabs.h"
#include "views/VantorViewBars.h"
#include "views/panes/VantorObjectsPane.h"

#include <array>
#include <memory>

class CVantorView;

class CVantorBarActivitiesObjects : public CCtrlBar, public CVantorSidePaneBar {
    DECLARE_DYNAMIC(CVantorBarActivitiesObjects)

public:
    enum Tab : int {
        kTabInstitution = 0,
        kTabResources = 1,
        kTabActivities = 2,
        kTabConflicts = 3,
        kTabChanges = 4,
        kTabViolations = 5,
        kTabConstraints = 6,
        kTabCount = 7,
    };
    static constexpr UINT kBarId = 20509;
    static constexpr UINT kTabsId = 100;

    // The panes made through the side pane's makers.
    explicit CVantorBarActivitiesObjects(CVantorView& view);
    ~CVantorBarActivitiesObjects() override;

    // The pane windows and the tabs, once; opens on Resources while the institution lacks resources or
    // activities, else on Activities.
    void InitPanes();

    // -1 while no tab is active.
    int GetActiveTab() const override;
    void SelectTab(int tab);
    // Activities on Activities, the institution, vocabulary and property definitions on their page of
    // the Institution tab, every other kind on Resources.
    void ShowObjectType(int kind) override;
    void ShowPropertyDefinitions(int kind);
    void SetEditingMode(bool on);
    bool IsEditingMode() const { return m_editingMode; }
    // Brings a tab forward on a change of the scheduling mode and shows the tabs of the new one.
    void SetScheduleMode(int oldMode, int newMode);
    bool HasTab(int tab) const { return TabPosition(tab) != -1; }
    // Null for a tab whose pane was not made.
    CVantorSidePanePane* GetTabPane(int tab) const { return PaneOfTab(tab); }
    bool IsTabVisible(int tab) const;

    // Passed on to every pane.
    void OnSelectionChanged(CVantorView* view, CSchedBrowse* browse, CSchedFilter* filter, CSchedCellPtr* cells) override;
    void OnBrowseChanged(const CSchedBrowse& browse);
    void OnChangeApplied();
    // The objects tree and the activities list built again from the institution.
    void ReloadPanes();
    void RecalcLayout();

    // The side pane's share of the height of the column it shares with the mini bar: whole rows of its
    // list, at most the height the mini bar leaves.
    static int GetFittedHeight(int available);

    // The view's side pane.
    void FillLists() override;
    void ShowBrowse(const CSchedBrowse& browse) override { OnBrowseChanged(browse); }
    void UpdateListCaptions() override;
    void UpdateAllChanges(const CSchedChangesRecalcData& recalculation) override;
    void UpdateAllConflicts(const CSchedConflictsRecalcData& recalculation) override;
    void RefreshConstraints(bool all) override;
    void RefreshConstraintRow(CVantorConstInstance& instance, int variant, int key) override;
    void FinishUpdate(const CSchedUndoDepth& step) override;
    void ShowConstraintObjects(const CSchedBrowse& browse) override;
    void DeleteConstraintValues() override;
    void PasteConstraintValues() override;
    void CopyConstraintValues() override;
    void CutConstraintValues() override;
    FocusList FindFocusList(HWND focus) const override;
    CVantorActivitiesList* GetActivitiesList() override;

    void OnMaximizeInRow() override;

    CCtrlTabs m_tabs;

protected:
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnTabSelected(WPARAM, LPARAM);
    LRESULT OnLanguageChanged(WPARAM, LPARAM) { return 0; }

    DECLARE_MESSAGE_MAP()

private:
    CVantorSidePanePane* PaneOfTab(int tab) const;
    // Where the tab sits in the strip; -1 when its pane was not made.
    int TabPosition(int tab) const;
    void AddTabs();
    void TellSolverPane(int tab) const;

    CVantorView& m_view;
    bool m_editingMode = false;
    // In the order the panes are made and told.
    std::unique_ptr<CVantorObjectsPane> m_objects;
    std::unique_ptr<CVantorSidePanePane> m_activities;
    std::unique_ptr<CVantorSidePanePane> m_conflicts;
    std::unique_ptr<CVantorSidePanePane> m_changes;
    std::unique_ptr<CVantorSidePanePane> m_constraints;
    std::unique_ptr<CVantorSidePanePane> m_violations;
};

// Made on the view's thread, docked in the main frame's right-hand column (the left one in
// right-to-left layout), its panes made; null when its window cannot be made.
std::unique_ptr<CVantorSidePaneBar> CreateSidePaneBar(CVantorView& view);
