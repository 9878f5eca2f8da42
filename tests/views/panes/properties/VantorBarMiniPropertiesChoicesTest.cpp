#include "tests/views/panes/properties/TestPropertyRows.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/SchedFilter.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "views/panes/model/VantorConflictStates.h"

#include <chrono>
#include <thread>

namespace test {
namespace {

class PropertyChoicesTest : public SamplePropertyRowsTest {};

TEST_F(PropertyChoicesTest, TheAvailabilityThreadGivesEachCandidateTheStateOfItsConflicts)
{
    CObj* const activity = First(kKindActivity);
    Show(6, CDataObjs(activity->m_selfRef));
    ASSERT_NE(Row(kPropActivityTeachers), nullptr);
    ASSERT_TRUE(Tree().EditItem(Row(kPropActivityTeachers), 2, true, 0));
    CCtrlTree& list = *Tree().GetEditDrop()->GetDropTree();
    ASSERT_NE(list.GetLastImageRequest(), nullptr);
    const int generation = list.GetImageGeneration();

    // Every teacher's row gets its state, each one repainted through the pane's thread call.
    std::vector<CDataTreeNode*> rows;
    for (HTREEITEM row = list.GetRootItem(); row != nullptr; row = list.GetNextItem(row, nullptr, true, false, false, false))
        if (CObj* const object = CCtrlTree::GetNode(row)->GetItem().GetObject(); object != nullptr && object->m_kind == kKindTeacher)
            rows.push_back(CCtrlTree::GetNode(row));
    ASSERT_FALSE(rows.empty());
    const auto allStamped = [&] {
        return std::ranges::all_of(rows, [&](const CDataTreeNode* node) { return node->GetItem().GetImageStamp() == generation; });
    };
    for (int wait = 0; wait < 500 && !allStamped(); ++wait) {
        DrainMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(allStamped());
    CSchedConflicts& conflicts = m_view->GetDoc()->GetConflicts();
    const CSchedCellPtr cells = m_view->GetDoc()->GetObjectCells(activity, -1, -1, false, false, false);
    ASSERT_FALSE(cells.IsEmpty());
    bool anyConflict = false;
    for (CDataTreeNode* const node : rows) {
        CObj* const teacher = node->GetItem().GetObject();
        const int state = ConflictFlagsToState(
            conflicts.GetCellConflictsForCells(teacher->m_selfRef, cells.GetFilter(), cells.GetFirst(), nullptr, false));
        EXPECT_EQ(static_cast<int>(node->GetItem().GetImageOptions()), state) << static_cast<const wchar_t*>(teacher->GetName());
        anyConflict = anyConflict || (state & 0xFF) != 0;
    }
    EXPECT_TRUE(anyConflict) << "some teacher of the sample would clash with the lesson";
    Tree().EndEdit(false, true, false, false);
}

}  // namespace
}  // namespace test
