/*
 * Checks how whole chains of schedule cells relate to each other and what can be asked of a chain
 * as a unit. The fixture sets up activities that resemble a1 or each other in chosen respects.
 * Tables of chain pairs then go through the similarity and ordering calls, after which dated
 * cells, reference states and united properties are tested on longer chains. Empty chains and
 * cells without an activity take part as well, since the queries need a defined answer for them.
 */
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjActivity.h"
#include "model/ObjProperties.h"
#include "model/ObjSet.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/model/TestTypeLists.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ChainText;

// Lessons of a dated (extracurricular) activity, of a stand-in for A1 among the daily changes, and of
// two activities of one set taught together, beside the plain A1 and A2.
class SchedCellSimilarity : public testing::Test, protected test::TestCells {
protected:
    SchedCellSimilarity()
    {
        club.m_types = CDataObjStrs(CString(L"Club"));
        standIn.m_isChange = true;
        standIn.m_sourceActivity = a1.m_selfRef;
        a1.ApplyRefs(kKindTeacher, test::List({&t1}));
        standIn.ApplyRefs(kKindTeacher, test::List({&t1}));
        a2.ApplyRefs(kKindTeacher, test::List({&t2}));
    }

    static CSchedCell Noted(CSchedCell cell, const wchar_t* note)
    {
        cell.SetText(note);
        return cell;
    }
    // The bit is an index, not a mask: 0 is a real mark, and a cell marked with it sorts ahead of
    // an unmarked one.
    static CSchedCell Marked(CSchedCell cell, int bit)
    {
        cell.SetChangeMark(bit);
        return cell;
    }
    static CSchedCell Removing(CSchedCell cell, CObj& obj)
    {
        cell.SetRemovedObjects(obj.m_kind, CDataObjs(obj.m_selfRef));
        return cell;
    }
    CSchedCell OfSubject(CSchedCell cell)
    {
        cell.SetChoices(kKindSubject, CDataObjs(Ref(u1)));
        return cell;
    }

    // Members are built in declaration order, so the type lists stand before the first activity is
    // added, and together has to precede first and second, which take its address.
    const test::TestTypeLists types{L"Club", L"Break"};
    CObjActivity& club = school.AddActivity(L"A3");
    CObjActivity& standIn = school.AddActivity(L"A4");
    CObjSet& together = school.AddSet(L"Z1");
    CObjActivity& first = school.AddActivity(L"A5", &together);
    CObjActivity& second = school.AddActivity(L"A6", &together);
};

