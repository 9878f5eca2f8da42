#pragma once
// The side pane's Changes tab: the scope tabs, the Filter drop of the change types and the changes
// list. The time tab shows only for a selected range on a changes day, and hides again with the next
// selection without one.

#include "views/panes/VantorBarPaneForm.h"

#include <memory>

class CSchedChangesRecalcData;
class CVantorBarChangesList;

class CVantorBarChanges final : public CVantorBarPaneForm {
public:
    static constexpr UINT kFilterId = 20302;

    explicit CVantorBarChanges(CVantorView& view);

    CVantorBarChangesList& GetChangesList() const;

    // The side pane's pane.
    void OnSelectionChanged(CVantorView* view, CSchedBrowse* browse, CSchedFilter* filter, CSchedCellPtr* cells) override;
    void OnBrowseChanged(const CSchedBrowse& browse) override { TakeBrowse(browse); }
    void UpdateAllChanges(const CSchedChangesRecalcData& recalculation) override;

protected:
    CVantorBarPaneList* MakeList() override;
    std::vector<CFilterItem> GetFilterItems() const override;
    void LabelBrowseTab(int position) override;
};

// The side pane's maker of the pane.
std::unique_ptr<CVantorSidePanePane> MakeVantorBarChanges(CVantorView& view);
