// Allocating resources: the free candidates of a kind for an activity's lessons or for one lesson, and
// the record that an allocation finding nothing leaves in the open step.

#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjRoom.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"
#include "tests/document/TestDocCells.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace test {
namespace {

// Marks a record of a failed allocation. The code is built with the activity kind, because the
// record is filed under the activity; the kind of resource that was not found stands apart in the
// record's m_nValue.
constexpr int kNoRoomCode = MakeConflictCode(CONFLICT_NO_RESOURCE, kKindActivity);

// Runs allocations inside an open step and reads back the conflict records they leave there. Each
// test calls BeginStep before it allocates, because the records are looked up through
// StepConflicts. Both rooms exist in every test, R1 added before R2, so a result of R2 means that
// R1 was passed over.
class DocAllocateTest : public DocCellsTest {
protected:
    // The kinds that the step's No Available Resource records name, and the times of their cells.
    std::vector<int> RecordedKinds()
    {
        std::vector<int> kinds;
        CSchedObjectListConflicts* conflicts = StepConflicts();
        // StepConflicts may give null, which counts here as no records. GetNext moves the position
        // on by itself, so the loop has no increment.
        for (POSITION at = conflicts != nullptr ? conflicts->GetHeadPosition() : nullptr; at != nullptr;) {
            const CSchedConflict* record = conflicts->GetNext(at);
            // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
            // that returns a value.
            EXPECT_EQ(record->m_nCode, kNoRoomCode);
            kinds.push_back(record->m_nValue);
        }
        return kinds;
    }

