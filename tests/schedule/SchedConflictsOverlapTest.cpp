/*
 * Hands short chains of cells to the conflict checks and compares the records that come back as
 * text. A record reads as its code in hexadecimal, its minutes on the day and one decimal value,
 * so 801 530-540 0 is a teacher double booked for ten minutes. Pairs clears the fixture's list,
 * runs CheckCellPairs and leaves the records in the list for a closer look. Tests that need a
 * tried cell, a skipped cell, a table or chosen kinds fill a check themselves. The last test also
 * places cells in the schedules, because CheckGroupOverlaps finds the partners' lessons there.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjSet.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "tests/schedule/TestConflictChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::List;

// The teacher T, the group G and the student S in the activities A1 and A2, one cell each on D1.
class SchedConflictsOverlap : public testing::Test, protected test::TestConflictChecks {
protected:
    SchedConflictsOverlap()
    {
        Name(a1, {&teacher, &group, &student, &room, &subject});
        Name(a2, {&teacher, &group, &student, &otherRoom, &otherSubject});
    }

    // The records of the object's pairs among the cells, a main pass without tried cell.
    std::string Pairs(CObj& obj, const std::vector<CSchedCell>& cells)
    {
        // Emptied first, because a test may call this many times. Afterwards the list keeps the
        // records of the last call, and callers read fields from it that the text leaves out.
        list.RemoveAll(true);
        CSchedConflictCheck check;
        check.list = &list;
        const bool found = conflicts.CheckCellPairs(obj.m_selfRef, Chain(cells), check);
        EXPECT_EQ(found, !list.IsEmpty()) << "the answer and the records agree";
        return Records(list);
    }
};

TEST_F(SchedConflictsOverlap, PairsOfOverlappingCells)
{
    // The code combines a kind with a digit for the object checked: 800 is Double Booked, 200
    // Unavailable and 400000 one activity over itself, with 1 for a teacher and 10 for a student.
    // The times run from the later start to the earlier end, so 480-540 and 500-560 give 500-540.
    const struct {
        const char* what;
        CObj* obj;
        std::vector<CSchedCell> cells;
        const char* records;
    } cases[] = {
        {"one activity twice is one record of its own kind, no Break Too Short", &teacher,
         {Cell(&a1, d1, 480, 540), Cell(&a1, d1, 500, 560)}, "400001 500-540 0"},
        {"two activities of a teacher", &teacher, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 530, 600)}, "801 530-540 0"},
        {"a student's, over the overlap only", &student, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 500, 520)},
         "810 500-520 0"},
        {"a blocked cell over a lesson", &teacher, {Blocked(teacher, d1, 400, 500), Cell(&a1, d1, 480, 540)},
         "201 480-500 0"},
        {"touching cells do not overlap", &teacher, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 540, 600)}, ""},
        {"a room holds several activities by its limits, not by pairs", &room,
         {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 500, 560)}, ""},
        {"two blocked cells have no activity", &teacher, {Blocked(teacher, d1, 480, 540), Blocked(teacher, d1, 500, 560)},
         ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pairs(*c.obj, c.cells), c.records) << c.what;
}

TEST_F(SchedConflictsOverlap, FixatedCellsMarkTheRecord)
{
    CSchedCell fixated = Cell(&a2, d1, 500, 560);
    // One fixated cell of the two is enough: the code 801 gains 1000 and becomes 1801.
    fixated.m_flags = CSchedCell::kFixated;
    EXPECT_EQ(Pairs(teacher, {Cell(&a1, d1, 480, 540), fixated}), "1801 500-540 0");
}

TEST_F(SchedConflictsOverlap, SwitchedOffKindsFindNothing)
{
    SwitchOff(kConflictDoubleBookedPhrase);
    EXPECT_EQ(Pairs(teacher, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 500, 560)}), "");
    SwitchOff(kConflictUnavailablePhrase);
    EXPECT_EQ(Pairs(teacher, {Blocked(teacher, d1, 400, 500), Cell(&a1, d1, 480, 540)}), "");
}

TEST_F(SchedConflictsOverlap, UncheckedStudentsKeepUnavailableAndMayNotOverlap)
{
    EnableProperty(kKindSubject, kPropSubjectMayNotOverlap);
    subject.m_mayNotOverlap = List({&otherSubject});
    // Takes away the student's Double Booked, which would be 810 500-540. The 80010 comes from the
    // two subjects and the 210 from the blocked time, and both have to survive the setting.
    conflicts.SetCheckingStudents(false);
    EXPECT_EQ(Pairs(student, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 500, 560)}), "80010 500-540 0")
        << "no Double Booked, but the subjects still may not overlap";
    EXPECT_EQ(Pairs(student, {Blocked(student, d1, 400, 500), Cell(&a1, d1, 480, 540)}), "210 480-500 0");
}

TEST_F(SchedConflictsOverlap, MayNotOverlapReadsTheFirstCellsSubjectsOnly)
{
    EnableProperty(kKindSubject, kPropSubjectMayNotOverlap);
    subject.m_mayNotOverlap = List({&otherSubject});  // one way: U9 lists nothing
    // The room is the object checked because overlapping lessons in a room give no Double Booked,
    // which leaves the record of the subjects alone in the list.
    Pairs(room, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 500, 560)});
    ASSERT_EQ(Records(list), "80004 500-540 0") << "A1 (U) comes first";
    const CSchedConflict* record = list.GetHead();
    EXPECT_EQ(record->m_objOther.m_pObj, &subject);
    EXPECT_EQ(record->m_pValue2, reinterpret_cast<INT_PTR>(&otherSubject));
    EXPECT_EQ(Pairs(room, {Cell(&a2, d1, 480, 540), Cell(&a1, d1, 500, 560)}), "") << "A2 (U9) comes first";
    // U lists nothing any more and becomes the parent of U9. The new U8 lists U and goes to A1, so
    // a conflict with A2, which has U9, can come only through U9's parent.
    subject.m_mayNotOverlap.RemoveAll(true);
    otherSubject.AddParent(subject.m_selfRef);
    CObjSubject& listing = school.AddOfClass<CObjSubject>(L"U8");
    listing.m_mayNotOverlap = List({&subject});
    Name(a1, {&listing});
    EXPECT_EQ(Pairs(room, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 500, 560)}), "80004 500-540 0")
        << "a listed subject stands for its sub-subjects";
}

TEST_F(SchedConflictsOverlap, ActivitiesThatMayShareTime)
{
    CObjSet& together = school.AddSet(L"SET");
    CObjActivity& first = school.AddActivity(L"B1", &together);
    CObjActivity& second = school.AddActivity(L"B2", &together);
    Name(first, {&teacher, &group});
    Name(second, {&teacher, &group});
    const auto pair = [&](CObj& obj) { return Pairs(obj, {Cell(&first, d1, 480, 540), Cell(&second, d1, 500, 560)}); };
    together.m_setType = CObjSet::SET_SIMULTANEOUS;
    EXPECT_EQ(pair(teacher), "");
    together.m_setType = CObjSet::SET_MAY_OVERLAP;
    EXPECT_EQ(pair(teacher), "");
    // The set still allows overlaps. For the group that holds only while neither section begins
    // with the other: A and AB clash, A and B do not.
    first.m_strSection = L"A";
    second.m_strSection = L"AB";
    EXPECT_EQ(pair(teacher), "") << "sections matter to groups only";
    EXPECT_EQ(pair(group), "802 500-540 0") << "one section the beginning of the other";
    second.m_strSection = L"B";
    EXPECT_EQ(pair(group), "");
    together.m_setType = CObjSet::SET_NONE;
    EXPECT_EQ(pair(teacher), "801 500-540 0");
}

TEST_F(SchedConflictsOverlap, GroupsThatMayOverlapShareTime)
{
    CObjGroup& other = school.AddOfClass<CObjGroup>(L"G9");
    Name(a2, {&other});
    // The permission is between the groups G and G9, yet the object checked is the teacher: where
    // the groups may share the time, their teacher is not double booked either.
    const std::vector<CSchedCell> cells{Cell(&a1, d1, 480, 540), Cell(&a2, d1, 500, 560)};
    group.m_mayOverlap = List({&other});
    EXPECT_EQ(Pairs(teacher, cells), "801 500-540 0") << "only while the property is in use";
    EnableProperty(kKindGroup, kPropGroupMayOverlap);
    EXPECT_EQ(Pairs(teacher, cells), "");
}

TEST_F(SchedConflictsOverlap, GroupsByTheirSubGroups)
{
    CObjGroup& part = school.AddOfClass<CObjGroup>(L"H1");
    CObjGroup& otherPart = school.AddOfClass<CObjGroup>(L"H2");
    part.AddParent(group.m_selfRef);
    otherPart.AddParent(group.m_selfRef);
    CObjActivity& ofPart = school.AddActivity(L"B1");
    CObjActivity& ofOtherPart = school.AddActivity(L"B2");
    Name(ofPart, {&part});
    Name(ofOtherPart, {&otherPart});
    // Lessons of different sub-groups can run side by side without a conflict for the parent
    // group. It gets one as soon as one of the two cells names the group itself, as A1 does below.
    EXPECT_EQ(Pairs(group, {Cell(&ofPart, d1, 480, 540), Cell(&ofOtherPart, d1, 500, 560)}), "")
        << "the group is in neither cell";
    EXPECT_EQ(Pairs(group, {Cell(&a1, d1, 480, 540), Cell(&ofPart, d1, 500, 560)}), "802 500-540 0")
        << "the group's own lesson over its sub-group's";
}

class SchedConflictsBreaks : public SchedConflictsOverlap {
protected:
    SchedConflictsBreaks() { room.SetDistance(otherRoom.m_selfRef, 15); }
};

TEST_F(SchedConflictsBreaks, TravelBetweenRooms)
{
    // The gap is 550 - 540 = 10 and the way takes 15, so the record covers the missing part, from
    // the start of the later cell to 540 + 15 = 555. Its value holds the gap in the upper 16 bits
    // and the time needed in the lower ones: 10 * 65536 + 15 = 655375.
    EXPECT_EQ(Pairs(teacher, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 550, 600)}), "200001 550-555 655375");
    EXPECT_EQ(655375, 15 | 10 << 16);
    EXPECT_EQ(Pairs(teacher, {Cell(&a2, d1, 480, 540), Cell(&a1, d1, 550, 600)}), "200001 550-555 655375")
        << "either way";
    EXPECT_EQ(Pairs(teacher, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 555, 600)}), "") << "the gap suffices";
    EXPECT_EQ(Pairs(room, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 550, 600)}), "") << "only persons travel";
    SwitchOff(kConflictBreakTooShortPhrase);
    EXPECT_EQ(Pairs(teacher, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 550, 600)}), "");
}

TEST_F(SchedConflictsBreaks, ACheckForOverlapsAloneLeavesNeighboursOut)
{
    // The tried cell 550-610 follows the first placed cell after ten minutes and runs ten minutes
    // into the second, so one call meets both a short break and an overlap.
    const CSchedCellPtr placed = Chain({Cell(&a1, d1, 480, 540), Cell(&a1, d1, 600, 660)});
    const CSchedCell tried = Cell(&a2, d1, 550, 610);
    CSchedConflictCheck check;
    check.list = &list;
    check.cell = &tried;
    ASSERT_TRUE(conflicts.CheckCellPairs(teacher.m_selfRef, placed, check));
    EXPECT_EQ(Records(list), "200001 550-555 655375; 801 600-610 0") << "every kind: the neighbour too";
    list.RemoveAll(true);
    // With one kind asked for, the short break must neither be recorded nor make the answer true.
    check.kinds = CONFLICT_DOUBLE_BOOKED;
    ASSERT_TRUE(conflicts.CheckCellPairs(teacher.m_selfRef, placed, check));
    EXPECT_EQ(Records(list), "801 600-610 0") << "the overlap stays, answered as before";
    list.RemoveAll(true);
    check.cell = nullptr;
    const CSchedCellPtr apart = Chain({Cell(&a1, d1, 480, 540), Cell(&a2, d1, 550, 600)});
    EXPECT_FALSE(conflicts.CheckCellPairs(teacher.m_selfRef, apart, check)) << "only too close, which is not asked";
    EXPECT_EQ(Records(list), "");
}

TEST_F(SchedConflictsBreaks, StartAndEndRooms)
{
    // With this property in use, the way starts at the end room of the earlier cell. A1's room is
    // not flagged as one yet, so there is nothing to measure from.
    EnableProperty(kKindActivity, kPropEndRoom);
    const std::vector<CSchedCell> cells{Cell(&a1, d1, 480, 540), Cell(&a2, d1, 550, 600)};
    EXPECT_EQ(Pairs(teacher, cells), "") << "the first cell has no end room";
    CDataObjs ending;
    ending.AddWithFlags(room.m_selfRef, OBJREF_END_ROOM);
    ending.SetFlags(CObjActivity::kListFixed);
    a1.ApplyRefs(kKindRoom, ending);
    EXPECT_EQ(Pairs(teacher, cells), "200001 550-555 655375");
}

TEST_F(SchedConflictsBreaks, OnlineAndInPerson)
{
    document.m_onlineGap = 30;
    a2.m_online = true;
    // A2 gets A1's room as well, so the time needed comes from m_onlineGap and not from a
    // distance: the record ends at 540 + 30 = 570, and its value is 10 * 65536 + 30 = 655390.
    Name(a2, {&room});
    EXPECT_EQ(Pairs(student, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 550, 600)}), "200010 550-570 655390")
        << "30 minutes from home, 10 given";
    a1.m_online = true;
    EXPECT_EQ(Pairs(student, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 550, 600)}), "") << "both online";
}

TEST_F(SchedConflictsOverlap, TriedAndSkippedCells)
{
    const CSchedCellPtr placed = Chain({Cell(&a1, d1, 480, 540)});
    const CSchedCell tried = Cell(&a2, d1, 500, 560);
    CSchedComparisonSectionList table(CSchedComparisonSectionList::kCombineOr, CDataObj());
    CSchedConflictCheck check;
    check.list = &list;
    check.table = &table;
    check.cell = &tried;
    ASSERT_TRUE(conflicts.CheckCellPairs(teacher.m_selfRef, placed, check));
    EXPECT_EQ(Records(list), "801 500-540 0");
    EXPECT_EQ(list.GetHead()->m_cells.GetCount(false), 1) << "the tried cell is not in the record";
    ASSERT_EQ(table.GetSections().size(), 1U);
    EXPECT_EQ(table.GetSections().front().m_value, 0x8801) << "main pass, undated first cell";
    check.mainPass = false;
    // Clears the section of the first pass over the whole day, so that front() is the section of
    // the second. Outside the main pass the value lacks the 8000, and 8801 becomes 801.
    table.RemoveRange(CSchedTime(d1, 0, 1440));
    conflicts.CheckCellPairs(teacher.m_selfRef, placed, check);
    EXPECT_EQ(table.GetSections().front().m_value, 0x801);
    // A separate object equal to the placed cell, so the skipping cannot go by address. With the
    // only placed cell left out, the tried one has nothing to overlap.
    const CSchedCell moved = Cell(&a1, d1, 480, 540);
    check.skip = &moved;
    list.RemoveAll(true);
    EXPECT_FALSE(conflicts.CheckCellPairs(teacher.m_selfRef, placed, check)) << "the moved cell has no partners";
}

// G may not overlap with 32 groups: the 31st and the 32nd share the top bit.
TEST_F(SchedConflictsOverlap, GroupsThatMayNotOverlap)
{
    std::vector<CObjGroup*> partners;
    CDataObjs listed;
    for (int i = 1; i <= 32; ++i) {
        CObjGroup& partner = school.AddOfClass<CObjGroup>((L"P" + std::to_wstring(i)).c_str());
        CObjActivity& activity = school.AddActivity((L"B" + std::to_wstring(i)).c_str());
        Name(activity, {&partner});
        // The first 30 partners have their lessons at 600-660, clear of A1's cell, and the last
        // two at 500-520, within it. They go into the schedules because the chain given to the
        // check holds the group's own cells only.
        schedules.AddCell(i <= 30 ? Cell(&activity, d1, 600, 660) : Cell(&activity, d1, 500, 520));
        partners.push_back(&partner);
        listed.Add(partner.m_selfRef);
    }
    group.m_mayNotOverlap = listed;
    CSchedConflictCheck check;
    check.list = &list;
    ASSERT_TRUE(conflicts.CheckGroupOverlaps(group.m_selfRef, d1, Chain({Cell(&a1, d1, 480, 540)}), check));
    EXPECT_EQ(Records(list), "80002 500-520 0");
    // Index 30 is the 31st partner. Two partners clash over the same minutes, but there is one
    // record, and it names the first of them.
    EXPECT_EQ(list.GetHead()->m_pValue2, reinterpret_cast<INT_PTR>(partners[30]));
    EXPECT_EQ(list.GetHead()->m_cells.GetCount(false), 2);
    list.RemoveAll(true);
    EXPECT_FALSE(conflicts.CheckGroupOverlaps(group.m_selfRef, d1, Chain({Cell(&a1, d1, 540, 600)}), check));
    SwitchOff(kConflictMayNotOverlapPhrase);
    EXPECT_FALSE(conflicts.CheckGroupOverlaps(group.m_selfRef, d1, Chain({Cell(&a1, d1, 480, 540)}), check));
}

}  // namespace
