#pragma once
// The side pane's Conflicts tab: the scope tabs, the Filter drop of the conflict kinds, whose items
// explain each kind in a tip, and the conflicts list. A selection with a time range shows the time
// tab, on a weekly day as on a dated one, and the tab keeps the last range a later selection without
// one leaves; the browse tab's label follows the browse's own text.

#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "views/panes/VantorBarPaneForm.h"

class CVantorBarConflictsList;
class CSchedConflictsRecalcData;

class CVantorBarConflicts final : public CVantorBarPaneForm, public CDataTreeOwner {
public:
    static constexpr UINT kFilterId = 20300;

    explicit CVantorBarConflicts(CVantorView& view);

    CVantorBarConflictsList& GetConflictsList() const;

    // The side pane's pane.
    void OnSelectionChanged(CVantorView* view, CSchedBrowse* browse, CSchedFilter* filter, CSchedCellPtr* cells) override;
    void OnBrowseChanged(const CSchedBrowse& browse) override;
    void OnChangeApplied() override;
    void UpdateAllConflicts(const CSchedConflictsRecalcData& recalculation) override;

    // The filter item's kind name, a carriage return and its explanation; empty for another word.
    CString GetToolTip(CCtrlTree* control, CDataTreeNode* item, DWORD data, CObj* object, int column) override;

protected:
    CVantorBarPaneList* MakeList() override;
    std::vector<CFilterItem> GetFilterItems() const override;
    void OnFilterTreeMade(CCtrlTree& tree) override;
    void LabelBrowseTab(int position) override;

private:
    // The filter's own model, so that the tree asks the pane for its items' tips.
    CDataTree m_filterModel{this, static_cast<int>(kFilterId)};
};

// The side pane's maker of the pane.
std::unique_ptr<CVantorSidePanePane> MakeVantorBarConflicts(CVantorView& view);