// ContainsSimilar looks one way only, IsSimilar both ways. The single lesson is contained in
// twoLessons, but there the a2 cell is left without a partner, so the two chains are not similar.
TEST_F(SchedCellSimilarity, SimilarChainsPairEveryCellWithOneOnTheSameTimeObjectThatMeetsIt)
{
    const CSchedCellPtr empty;
    const CSchedCellPtr lesson = Chain({Cell(&a1, d1, 480, 540)});
    const CSchedCellPtr twoLessons = Chain({Cell(&a1, d1, 480, 540), Cell(&a2, d1, 600, 660)});
    // With no option the ranges must at least touch: 480-540 pairs with 540-600 but not with
    // 541-600. Activity, day, note and change marks must agree, while differing removed objects
    // count only when asked for. Blocked cells pair whichever object they block.
    const struct {
        const char* what;
        CSchedCellPtr chain;
        CSchedCellPtr other;
        // Set-like pairs two activities of one set, but not two that merely share a subject.
        // Dated-like lets a dated lesson stand against a plain one, yet it is stricter about the
        // range: 500-540 overlaps 480-540 and still fails. Two plain lessons of different
        // activities stay apart under it.
        int options;
        bool contained;  // every cell of chain has a similar one in other
        bool similar;    // and the other way round
    } cases[] = {
        {"the same lesson", lesson, Chain({Cell(&a1, d1, 480, 540)}), 0, true, true},
        {"ranges that touch", lesson, Chain({Cell(&a1, d1, 540, 600)}), 0, true, true},
        {"ranges apart", lesson, Chain({Cell(&a1, d1, 541, 600)}), 0, false, false},
        {"ranges apart, any range", lesson, Chain({Cell(&a1, d1, 600, 660)}), CSchedCellPtr::kSimilarAnyRanges, true, true},
        {"another day", lesson, Chain({Cell(&a1, d2, 480, 540)}), 0, false, false},
        {"another day of the week", lesson, Chain({Cell(&a1, d2, 480, 540)}), CSchedCellPtr::kSimilarUnderOneParent, true,
         true},
        {"another activity", lesson, Chain({Cell(&a2, d1, 480, 540)}), 0, false, false},
        {"blocked for another object", Chain({Blocked(t1, d1, 480, 540)}), Chain({Blocked(t2, d1, 500, 600)}), 0, true,
         true},
        {"another note", lesson, Chain({Noted(Cell(&a1, d1, 480, 540), L"moved")}), 0, false, false},
        {"other change marks", lesson, Chain({Marked(Cell(&a1, d1, 480, 540), 41)}), 0, false, false},
        {"other removed objects", lesson, Chain({Removing(Cell(&a1, d1, 480, 540), r1)}), 0, true, true},
        {"other removed objects, compared", lesson, Chain({Removing(Cell(&a1, d1, 480, 540), r1)}),
         CSchedCellPtr::kSimilarRemovedObjects, false, false},
        {"a stand-in", lesson, Chain({Cell(&standIn, d1, 480, 540)}), 0, false, false},
        {"a stand-in by its objects", lesson, Chain({Cell(&standIn, d1, 480, 540)}),
         CSchedCellPtr::kSimilarStandInsByObjects, true, true},
        {"objects compare only with a stand-in", Chain({Cell(&second, d1, 480, 540)}), Chain({Cell(&first, d1, 480, 540)}),
         CSchedCellPtr::kSimilarStandInsByObjects, false, false},
        {"a stand-in with other objects", Chain({Cell(&a2, d1, 480, 540)}), Chain({Cell(&standIn, d1, 480, 540)}),
         CSchedCellPtr::kSimilarStandInsByObjects, false, false},
        {"one set", Chain({Cell(&first, d1, 480, 540)}), Chain({Cell(&second, d1, 480, 540)}), 0, false, false},
        {"one set, set-like", Chain({Cell(&first, d1, 480, 540)}), Chain({Cell(&second, d1, 480, 540)}),
         CSchedCellPtr::kSimilarSetLike, true, true},
        {"one subject, subject-like", Chain({OfSubject(Cell(&a1, d1, 480, 540))}), Chain({OfSubject(Cell(&a2, d1, 480, 540))}),
         CSchedCellPtr::kSimilarSubjectLike, true, true},
        {"one subject, set-like", Chain({OfSubject(Cell(&a1, d1, 480, 540))}), Chain({OfSubject(Cell(&a2, d1, 480, 540))}),
         CSchedCellPtr::kSimilarSetLike, false, false},
        {"a dated lesson, dated-like", lesson, Chain({Cell(&club, d1, 480, 540)}), CSchedCellPtr::kSimilarDatedLike, true,
         true},
        {"a dated lesson, dated-like, on another range", lesson, Chain({Cell(&club, d1, 500, 540)}),
         CSchedCellPtr::kSimilarDatedLike, false, false},
        {"a dated lesson with other marks, dated-like", lesson, Chain({Marked(Cell(&club, d1, 480, 540), 41)}),
         CSchedCellPtr::kSimilarDatedLike, false, false},
        {"two plain lessons, dated-like", lesson, Chain({Cell(&a2, d1, 480, 540)}), CSchedCellPtr::kSimilarDatedLike, false,
         false},
        {"a part of the other", lesson, twoLessons, 0, true, false},
        {"a cell without a partner", twoLessons, lesson, 0, false, false},
        {"an empty chain", empty, lesson, 0, true, false},
        {"two empty chains", empty, empty, 0, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.chain.ContainsSimilar(c.other, c.options), c.contained) << c.what;
        EXPECT_EQ(c.chain.IsSimilar(c.other, c.options), c.similar) << c.what;
    }
}

