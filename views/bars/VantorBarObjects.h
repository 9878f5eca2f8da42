#pragma once
// The side pane's Institution and Resources page: a strip of organisations over the objects tree bar.
// The organisations arrange the shown kind's resources: all of them, under their groups, under their
// subjects, or those that share an activity with what the timetable view showed a moment ago (two
// remembered browses). The tree keeps the kind and the special list it last showed, so that each of
// the two tabs comes back to its own. In availability mode the tree marks each resource for the
// view's selected time.

#include "controls/tabs/CtrlTabs.h"
#include "model/SchedFilter.h"
#include "platform/mfc/Wnd.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/panes/VantorObjectsPane.h"

#include <memory>

class CVantorBarObjectsTree;
class CVantorView;

class CVantorBarObjects final : public CWnd, public CVantorObjectsPane {
public:
    // The organisations, each the data of its tab.
    enum Organisation : int { kOrgAll = 0, kOrgByGroups = 1, kOrgBySubjects = 2, kOrgShared1 = 3, kOrgShared2 = 4 };
    static constexpr UINT kStripId = 100;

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
    // A browse of a kind kept already replaces its slot, and the shared tab in view is not overwritten
    // by another kind.
    void OnBrowseChanged(const CSchedBrowse& browse) override;

    // The tabs that the shown kind and the institution allow, with their texts.
    void UpdateOrganisations();
    // The tree bar switched from the kind to another.
    void OnKindChanged(int previousKind);
    // The organisation of the selected tab.
    int GetOrganisation() const;
    bool IsByGroupsActive() const { return m_byGroupsActive; }
    bool IsBySubjectsActive() const { return m_bySubjectsActive; }
    // The objects of the shared browse of the selected tab; null outside the shared organisations.
    const CDataObjs* GetSharedObjects() const;
    const CSchedBrowse& GetSharedBrowse(int slot) const { return slot == 1 ? m_shared1 : m_shared2; }
    CCtrlTabs& GetOrganisationStrip() { return m_strip; }

    // On: every item marked free, blocked or busy for the selected time range; off: the tree filled
    // again without marks.
    void OnAvailabilityToggle();
    bool IsAvailabilityMode() const { return m_availabilityMode; }
    const CSchedFilter& GetSelectionFilter() const { return m_selectionFilter; }

protected:
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnTabSelected(WPARAM tab, LPARAM how);
    LRESULT OnAvailabilityButton(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void CreateStrip();
    // The selected tab's organisation when it is also shown.
    bool IsShownAndSelected(int organisation) const;
    void UpdateActiveFlags();

    std::unique_ptr<CVantorBarObjectsTree> m_treeBar;
    CCtrlTabs m_strip;
    CSchedBrowse m_viewBrowse;
    CSchedBrowse m_shared1;
    CSchedBrowse m_shared2;
    CSchedFilter m_selectionFilter;
    bool m_availabilityMode = false;
    bool m_byGroupsActive = false;
    bool m_bySubjectsActive = false;
};

// The Resources page the side pane's makers record takes.
std::unique_ptr<CVantorObjectsPane> MakeVantorBarObjects(CVantorView& view);
