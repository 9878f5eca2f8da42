#pragma once
// The side pane's Violations page in the automatic mode: the tabs "All" and the view's selection,
// hidden while the view's browse has no objects; a caption strip with the Type filter, a tree of the
// violation categories with check boxes; and the violations list. Changes of the filter, the tab and
// the selection start the list's filter pass.

#include "controls/caption/CtrlCaption.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/views/BaseFormView.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/panes/VantorSidePanePane.h"

class CAutoConstraintInstance;
class CConstInstance;
class CCtrlTree;
class CVantorBarViolationsList;
class CVantorView;

class CVantorBarViolations final : public CBaseFormView, public CVantorSidePanePane {
public:
    // An empty form: the page makes its children itself.
    static constexpr UINT kTemplateId = 20742;
    static constexpr UINT kTabsId = 100;
    static constexpr UINT kListId = 100;
    static constexpr UINT kCaptionId = 20465;
    static constexpr UINT kFilterId = 29507;
    // The tabs' data words.
    enum Tab : int { kTabAll = 0, kTabSelection = 1 };

    explicit CVantorBarViolations(CVantorView& view);

    using CBaseFormView::Create;
    bool Create(CWnd& parent, DWORD style) override;
    CWnd& GetWindow() override { return *this; }
    void OnInitialUpdate() override;

    // The browse's objects label and show the selection tab; with it active in the automatic mode,
    // the filter pass.
    void OnBrowseChanged(const CSchedBrowse& browse) override;

    // The OR of the checked categories' bits; with texts, their names joined by ", ".
    int GetFilterMask(CString& texts) const;
    int GetFilterMask() const;
    CCtrlTree* GetFilterTree() const;
    bool IsSelectionTabActive() const;
    CString GetSelectionLabel() const;
    // The objects the list filters by: the browse's on the selection tab, else none.
    const CDataObjs& GetFilterObjects() const;
    // The list takes the solver pane's engine when it has another one, refilled from it unless a run
    // is on; with none, the list is emptied.
    void FollowEngine();
    // After a change step of the document in the automatic mode that touched what the engine reads:
    // the solver pane's engine builds its model again, and the list is filled from it.
    void OnDocumentChanged(const CSchedUndoDepth& change) override;
    // After the Constraints pane changed the values of a document instance's variant: the solver
    // pane's engine compiles it again, and the list's rows of it follow.
    void OnConstraintInstanceChanged(CConstInstance& instance, int index);
    // The Constraints pane scoped to the instance's constraint kind and first resource.
    void ShowConstraint(const CAutoConstraintInstance& instance);

    CVantorView& GetView() const { return m_view; }
    CVantorBarViolationsList* GetList() const { return m_list; }

    CCtrlCaption m_caption;
    CCtrlTabs m_tabs;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTabSelected(WPARAM, LPARAM);
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    void PostNcDestroy() override {}

    DECLARE_MESSAGE_MAP()

private:
    void AddFilterDrop();
    void LayoutChildren();
    int TabPosition(int tab) const;
    // The filter pass on the view's list queue, and the solver page's Solve All named again.
    void OnFilterChanged();

    CVantorView& m_view;
    CSchedBrowse m_browse;
    CVantorBarViolationsList* m_list = nullptr;
    // The solver pane's engine serial that the list's rows were taken from.
    unsigned m_engineSerial = 0;
};

// The side pane's maker of the page.
std::unique_ptr<CVantorSidePanePane> MakeVantorBarViolations(CVantorView& view);
// The view's Violations page, null without one.
CVantorBarViolations* FindViolationsPane(CVantorView& view);
