/*
 * Checks the writer that turns stored conflicts into list rows, and the two orders used for them.
 * The writer counts rows by conflict kind and refuses more once a kind is full, so its counts must
 * follow the rows that are removed. A row shares its conflict with the store and keeps it alive.
 * The list orders by object first, while the order installed in the store puts the conflict kind
 * first.
 */
#include "tests/views/panes/lists/TestConflictsList.h"

#include "model/ObjTeacher.h"
#include "schedule/conflicts/SchedConflictsOrder.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using ConflictsListRows = TestConflictsList;

TEST_F(ConflictsListRows, EachKindStopsAtAThousandRows)
{
    // Stores one conflict more than the limit; the remainder keeps the starts within 0 to 599.
    for (int i = 0; i < CVantorConflictsListRows::kKindRowLimit + 1; ++i)
        AddConflict(*teacher, days[0], i % 600, CONFLICT_DOUBLE_BOOKED);
    // The returned number is the next free one, so limit plus one means that exactly the limit was
    // written from number 1. The refused conflict sets the truncated flag.
    EXPECT_EQ(writer.AddObjectRows(1, teacher->m_selfRef), CVantorConflictsListRows::kKindRowLimit + 1);
    EXPECT_TRUE(writer.IsTruncated());
    EXPECT_TRUE(writer.IsKindFull(CONFLICT_DOUBLE_BOOKED));
    EXPECT_FALSE(writer.IsKindFull(CONFLICT_UNAVAILABLE));

    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    AddConflict(other, days[1], 480, CONFLICT_DOUBLE_BOOKED | CONFLICT_UNAVAILABLE);
    AddConflict(other, days[1], 540, CONFLICT_UNAVAILABLE);
    writer.ClearTruncated();
    // The conflict at 480 has two kinds, one of them full, and is refused whole. The one at 540
    // has room and takes row 1001.
    EXPECT_EQ(writer.AddObjectRows(1001, other.m_selfRef), 1002) << "refused while one of its kinds is full";
    EXPECT_TRUE(writer.IsTruncated());
    EXPECT_EQ(rows.back().GetKindBits(), CONFLICT_UNAVAILABLE);

    // A removed row makes room for one more.
    writer.CountKindRows(CONFLICT_DOUBLE_BOOKED, -1);
    writer.ClearTruncated();
    // One free place lets the conflict with two kinds in, which fills that kind again. The one at
    // 540 is written a second time, as the writer does not look for rows already there, so two
    // rows lead from 1002 to 1004.
    EXPECT_EQ(writer.AddPartnerRows(1002, other.m_selfRef, days[1]->m_selfRef), 1004);
    EXPECT_FALSE(writer.IsTruncated());
    writer.ClearKindRows();
    EXPECT_FALSE(writer.IsKindFull(CONFLICT_ALL_KINDS));
}

TEST_F(ConflictsListRows, RowsOfEveryKeyOrOfSomeButNoneOfADeletedObject)
{
    AddConflict(*teacher, days[0], 480, CONFLICT_DOUBLE_BOOKED);
    AddConflict(*teacher, datedDay, 540, CONFLICT_UNAVAILABLE);
    AddConflict(*teacher, nullptr, 0, CONFLICT_NOT_ENROLLED, days[2]);
    EXPECT_EQ(writer.AddObjectRows(1, teacher->m_selfRef), 4);
    SortRows();
    // The conflict stored without a day has no time; its start reads -1 and it sorts first.
    EXPECT_EQ(Starts(), (std::vector<int>{-1, 480, 540}));
    EXPECT_EQ(rows[0].partner, days[2]->m_selfRef);
    // The conflict kinds sit from bit 8 upwards and the bit of the object's kind below, the same
    // layout as the scope's masks.
    EXPECT_EQ(rows[1].kindWord, CONFLICT_DOUBLE_BOOKED << 8 | 1 << kKindTeacher);

    rows.clear();
    // Only the lists of the given partners are read, so the dated day gives one row and the number
    // goes from 1 to 2.
    EXPECT_EQ(writer.AddPartnerListRows(1, teacher->m_selfRef, CDataObjs(datedDay->m_selfRef)), 2);
    EXPECT_EQ(Starts(), (std::vector<int>{540}));
    EXPECT_EQ(writer.AddPartnerRows(2, teacher->m_selfRef, days[4]->m_selfRef), 2) << "no list";
    // The conflicts are still in the store; both ways of adding must look at the flag themselves.
    teacher->m_deleted = true;
    EXPECT_EQ(writer.AddObjectRows(2, teacher->m_selfRef), 2);
    EXPECT_EQ(writer.AddPartnerRows(2, teacher->m_selfRef, days[0]->m_selfRef), 2);
}