    CObjRoom& room1 = AddObject<CObjRoom>(kKindRoom, L"R1");
    CObjRoom& room2 = AddObject<CObjRoom>(kKindRoom, L"R2");
};

TEST_F(DocAllocateTest, AnActivityWithoutLessonsGetsItsListBack)
{
    auto& anna = AddObject<CObjStudent>(kKindStudent, L"S1");
    AddObject<CObjStudent>(kKindStudent, L"S2");
    CObjActivity& activity = AddActivity(L"A", {&anna});
    // A maximum of 3 leaves places open and S2 is free, so getting S1 alone back shows that no
    // candidate was tried, not that a limit was reached.
    activity.m_maxStudents = 3;
    ASSERT_TRUE(BeginStep());
    EXPECT_EQ(Names(m_document->AllocateForActivity(activity, kKindStudent, false)), CString(L"S1"));

    // A choice list starts empty, and stays so without lessons to try.
    activity.ApplyRefs(kKindRoom, List({&room1, &room2}, CObjActivity::kListChoice));
    const CDataObjs rooms = m_document->AllocateForActivity(activity, kKindRoom, false);
    EXPECT_TRUE(rooms.IsEmpty());
    // The returned list is flagged as fixed, although the activity's own list is a choice list.
    EXPECT_EQ(rooms.GetFlags(), CObjActivity::kListFixed);
    EXPECT_TRUE(RecordedKinds().empty()) << "nothing was tried";
}

TEST_F(DocAllocateTest, EveryRoomBusyGivesNothingAndOneRecord)
{
    CObjActivity& activity = AddActivity(L"A");
    activity.ApplyRefs(kKindRoom, List({}, CObjActivity::kListChoice));
    Place(activity, 480, 525);
    Place(AddActivity(L"B", {&room1}), 480, 525);
    // A partial overlap is enough to make a room busy: 500 to 545 shares 500 to 525 with the
    // lesson at 480 to 525. The cell is kept so that it can be removed below.
    CSchedCell other = Place(AddActivity(L"C", {&room2}), 500, 545);
    ASSERT_TRUE(BeginStep());
    EXPECT_TRUE(m_document->AllocateForActivity(activity, kKindRoom, false).IsEmpty());
    // Two rooms were tried and refused, yet there is one record: it stands for the kind, not for
    // the single candidate.
    EXPECT_EQ(RecordedKinds(), std::vector<int>{kKindRoom});
    ASSERT_EQ(StepConflicts()->GetHead()->m_obj.m_pObj, &activity);

    // The second room free again: it is taken, the busy first passed over.
    m_document->GetSchedules().RemoveCell(other);
    EXPECT_EQ(Names(m_document->AllocateForActivity(activity, kKindRoom, false)), CString(L"R2"));
    // Still the one record from the failed call: a successful allocation adds none and does not
    // take the earlier one away.
    EXPECT_EQ(RecordedKinds().size(), 1u);
}

TEST_F(DocAllocateTest, ARoomThatTheActivitysQuantityWouldTakeOverItsMaximumIsPassedOver)
{
    CObjActivity& activity = AddActivity(L"A");
    // With an empty choice list the rooms of the school are the candidates, which is why R1 or R2
    // can come back below.
    activity.ApplyRefs(kKindRoom, List({}, CObjActivity::kListChoice));
    activity.SetQuantityText(L"3", false);
    Place(activity, 480, 525);
    // The switch for maxima belongs to the room collection, not to a single room, so the loop
    // changes it here and the value itself on R1.
    CObjPropertyInfo* maximum = School().GetObjs(kKindRoom)->m_infos.Find(kPropMaxPlannedQty);
    ASSERT_NE(maximum, nullptr);
    // The activity brings a quantity of 3. Against a maximum of 2 that is too much, so R1 is
    // skipped and R2 taken; against 3 it just fits, as the maximum itself may be reached. With the
    // property disabled the 2 is ignored and R1 is taken.
    const struct PlannedMaximumCase {
        bool enabled;
        const wchar_t* maximum;
        const wchar_t* expected;
    } cases[] = {
        {true, L"2", L"R2"},
        {true, L"3", L"R1"},
        {false, L"2", L"R1"},  // the collection does not keep maxima
    };
    ASSERT_TRUE(BeginStep());
    for (const PlannedMaximumCase& c : cases) {
        maximum->m_bEnabled = c.enabled;
        room1.m_strMaxPlannedQty = c.maximum;
        EXPECT_EQ(Names(m_document->AllocateForActivity(activity, kKindRoom, false)), CString(c.expected))
            << c.enabled << static_cast<LPCTSTR>(c.maximum);
    }
}

TEST_F(DocAllocateTest, StudentsStopAtTheirCountsAndComeOnlyThroughTheGroups)
{
    // Created before the members and left out of the group, so S0 comes first wherever the groups
    // do not limit the choice.
    auto& outsider = AddObject<CObjStudent>(kKindStudent, L"S0");
    auto& group = AddObject<CObjGroup>(kKindGroup, L"G");
    std::vector<CObjStudent*> members;
    for (const wchar_t* id : {L"S1", L"S2", L"S3"}) {
        members.push_back(&AddObject<CObjStudent>(kKindStudent, id));
        members.back()->SetGroups(CDataObjs(group.m_selfRef), true);
    }
    // The male count applies to gender 1, which S0, S1 and S2 have; S3 has another.
    outsider.m_gender = 1;
    members[0]->m_gender = 1;
    members[1]->m_gender = 1;
    members[2]->m_gender = 2;

    // A male count of -1 sets no limit. With a total of 3 and one male, S1 fills the male place,
    // S2 is skipped and S3 still gets in, giving S1S3. A group share of 2 stops at S1S2 although
    // the total would allow a third student.
    const struct StudentQuotaCase {
        const char* name;
        int total;
        int male;
        int groupShare;  // below 1 counts as 1
        bool withGroups;
        const wchar_t* expected;
    } cases[] = {
        {"the total", 2, -1, 5, true, L"S1S2"},
        {"one male", 3, 1, 5, true, L"S1S3"},
        {"the group's share", 3, -1, 2, true, L"S1S2"},
        {"a share of 0 counts as 1", 3, -1, 0, true, L"S1"},
        {"without groups anyone", 2, -1, 0, false, L"S0S1"},
        {"no total", 0, -1, 5, true, L""},
    };
    CObjActivity& activity = AddActivity(L"A");
    Place(activity, 480, 525);
    ASSERT_TRUE(BeginStep());
    for (const StudentQuotaCase& c : cases) {
        SCOPED_TRACE(c.name);
        activity.m_maxStudents = c.total;
        activity.m_maxStudentsMale = c.male;
        // Emptied for each case, because Add would otherwise put the new share next to the one of
        // the case before.
        activity.m_maxStudentsPerGroup = CDataObjs();
        if (c.withGroups) {
            // The share is a copy of the group's reference, so setting its quantity leaves the
            // group's own reference as it was.
            CDataObj share = group.m_selfRef;
            share.m_qty = static_cast<short>(c.groupShare);
            activity.m_maxStudentsPerGroup.Add(share);
        }
        EXPECT_EQ(Names(m_document->AllocateForActivity(activity, kKindStudent, false)), CString(c.expected));
    }
}

TEST_F(DocAllocateTest, OnlyWhenOneCandidateWantsASingleOne)
{
    auto& math = AddObject<CObjSubject>(kKindSubject, L"M");
    // The subject's rooms are the candidates for its activity. Both are free, so the call that
    // wants a single candidate gets nothing, while the plain call takes the first, R1.
    math.m_rooms = List({&room1, &room2});
    CObjActivity& activity = AddActivity(L"A", {&math});
    activity.ApplyRefs(kKindRoom, List({}, CObjActivity::kListChoice));
    Place(activity, 480, 525);
    ASSERT_TRUE(BeginStep());
    EXPECT_TRUE(m_document->AllocateForActivity(activity, kKindRoom, true).IsEmpty());
    // Having too many candidates is not a failure to find one, so no record is left.
    EXPECT_TRUE(RecordedKinds().empty());
    EXPECT_EQ(Names(m_document->AllocateForActivity(activity, kKindRoom, false)), CString(L"R1"));
    math.m_rooms = List({&room2});
    EXPECT_EQ(Names(m_document->AllocateForActivity(activity, kKindRoom, true)), CString(L"R2"));
}

TEST_F(DocAllocateTest, ALessonTakesAFreeRoomOfItsChoiceAndAChainNeedsOneFreeInAll)
{
    CObjActivity& activity = AddActivity(L"A");
    activity.ApplyRefs(kKindRoom, List({&room1, &room2}, CObjActivity::kListChoice));
    // R1 is busy at 480 and R2 at 600. The first lesson alone can have R2 and the second alone
    // could have R1, but no room is free for both, so the chain gets nothing.
    Place(AddActivity(L"B", {&room1}), 480, 525);
    Place(AddActivity(L"C", {&room2}), 600, 645);
    CSchedCell first = Cell(activity, 480, 525);
    ASSERT_TRUE(BeginStep());
    EXPECT_EQ(Names(m_document->AllocateForCell(first, false, kKindRoom)), CString(L"R2"));

    CSchedCell second = Cell(activity, 600, 645);
    // The chain is linked by hand to a local cell and taken apart again right after the call.
    first.m_next = &second;
    EXPECT_TRUE(m_document->AllocateForCell(first, true, kKindRoom).IsEmpty());
    first.m_next = nullptr;
    // One record for each lesson of the chain, with the lesson.
    EXPECT_EQ(RecordedKinds(), (std::vector<int>{kKindRoom, kKindRoom}));
    // Records are appended in the order of the chain, so the last one belongs to the second
    // lesson, at 600.
    const CSchedConflict* last = StepConflicts()->GetTail();
    EXPECT_EQ(last->m_time.m_start, 600);
    ASSERT_NE(last->m_cells.GetFirst(), nullptr);
    EXPECT_EQ(last->m_cells.GetFirst()->m_time.m_start, 600);

    // A lesson without an activity gets nothing, and records nothing.
    CSchedCell blocked = Cell(activity, 700, 745);
    blocked.m_activity = CDataObj();
    EXPECT_TRUE(m_document->AllocateForCell(blocked, false, kKindRoom).IsEmpty());
    // The count stays at the two records of the chain.
    EXPECT_EQ(RecordedKinds().size(), 2u);
}

TEST_F(DocAllocateTest, APlacementThatAllocatesChoosesAFreeRoomOfTheChoiceList)
{
    CObjActivity& activity = AddActivity(L"A");
    activity.ApplyRefs(kKindRoom, List({&room1, &room2}, CObjActivity::kListChoice));
    Place(AddActivity(L"B", {&room1}), 480, 525);
    CSchedCell lesson = Cell(activity, 480, 525);
    ASSERT_TRUE(BeginStep());
    // The third argument asks for allocation; the call further down passes false there.
    EXPECT_EQ(m_document->PlaceCell(lesson, false, true, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    const CSchedCellPtr placed = m_document->GetObjectCells(&activity, -1, -1, false, false, false);
    ASSERT_EQ(placed.GetCount(true), 1);
    // Read from the cell in the document, not from the one passed in. R1 is taken by B at that
    // time, so R2 is left.
    EXPECT_EQ(Names(placed.GetFirst()->GetChoices(kKindRoom)), CString(L"R2"));

    // Without allocating the lesson leaves its room open.
    CSchedCell later = Cell(activity, 600, 645);
    EXPECT_EQ(m_document->PlaceCell(later, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    EXPECT_FALSE(later.HasChoice(kKindRoom));
}

}  // namespace
}  // namespace test
