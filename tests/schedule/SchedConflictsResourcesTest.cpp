/*
 * Runs checks over short chains of cells and compares the records they leave: too much use of a
 * room or of equipment, locations that do not suit what an activity uses, and resources that must
 * be chosen per cell. The tests change limits and resources on shared fixture objects, then read
 * the result as text made of a hex code, the span in minutes and a value. One list serves all the
 * checks of a test, so it is emptied before a check is run again. In records of code 40004 the
 * value holds the excess in its low 16 bits and the total above them.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjSet.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "tests/schedule/TestConflictChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::List;

// Activities A1 and A2 in the room R, with twelve and ten students of their own.
class SchedConflictsCapacity : public testing::Test, protected test::TestConflictChecks {
protected:
    SchedConflictsCapacity()
    {
        // Zero sets no limit on activities. With a limit of 1 the overlap of A1 and A2 would
        // itself be reported, as 8804, and disturb the tests on students, people and groups.
        room.m_maxActivities = 0;
        Name(a1, {&room});
        Name(a2, {&room});
        a1.ApplyRefs(kKindStudent, Students(12));
        a2.ApplyRefs(kKindStudent, Students(10));
    }

    CDataObjs Students(int count)
    {
        CDataObjs students;
        // The number runs on between calls, so the first call makes S1 to S12 and the second S13
        // to S22. No student is in both activities, and the two together have 22.
        for (int i = 0; i < count; ++i)
            students.Add(school.AddOfClass<CObjStudent>((L"S" + std::to_wstring(++m_students)).c_str()).m_selfRef);
        return students;
    }

    std::string Capacity(CObj& obj, const std::vector<CSchedCell>& cells, CSchedComparisonSectionList* table = nullptr)
    {
        list.RemoveAll(true);
        CSchedConflictCheck check;
        check.list = &list;
        check.table = table;
        const bool found = conflicts.CheckCapacity(obj.m_selfRef, d1, Chain(cells), check);
        // The return value and the list must agree: true exactly when the check has left a record.
        EXPECT_EQ(found, !list.IsEmpty());
        return Records(list);
    }

    // The cells share 500-540, the span the records show. Tests change the resources of A1 and A2
    // after these cells are built, and the checks see the change.
    const std::vector<CSchedCell> overlapping{Cell(&a1, d1, 480, 540), Cell(&a2, d1, 500, 560)};

private:
    int m_students = 0;
};

TEST_F(SchedConflictsCapacity, StudentsOverTheCommonSlice)
{
    room.m_maxStudents = 20;
    room.m_locationType = CObjRoom::kVirtual;  // students counted one by one
    // 12 + 10 = 22 students against 20 places give an excess of 2, so the value is 2 + 22 * 65536
    // = 1441794.
    EXPECT_EQ(Capacity(room, overlapping), "40004 500-540 1441794");
    EXPECT_EQ(1441794, 2 | 22 << 16);
    EXPECT_EQ(list.GetHead()->m_pValue2, kCapacityStudents);
    EXPECT_EQ(list.GetHead()->m_cells.GetCount(false), 2);
    room.m_locationType = CObjRoom::kIndoors;
    EXPECT_EQ(Capacity(room, overlapping), "40004 500-540 1441794") << "by quantities, one each";
    // The number given by hand is added to the listed students and does not replace them: 22 + 3 =
    // 25, which is 5 over 20.
    a2.m_manualStudents = 3;
    EXPECT_EQ(Capacity(room, overlapping), "40004 500-540 1638405") << "with the students given by hand: 5 | 25 << 16";
}

TEST_F(SchedConflictsCapacity, LimitsOfRoomsUsedTogetherAddUp)
{
    room.m_maxStudents = 20;
    otherRoom.m_maxStudents = 2;
    Name(a1, {&room, &otherRoom});
    // A1 holds both rooms, so the limit is 20 + 2 = 22. Reaching it exactly is no conflict; with
    // 20 + 1 = 21 the same 22 students are 1 over.
    EXPECT_EQ(Capacity(room, overlapping), "");
    otherRoom.m_maxStudents = 1;
    EXPECT_EQ(Capacity(room, overlapping), "40004 500-540 1441793");
}

TEST_F(SchedConflictsCapacity, PeopleAndGroups)
{
    room.m_maxPeople = 22;
    // The teacher counts as a person beside the 22 students, which makes 23 against 22.
    Name(a1, {&room, &teacher});
    EXPECT_EQ(Capacity(room, overlapping), "40004 500-540 1507329") << "1 | 23 << 16";
    EXPECT_EQ(list.GetHead()->m_pValue2, kCapacityPeople);
    // The people limit goes back to zero so that only groups can be over: two groups against one
    // give 1 + 2 * 65536 = 131073.
    room.m_maxPeople = 0;
    room.m_maxGroups = 1;
    CObjGroup& other = school.AddOfClass<CObjGroup>(L"G9");
    Name(a1, {&room, &group});
    Name(a2, {&room, &other});
    EXPECT_EQ(Capacity(room, overlapping), "40004 500-540 131073");
    EXPECT_EQ(list.GetHead()->m_pValue2, kCapacityGroups);
}

TEST_F(SchedConflictsCapacity, OneActivityAtATime)
{
    room.m_maxActivities = 1;
    EXPECT_EQ(Capacity(room, overlapping), "8804 500-540 0") << "Double Booked, main pass";
    // The same overlap comes out as a capacity record only while double booking is switched off,
    // so a clash is not reported twice.
    SwitchOff(kConflictDoubleBookedPhrase);
    EXPECT_EQ(Capacity(room, overlapping), "40004 500-540 131073");
    EXPECT_EQ(list.GetHead()->m_pValue2, kCapacityActivities);
    room.m_maxActivities = 2;
    EXPECT_EQ(Capacity(room, overlapping), "");
}

TEST_F(SchedConflictsCapacity, ActivitiesOfASetThatMayShareTheRoom)
{
    room.m_maxActivities = 1;
    CObjSet& together = school.AddSet(L"SET");
    CObjActivity& first = school.AddActivity(L"B1", &together);
    CObjActivity& second = school.AddActivity(L"B2", &together);
    Name(first, {&room});
    Name(second, {&room});
    const std::vector<CSchedCell> cells{Cell(&first, d1, 480, 540), Cell(&second, d1, 500, 560)};
    for (const int type : {CObjSet::SET_SIMULTANEOUS, CObjSet::SET_MAY_OVERLAP}) {
        together.m_setType = type;
        EXPECT_EQ(Capacity(room, cells), "") << type;
    }
    // Outside such a set type the two activities clash like unrelated ones.
    together.m_setType = CObjSet::SET_NONE;
    EXPECT_EQ(Capacity(room, cells), "8804 500-540 0");
    together.m_setType = CObjSet::SET_SIMULTANEOUS;
    Name(second, {&room}, CObjActivity::kListChoice);
    CSchedCell chosen = Cell(&second, d1, 500, 560);
    chosen.SetChoices(kKindRoom, List({&room}));
    EXPECT_EQ(Capacity(room, {Cell(&first, d1, 480, 540), chosen}), "8804 500-540 0")
        << "the room chosen per cell is not the set's own";
}

TEST_F(SchedConflictsCapacity, EquipmentInShortSupply)
{
    equipment.m_quantity = 2;
    CObjActivity& third = school.AddActivity(L"A3");
    for (CObjActivity* activity : {&a1, &a2, &third})
        Name(*activity, {&equipment});
    // All three activities meet only during 510-530. There 3 pieces are needed and 2 are kept, so
    // the value is 2 - 3 = -1; elsewhere at most two cells overlap and the stock is enough.
    CSchedCell fixated = Cell(&third, d1, 510, 530);
    fixated.m_flags = CSchedCell::kFixated;
    CSchedComparisonSectionList table(CSchedComparisonSectionList::kCombineOr, CDataObj());
    EXPECT_EQ(Capacity(equipment, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 500, 560), fixated}, &table),
              "9808 510-530 -1");
    ASSERT_EQ(table.GetSections().size(), 1U);
    EXPECT_EQ(table.GetSections().front().m_value, 0x9808);
    equipment.m_quantity = 0;
    EXPECT_EQ(Capacity(equipment, overlapping), "") << "no stock kept";
}

TEST_F(SchedConflictsCapacity, TriedAndSkippedCells)
{
    room.m_maxActivities = 1;
    const CSchedCell tried = Cell(&a2, d1, 500, 560);
    CSchedConflictCheck check;
    check.list = &list;
    check.cell = &tried;
    // The tried cell is not in the chain but is counted with it. A1's second cell at 600-660 does
    // not meet it and leaves no record.
    ASSERT_TRUE(conflicts.CheckCapacity(room.m_selfRef, d1, Chain({Cell(&a1, d1, 480, 540), Cell(&a1, d1, 600, 660)}), check));
    EXPECT_EQ(Records(list), "8804 500-540 0") << "only where the tried cell lies";
    list.RemoveAll(true);
    check.cell = nullptr;
    const CSchedCell moved = Cell(&a2, d1, 500, 560);
    // The skipped cell is left out of the count although it stands in the chain, so A1 has the
    // room to itself.
    check.skip = &moved;
    EXPECT_FALSE(conflicts.CheckCapacity(room.m_selfRef, d1, Chain(overlapping), check));
}

TEST_F(SchedConflictsCapacity, LocationsThatDoNotSuit)
{
    Name(a1, {&room, &equipment, &subject});
    const auto unaccommodating = [&]() {
        list.RemoveAll(true);
        CSchedConflictCheck check;
        check.list = &list;
        conflicts.CheckUnaccommodating(room.m_selfRef, Chain({Cell(&a1, d1, 480, 540)}), check);
        return Records(list);
    };
    EXPECT_EQ(unaccommodating(), "") << "empty room lists: any room";
    equipment.SetRooms(List({&otherRoom}), false);
    subject.m_rooms = List({&room});
    EXPECT_EQ(unaccommodating(), "") << "the activity lists the room itself";
    // This replaces the room of A1 but leaves its equipment and subject in place. The room under
    // test is now one A1 does not list, so their own room lists decide: the equipment's lacks it,
    // the subject's still has it.
    Name(a1, {&otherRoom});
    EXPECT_EQ(unaccommodating(), "100004 480-540 0");
    EXPECT_EQ(list.GetHead()->m_objOther.m_pObj, &equipment);
    subject.m_rooms = List({&otherRoom});
    EXPECT_EQ(unaccommodating(), "100004 480-540 0; 100004 480-540 0") << "the equipment, then the subject";
    SwitchOff(kConflictUnaccommodatingPhrase);
    EXPECT_EQ(unaccommodating(), "");
}

TEST_F(SchedConflictsCapacity, ResourcesChosenPerCell)
{
    Name(a1, {&teacher}, CObjActivity::kListChoice);
    const auto missing = [&](const CSchedCell& cell) {
        // The list is cleared here too, since the lambda is called several times.
        list.RemoveAll(true);
        conflicts.CheckMissingResources(a1.m_selfRef, Chain({cell}), &list);
        return Records(list);
    };
    EXPECT_EQ(missing(Cell(&a1, d1, 480, 540)), "4000040 480-540 0") << "no teacher chosen: kind 0";
    CSchedCell chosen = Cell(&a1, d1, 480, 540);
    chosen.SetChoices(kKindTeacher, List({&teacher}));
    EXPECT_EQ(missing(chosen), "");
    // The stranger is a real teacher, but A1 offers only the fixture's teacher, so the choice
    // counts as none.
    CObjTeacher& stranger = school.AddOfClass<CObjTeacher>(L"T9");
    chosen.SetChoices(kKindTeacher, List({&stranger}));
    EXPECT_EQ(missing(chosen), "4000040 480-540 0") << "one the activity does not offer";
    SwitchOff(kConflictMissingResourcePhrase);
    EXPECT_EQ(missing(Cell(&a1, d1, 480, 540)), "");
}

}  // namespace