TEST_F(ConflictsListRows, ARowKeepsItsConflictAfterTheStoreLetItGo)
{
    AddConflict(*teacher, days[0], 480, CONFLICT_DOUBLE_BOOKED);
    writer.AddObjectRows(1, teacher->m_selfRef);
    const CConflictData kept = rows[0];
    // The list's own row goes too, so the copy is the last row holding the conflict when the store
    // is emptied.
    rows.clear();
    m_document->GetConflicts().Clear();
    ASSERT_NE(kept.GetConflict(), nullptr);
    EXPECT_EQ(kept.GetConflict()->m_obj, teacher->m_selfRef);
    EXPECT_EQ(kept.GetConflict()->m_time.m_start, 480);
}

TEST_F(ConflictsListRows, TheListsOrderAndTheTextsOrder)
{
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    // References have no fixed order, so the two teachers and the two days are given their roles
    // by comparison. The expected signs then hold in any run.
    const bool teacherFirst = teacher->m_selfRef.Compare(other.m_selfRef);
    CObjTeacher& first = teacherFirst ? *teacher : other;
    CObjTeacher& second = teacherFirst ? other : *teacher;
    const bool dayFirst = days[0]->m_selfRef.Compare(days[1]->m_selfRef);
    CObj* earlyDay = dayFirst ? days[0] : days[1];
    CObj* lateDay = dayFirst ? days[1] : days[0];
    struct Case {
        const char* name;
        CSchedConflict* a;
        CSchedConflict* b;
        int rows;       // CompareRows of a and b
        int conflicts;  // CompareConflicts
    };
    // Where the signs differ the two orders disagree. With the partner case the list puts the
    // first partner's 600 before the second's 480, giving -1, while the other order looks at the
    // start first and gives 1.
    for (const Case& c : {
             Case{"the object before the kind", &AddConflict(first, lateDay, 600, CONFLICT_UNAVAILABLE),
                  &AddConflict(second, earlyDay, 480, CONFLICT_OVER_BOOKED), -1, 1},
             Case{"the day before the start", &AddConflict(first, earlyDay, 600, CONFLICT_DOUBLE_BOOKED),
                  &AddConflict(first, lateDay, 480, CONFLICT_DOUBLE_BOOKED), -1, -1},
             Case{"the partner before the start", &AddConflict(first, earlyDay, 600, CONFLICT_DOUBLE_BOOKED, &first),
                  &AddConflict(first, earlyDay, 480, CONFLICT_DOUBLE_BOOKED, &second), -1, 1},
             Case{"the start", &AddConflict(first, earlyDay, 480, CONFLICT_DOUBLE_BOOKED),
                  &AddConflict(first, earlyDay, 600, CONFLICT_DOUBLE_BOOKED), -1, -1},
             Case{"the same", &AddConflict(first, earlyDay, 480, CONFLICT_DOUBLE_BOOKED),
                  &AddConflict(first, earlyDay, 480, CONFLICT_DOUBLE_BOOKED), 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        const CConflictData a(*c.a);
        const CConflictData b(*c.b);
        EXPECT_EQ(CVantorConflictsListRows::CompareRows(a, b), c.rows);
        // Both comparisons must change sign when the operands are swapped, and 0 must stay 0.
        EXPECT_EQ(CVantorConflictsListRows::CompareRows(b, a), -c.rows);
        EXPECT_EQ(CVantorConflictsListRows::CompareConflicts(*c.a, *c.b), c.conflicts);
        EXPECT_EQ(CVantorConflictsListRows::CompareConflicts(*c.b, *c.a), -c.conflicts);
    }

    // Installed as the store's order, the texts list the kinds in turn.
    SetConflictsComparator(&CVantorConflictsListRows::CompareConflicts);
    std::vector<CSchedConflict*> listed{&AddConflict(second, earlyDay, 480, CONFLICT_UNAVAILABLE),
                                        &AddConflict(first, earlyDay, 480, CONFLICT_OVER_BOOKED)};
    SortConflicts(listed);
    // The comparator is shared by the whole program, so it is taken out again before other tests
    // sort conflicts.
    SetConflictsComparator(nullptr);
    EXPECT_EQ(listed[0]->GetKind(), CONFLICT_OVER_BOOKED);
}

}  // namespace
}  // namespace test