// Compare goes through its keys in turn and the first that differs decides. The start is the
// earliest of the chain: cells from 600 and 700 give 600, which precedes 610. Change marks weigh
// more than the dated test, so a marked club cell sorts before an unmarked a2 cell.
TEST_F(SchedCellSimilarity, ChainsSortByRangeThenChangesThenDatedLastThenActivityOrder)
{
    // The orders work against the expected results. The club has the smallest, so only the dated
    // rule can put it last; a2 has the largest, so where its chain comes first an earlier key must
    // have decided.
    a1.m_order = 2;
    a2.m_order = 5;
    club.m_order = 1;
    // Compare may return any difference rather than just -1, 0 or 1, so the table holds signs.
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    const struct {
        const char* what;
        CSchedCellPtr chain;
        CSchedCellPtr other;
        int order;  // the sign of chain.Compare(other)
    } cases[] = {
        {"two empty chains", CSchedCellPtr(), CSchedCellPtr(), 0},
        {"an empty chain first", CSchedCellPtr(), Chain({Cell(&a1, d1, 480, 540)}), -1},
        {"the earlier start first", Chain({Cell(&a2, d1, 480, 540)}), Chain({Cell(&a1, d1, 500, 520)}), -1},
        {"the start over the whole chain", Chain({Cell(&a1, d2, 600, 660), Cell(&a1, d1, 700, 720)}),
         Chain({Cell(&a1, d1, 610, 620)}), -1},
        {"the earlier end first", Chain({Cell(&a2, d1, 480, 540)}), Chain({Cell(&a1, d1, 480, 600)}), -1},
        {"changes first", Chain({Marked(Cell(&a2, d1, 480, 540), 41)}), Chain({Cell(&a1, d1, 480, 540)}), -1},
        {"a dated activity last", Chain({Cell(&club, d1, 480, 540)}), Chain({Cell(&a2, d1, 480, 540)}), 1},
        {"changes before the dated test", Chain({Marked(Cell(&club, d1, 480, 540), 0)}), Chain({Cell(&a2, d1, 480, 540)}), -1},
        {"the smaller activity order first", Chain({Cell(&a1, d1, 480, 540)}), Chain({Cell(&a2, d1, 480, 540)}), -1},
        {"the smallest order of the chain", Chain({Cell(&a2, d1, 480, 540), Cell(&a1, d1, 480, 540)}),
         Chain({Cell(&a1, d1, 480, 540)}), 0},
        {"no activity last", Chain({Blocked(t1, d1, 480, 540)}), Chain({Cell(&a2, d1, 480, 540)}), 1},
        {"neither has an activity", Chain({Blocked(t1, d1, 480, 540)}), Chain({Blocked(t2, d1, 480, 540)}), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(c.chain.Compare(c.other)), c.order) << c.what;
        EXPECT_EQ(sign(c.other.Compare(c.chain)), -c.order) << c.what << ", turned round";
    }
    // For differing starts the result is the distance itself: 480 - 500 = -20.
    EXPECT_EQ(Chain({Cell(&a2, d1, 480, 540)}).Compare(Chain({Cell(&a1, d1, 500, 540)})), -20);
}

// A cell goes when it meets either criterion. A blocked cell has no activity, so it is neither
// dated nor undated and stays even when both are set.
TEST_F(SchedCellSimilarity, DatedActivitiesAreFoundAndRemovedByEitherCriterion)
{
    const CSchedCellPtr chain = Chain({Cell(&a1, d1, 480, 540), Cell(&club, d1, 540, 600), Blocked(t1, d1, 600, 660)});
    EXPECT_TRUE(chain.HasDatedActivity());
    EXPECT_FALSE(Chain({Cell(&a1, d1, 480, 540), Blocked(t1, d1, 600, 660)}).HasDatedActivity());
    EXPECT_FALSE(CSchedCellPtr().HasDatedActivity());

    const struct {
        const char* what;
        bool undated;
        bool dated;
        std::string left;
    } cases[] = {
        {"undated activities", true, false, "A3 D1 540-600; T1 D1 600-660"},
        {"dated activities", false, true, "A1 D1 480-540; T1 D1 600-660"},
        {"both: only the blocked cell stays", true, true, "T1 D1 600-660"},
        {"neither", false, false, "A1 D1 480-540; A3 D1 540-600; T1 D1 600-660"},
    };
    for (const auto& c : cases) {
        // Built from the first cell, the handle owns copies; sharing the chain instead would let
        // the removals of one case show in the next.
        CSchedCellPtr copy(chain.GetFirst(), false);
        CSchedCellPtr::RemovalCriteria criteria;
        criteria.undatedActivity = c.undated;
        criteria.datedActivity = c.dated;
        EXPECT_EQ(copy.RemoveCellsWhere(criteria), c.undated || c.dated) << c.what;
        EXPECT_EQ(ChainText(copy), c.left) << c.what;
    }
}

