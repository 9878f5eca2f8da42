#pragma once
// What an undo step keeps of one activity, by the change masks it was recorded with: the days whose
// cells changed, a detached copy of its values and its cells.

#include "foundation/data/DataObjs.h"
#include "model/ObjActivity.h"
#include "model/seams/UndoChangeMasks.h"
#include "schedule/cells/SchedCellPtr.h"

#include <memory>

class CSchedUndoActivityData {
public:
    // The bits whose parts the copy holds, and those whose parts the cells hold.
    static constexpr int kCopyMask = kUndoResources | kUndoQuantity | kUndoLength | kUndoSpan;
    static constexpr int kCellsMask = kUndoResources | kUndoSet;

    int m_mask = 0;  // the masks recorded, joined
    CDataObjs m_days;  // with kUndoDays
    std::unique_ptr<CObjActivity> m_copy;  // with a bit of kCopyMask
    CSchedCellPtr m_cells;  // with a bit of kCellsMask, filled by the document
};
