#pragma once
// The side pane's Constraints tab: the scope tabs (every object of the kind, the view's objects, the
// selected cells' subjects and activities, the online split), a caption strip with the drop of the
// constraint kinds and the seven object kind buttons, and the list. The constraint kind and the
// object kind combine freely; each tab keeps its own filter word and objects. The list is filled only
// while the view is in the automatic mode.

#include "controls/caption/CtrlCaption.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/views/BaseFormView.h"
#include "foundation/data/DataTreeOwner.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/panes/VantorConstraintsScope.h"
#include "views/panes/VantorSidePanePane.h"

#include <array>
#include <memory>

class CCtrlTree;
class CVantorBarConstraintsList;
class CVantorView;

class CVantorBarConstraints final : public CBaseFormView,
                                    public CVantorSidePanePane,
                                    public CDataTreeOwner,
                                    public CVantorConstraintsScope {
public:
    static constexpr UINT kTemplateId = 20582;
    static constexpr UINT kCaptionId = 21377;
    static constexpr UINT kTabsId = 100;
    static constexpr UINT kListId = 20498;
    static constexpr UINT kKindDropId = 20423;
    static constexpr int kScopeTabs = 5;
    enum ScopeTab : int { kTabAll = 0, kTabResource = 1, kTabSubjects = 2, kTabActivities = 3, kTabOnline = 4 };
    // Constraint kind 8 with no object kind yet.
    static constexpr int kInitialFilterWord = 0x0008FFFF;
    // The violations' word: the pane stays as it is and the Violations tab comes forward.
    static constexpr int kViolationsWord = 0x0013FFFF;

    explicit CVantorBarConstraints(CVantorView& view);
    ~CVantorBarConstraints() override;

    CVantorBarConstraintsList& GetList() const { return *m_list; }

    // The side pane's pane.
    using CBaseFormView::Create;
    bool Create(CWnd& parent, DWORD style) override;
    CWnd& GetWindow() override { return *this; }
    void OnSelectionChanged(CVantorView* view, CSchedBrowse* browse, CSchedFilter* filter, CSchedCellPtr* cells) override;
    void OnBrowseChanged(const CSchedBrowse& browse) override { OnViewBrowseChanged(browse); }
    CWnd* GetFocusControl() override;
    void RefreshConstraints(bool) override { RefreshList(false); }
    void RefreshConstraintRow(CVantorConstInstance& instance, int variant, int key) override;
    void FinishConstraintUpdate() override { RefreshList(true); }
    void ShowConstraintObjects(const CSchedBrowse& browse) override;
    void DeleteConstraintValues() override;
    void PasteConstraintValues() override;
    void CopyConstraintValues() override;
    void CutConstraintValues() override;
    // In the automatic mode, a list not filled since its source or the filter word changed.
    bool IsListOutOfDate() const override;
    void RunFilterJob() override { RefreshList(true); }

    // The list's scope.
    int GetFilterWord() const override { return m_filterWord; }
    int GetScopeTab() const override;
    CDataObjs GetScopeObjects() const override;
    // The one way the pane's state changes: filter word, tab and (when given) its objects.
    void ShowObjects(int filterWord, int tab, const CDataObjs* objects, bool bringToFront) override;

    void SelectConstraintKind(int kind);
    void SelectObjectKind(int kind);
    // The first checked top-level kind of the drop; -1 for none.
    int GetCheckedConstraintKind();
    void UpdateScopeTabs();
    // Only in the automatic mode; with onlyIfChanged, only when the source tree or the filter word changed.
    void RefreshList(bool onlyIfChanged);
    void OnViewBrowseChanged(const CSchedBrowse& browse);
    void OnCellsSelected(const CSchedCellPtr* cells);
    void LayoutChildren();

    CVantorView& GetView() const { return m_view; }
    bool IsOnline() const { return m_online; }
    bool IsScopeTabVisible(int tab) const;
    const CSchedBrowse& GetScopeRecord(int tab) const { return m_records[static_cast<size_t>(tab)]; }
    CCtrlTree* GetKindTree();
    bool IsKindButtonShown(int kind);
    bool IsKindButtonSelected(int kind);

    CCtrlCaption m_caption;
    CCtrlTabs m_tabs;

protected:
    void OnInitialUpdate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override {}
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnTabSelected(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void AddCaptionElements();
    void AddScopeTabs();
    int TabPosition(int tab) const;

    CVantorView& m_view;
    std::unique_ptr<CVantorBarConstraintsList> m_list;
    std::array<CSchedBrowse, kScopeTabs> m_records;
    int m_filterWord = kInitialFilterWord;
    bool m_online = false;
};

// The side pane's maker of the pane.
std::unique_ptr<CVantorSidePanePane> MakeVantorBarConstraints(CVantorView& view);