// The cells are asked in chain order and the first activity with an answer ends the search. For
// r3, a1 lists rooms without it, so the search goes on to a2; for u1, a1 lists no subject at all,
// and that already settles the state as 2.
TEST_F(SchedCellSimilarity, TheReferenceStateIsTheFirstAnswerOfACellsActivity)
{
    a1.ApplyRefs(kKindRoom, test::List({&r1, &r2}, CObjActivity::kListChoice));
    a2.ApplyRefs(kKindRoom, test::List({&r3}, CObjActivity::kListFixed | CObjActivity::kListOpen));
    const CSchedCellPtr chain = Chain({Blocked(r1, d1, 400, 480), Cell(&a1, d1, 480, 540), Cell(&a2, d1, 540, 600)});
    const struct {
        const char* what;
        CObj& obj;
        int state;
    } cases[] = {
        {"a choice of the first activity", r1, CObjActivity::kListChoice},
        {"the second activity's open list", r3, CObjActivity::kListOpen},
        {"a kind the first activity lists nothing of", u1, 2},
        {"a teacher of fixed lists", t2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chain.GetObjectRefState(Ref(c.obj)), c.state) << c.what;
    // A blocked cell gives no state, even for the very object it blocks, which is why the leading
    // blocked cell above does not hide a1's choice of r1.
    EXPECT_EQ(Chain({Blocked(r1, d1, 400, 480)}).GetObjectRefState(Ref(r1)), 0);
    EXPECT_EQ(CSchedCellPtr().GetObjectRefState(Ref(r1)), 0);
}

// Values are gathered per property id, each distinct one once: the room note comes as east, west
// and east again, and unites to "east, west".
TEST_F(SchedCellSimilarity, PropertiesOfTheCellsAreUnitedPerProperty)
{
    CSchedCell noted = Cell(&a1, d1, 480, 540);
    noted.SetUserProperty(TextProperty(kRoomNoteProp, L"east"));
    CSchedCell twoValues = Cell(&a2, d1, 480, 540);
    twoValues.SetUserProperty(TextProperty(kUnlistedProp, L"lab"));
    twoValues.SetUserProperty(TextProperty(kRoomNoteProp, L"west"));
    CSchedCell sameAgain = Cell(&a1, d2, 480, 540);
    sameAgain.SetUserProperty(TextProperty(kRoomNoteProp, L"east"));
    CSchedCell emptyValue = Cell(&a2, d2, 480, 540);
    // A property without a value must not add an empty entry next to lab.
    emptyValue.SetUserProperty(CObjProperty(kUnlistedProp, nullptr));

    // Merging and sorting are both off, so the cells stay in the listed order, on which the order
    // of the ids and of their values depends.
    const CObjProperties united =
        Chain({noted, Cell(&a1, d1, 600, 660), twoValues, sameAgain, emptyValue}, false, false).GetProperties();
    ASSERT_EQ(united.GetCount(), 2);
    EXPECT_EQ(united.GetPtrAt(0)->GetPropertyId(), kRoomNoteProp);  // in the order the ids first come
    EXPECT_EQ(united.Get(kRoomNoteProp).Format(g_DefaultTextFormat), CString(L"east, west"));
    EXPECT_EQ(united.Get(kUnlistedProp).Format(g_DefaultTextFormat), CString(L"lab"));
    EXPECT_EQ(CSchedCellPtr().GetProperties().GetCount(), 0);
    EXPECT_EQ(Chain({Cell(&a1, d1, 480, 540)}).GetProperties().GetCount(), 0);
}

}  // namespace
