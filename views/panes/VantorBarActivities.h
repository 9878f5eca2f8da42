#pragma once
// The side pane's Activities tab: the scope tabs (every activity, those of the resources selected in
// the objects tree, those of the resources the timetable shows), the Filter drop of the activities'
// states and types with its one-line summary, and the timetable's current selection kept for the
// list's state column, which a button of the scope strip shows and hides. The list's window deletes
// itself as it goes. The side pane owns the pane; its window does not delete it.

#include "controls/caption/CtrlCaption.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/views/BaseFormView.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "model/SchedFilter.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/panes/VantorSidePanePane.h"

#include <memory>

class CCtrlTree;
class CVantorBarActivitiesList;

class CVantorBarActivities final : public CBaseFormView, public CVantorSidePanePane, public CDataTreeOwner {
public:
    static constexpr UINT kTemplateId = 20582;
    static constexpr UINT kCaptionId = 21377;
    static constexpr UINT kTabsId = 100;
    static constexpr UINT kFilterId = 20304;
    // The filter tree's data words: each a bit of the filter word.
    enum FilterBit : int {
        kFullyScheduled = 1,
        kNotFullyScheduled = 2,
        kElectiveNotScheduled = 4,
        kRecurring = 8,
        kNotRecurring = 16,
        kCurricular = 32,
        kExtracurricular = 64,
        kAllActivities = 127,
        kAllTerms = 128,
    };
    // The scope tabs' data words.
    enum Scope : int { kScopeAll = 1, kScopeTree = 2, kScopeView = 3 };

    explicit CVantorBarActivities(CVantorView& view);
    ~CVantorBarActivities() override;

    using CBaseFormView::Create;
    bool Create(CWnd& parent, DWORD style) override;
    CWnd& GetWindow() override { return *this; }
    void OnInitialUpdate() override;
    void RecalcLayout();

    // The side pane's pane.
    void OnSelectionChanged(CVantorView* view, CSchedBrowse* browse, CSchedFilter* filter, CSchedCellPtr* cells) override;
    void OnBrowseChanged(const CSchedBrowse& browse) override;
    void OnChangeApplied() override;
    void SetEditingMode(bool on) override;
    CWnd* GetFocusControl() override;
    void EmptyList() override;
    void FillList() override;
    CVantorActivitiesList* GetActivitiesList() override;

    // Null while the list has no window.
    CVantorBarActivitiesList* GetList() const { return m_list; }
    void OnListDestroyed() { m_list = nullptr; }
    void OnToggleStateColumn();
    // The objects tree's new selection: its resources make the tree's scope tab.
    void OnTreeSelectionChanged(const CDataObjs& objects);

    // The OR of the data words of the checked entries, the top entries' too.
    int ReadFilterWord();
    // The summary of the closed drop, and whether some pair of entries narrows the list.
    CString GetFilterSummary(bool* narrowed);
    CCtrlTree* GetFilterTree();
    // The data word of the active scope tab; 0 without one.
    int GetActiveScope() const;
    bool IsScopeTabVisible(int scope) const;
    CString GetScopeTabLabel(int scope) const;
    const CSchedBrowse& GetTreeBrowse() const { return m_treeBrowse; }
    const CSchedBrowse& GetViewBrowse() const { return m_viewBrowse; }
    const CSchedFilter& GetViewFilter() const { return m_viewFilter; }

    // The filter tree's owner: the summary, drawn bold while it narrows the list, and each entry's tip.
    bool GetChoicesText(CCtrlTree* control, CDataTree* model, const CCtrlTreeChoices& choices, int summaryMode,
                        CString& text) override;
    CString GetToolTip(CCtrlTree* control, CDataTreeNode* item, DWORD data, CObj* object, int column) override;

    CCtrlCaption m_caption;
    CCtrlTabs m_tabs;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnFilterDropOpening(WPARAM control, LPARAM drop);
    LRESULT OnTabSelected(WPARAM, LPARAM);
    LRESULT OnTabsButton(WPARAM, LPARAM);
    void OnSize(UINT type, int cx, int cy);
    void PostNcDestroy() override {}

    DECLARE_MESSAGE_MAP()

private:
    void AddFilterDrop();
    void AddScopeTabs();
    // The tree's and the view's tabs labelled, shown or hidden; of two over the same objects only the
    // active one stays.
    void UpdateScopeTabs();
    int TabPosition(int scope) const;
    bool IsChecked(int data);
    void RestartFilterJob();

    CVantorView& m_view;
    CVantorBarActivitiesList* m_list = nullptr;
    CSchedBrowse m_treeBrowse;
    CSchedBrowse m_viewBrowse;
    CSchedFilter m_viewFilter;
    // The filter's own model, so that the tree asks the pane for its summary and tips.
    CDataTree m_filterModel{this, static_cast<int>(kFilterId)};
};

// The side pane's maker of the pane.
std::unique_ptr<CVantorSidePanePane> MakeVantorBarActivities(CVantorView& view);
