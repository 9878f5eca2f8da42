#pragma once
// A document with one planned day, for tests that place lessons there and read what the open step of
// the document's journal left as conflicts.

#include "document/SchedUndo.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"
#include "tests/document/TestDocDay.h"

namespace test {

class DocCellsTest : public DocDayTest {
protected:
    // What the open step's placements and allocations left as conflicts; null without an open step.
    CSchedObjectListConflicts* StepConflicts()
    {
        CSchedUndoDepth* step = m_document->GetUndo().GetOpenStepRecord();
        return step != nullptr ? step->GetPlacementConflicts() : nullptr;
    }
};

}  // namespace test
