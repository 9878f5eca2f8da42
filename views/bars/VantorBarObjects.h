#pragma once
// The side pane's Institution and Resources page: the objects tree bar filling it. The tree keeps the
// kind and the special list it last showed, so that each of the two tabs comes back to its own.

#include "model/SchedFilter.h"
#include "platform/mfc/Wnd.h"
#include "views/panes/VantorObjectsPane.h"

#include <memory>

class CVantorBarObjectsTree;
class CVantorView;

class CVantorBarObjects final : public CWnd, public CVantorObjectsPane {
public:
    explicit CVantorBarObjects(CVantorView& view);
    ~CVantorBarObjects() override;

    CVantorBarObjectsTree& GetTreeBar() const { return *m_treeBar; }

    // The side pane's pane.
    using CWnd::Create;
    bool Create(CWnd& parent, DWORD style) override;
    CWnd& GetWindow() override { return *this; }
    void SetEditingMode(bool on) override;
    CWnd* GetFocusControl() override;

    // What the side pane asks of the objects tree.
    bool ShowsResourceKind() const override;
    int GetRememberedKind() const override;
    UINT GetRememberedPage() const override;
    void ShowKind(int kind) override;
    void ShowPage(UINT phrase) override;
    void RevealPropertyDefinitions(int kind) override;
    void RebuildTree() override;
    void SelectFirstItem() override;
    void AnnounceSelection() override;
    // The tree's marks follow the document's changes in availability mode.
    void OnChangeApplied() override;
    // The view's selected time range, for which the availability marks are computed.
    void OnSelectionChanged(CVantorView* view, CSchedBrowse* browse, CSchedFilter* filter, CSchedCellPtr* cells) override;

    // On: every item marked free, blocked or busy for the selected time range; off: the tree filled
    // again without marks.
    void OnAvailabilityToggle();
    bool IsAvailabilityMode() const { return m_availabilityMode; }
    const CSchedFilter& GetSelectionFilter() const { return m_selectionFilter; }

protected:
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CVantorBarObjectsTree> m_treeBar;
    CSchedFilter m_selectionFilter;
    bool m_availabilityMode = false;
};

// The Resources page the side pane's makers record takes.
std::unique_ptr<CVantorObjectsPane> MakeVantorBarObjects(CVantorView& view);
