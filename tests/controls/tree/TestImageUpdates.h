#pragma once
// For the tests of the background image updates and of what they paint: a request of no more than its
// rows, and a callback that stamps every row with its generation, so that the states the test gave
// the rows are current.

#include "controls/tree/CtrlTreeUpdateImagesParam.h"
#include "foundation/data/DataTree.h"

#include <initializer_list>
#include <memory>

namespace test {

class TestImagesRequest : public CCtrlTreeUpdateImagesParam {
public:
    explicit TestImagesRequest(std::initializer_list<HTREEITEM> rows = {})
    {
        for (HTREEITEM row : rows)
            items.Add(row);
    }
    std::unique_ptr<CCtrlTreeUpdateImagesParam> Clone() const override
    {
        return std::make_unique<TestImagesRequest>(*this);
    }
};

inline void StampEveryRow(CDataTree* model, CCtrlTreeUpdateImagesParam*, int generation, const std::atomic<bool>*)
{
    for (CDataTreeNode* row = model->GetRoot()->GetNextNode(nullptr, true, false); row != nullptr;
         row = row->GetNextNode(nullptr, true, false))
        row->GetItem().SetImageStamp(generation);
}

// The states of the control's rows made current by one whole update.
template <class Tree>
void MakeStatesCurrent(Tree& tree)
{
    tree.UpdateImages(&StampEveryRow, std::make_unique<TestImagesRequest>(), false);
    tree.StopImageUpdates();
}

}  // namespace test
