/*
 * Exercises calls that work on a whole chain of cells: selecting, clipping, fixing, querying, bulk
 * changes and removal by department. Many results are compared as text, in which * stands for a
 * display copy and ! for a fixated cell. Selections return new chains and leave their source
 * alone, while the Set, Drop and Remove calls change the chain they are called on. Steps after a
 * table often build on the state the previous step left, so their order matters.
 */
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "model/SchedFilter.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test::ChainText;
using test::Ids;

class SchedCellSelections : public testing::Test, protected test::TestCells {
protected:
    CSchedCell DisplayCopy(CSchedCell cell)
    {
        // The cell came in by value, so the flag goes on a copy.
        cell.m_flags |= CSchedCell::kDisplayCopy;
        return cell;
    }
};

TEST_F(SchedCellSelections, SelectionsCopyOrClipTheCellsTheyPick)
{
    const CSchedCellPtr chain = Chain(
        {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 500, 600), Blocked(t1, d1, 600, 660), DisplayCopy(Cell(&a1, d2, 480, 540))});
    // The first cell, A1 450-500 against 480-540, is cut to the overlap 480-500. The third matches
    // nothing, since on the second day the chain holds A1 but no A2.
    const CSchedCellPtr clipping = Chain({Cell(&a1, d1, 450, 500), Cell(&a2, d1, 550, 560), Cell(&a2, d2, 480, 540)});
    // For the range 530-610, selecting keeps A2 whole as 500-600 while clipping cuts it to
    // 530-600.
    const struct {
        const char* what;
        // The calls run later, in the loop, and capture by reference, so chain and clipping must
        // still exist then.
        std::function<CSchedCellPtr()> select;
        std::string chain;
    } cases[] = {
        {"the given cell cut to the matching cells", [&] { return chain.ClipToCell(Cell(&a1, d1, 500, 700)); },
         "A1 D1 500-540"},
        {"each given cell cut so", [&] { return chain.ClipToCells(clipping.GetFirst()); }, "A1 D1 480-500; A2 D1 550-560"},
        {"whole cells in a range", [&] { return chain.SelectInRange(CSchedTime(d1, 530, 610)); },
         "A1 D1 480-540; A2 D1 500-600; T1 D1 600-660"},
        {"cells cut to a range", [&] { return chain.ClipToTime(CSchedTime(d1, 530, 610)); },
         "A1 D1 530-540; A2 D1 530-600; T1 D1 600-610"},
        {"an activity's cells", [&] { return chain.SelectByObject(a1.m_selfRef); }, "A1 D1 480-540; A1 D2 480-540*"},
        {"the cells that involve a teacher", [&] { return chain.SelectByObject(t1.m_selfRef); }, "T1 D1 600-660"},
        {"display copies", [&] { return chain.SelectDisplayCopies(); }, "A1 D2 480-540*"},
        {"neither blocked nor display copies", [&] { return chain.SelectUnflagged(CSchedCell::kBlocked | CSchedCell::kDisplayCopy); },
         "A1 D1 480-540; A2 D1 500-600"},
        {"cells without a teacher", [&] { return chain.SelectWithoutObjects(kKindTeacher); },
         "A1 D1 480-540; A2 D1 500-600; A1 D2 480-540*"},
        {"nothing from an empty chain", [&] { return CSchedCellPtr().ClipToCells(clipping.GetFirst()); }, ""},
    };
    for (const auto& c : cases) {
        const CSchedCellPtr selected = c.select();
        EXPECT_EQ(ChainText(selected), c.chain) << c.what;
        // A selection starts with a cell of its own, not with the source chain's first cell.
        EXPECT_NE(selected.GetFirst(), chain.GetFirst()) << c.what;
    }
    EXPECT_EQ(chain.GetCount(true), 4);
    // A clipped chain takes over the merging mode of its source; one selected by flags does not.
    EXPECT_TRUE(CSchedCellPtr(Cell(&a1, d1, 480, 540), true).ClipToCell(Cell(&a1, d1, 480, 540)).IsMerging());
    EXPECT_FALSE(CSchedCellPtr(Cell(&a1, d1, 480, 540), true).SelectFlagged(0xff).IsMerging());
}

TEST_F(SchedCellSelections, FixingARangeSplitsOffThePartsOutsideIt)
{
    CSchedCell fixed = Cell(&a1, d1, 480, 600);
    fixed.m_flags = CSchedCell::kFixated;
    CSchedCell fixedInside = fixed;  // matches only fixed cells
    fixedInside.m_time = CSchedTime(d1, 510, 540);
    // Overlap decides: 400-540 on a cell of 480-600 fixes 480-540 and adds nothing before 480,
    // while a range from 600 shares no minute with a cell that ends there. A blocked cell stays as
    // it is even when object and range match.
    const struct {
        const char* what;
        CSchedCell present;
        CSchedCell range;
        bool fixate;
        std::string chain;
        bool touched;
    } cases[] = {
        {"inside", Cell(&a1, d1, 480, 600), Cell(&a1, d1, 510, 540), true, "A1 D1 480-510; A1 D1 510-540!; A1 D1 540-600",
         true},
        {"over the start", Cell(&a1, d1, 480, 600), Cell(&a1, d1, 400, 540), true, "A1 D1 480-540!; A1 D1 540-600", true},
        {"over the end", Cell(&a1, d1, 480, 600), Cell(&a1, d1, 540, 700), true, "A1 D1 480-540; A1 D1 540-600!", true},
        {"covering", Cell(&a1, d1, 480, 600), Cell(&a1, d1, 400, 700), true, "A1 D1 480-600!", true},
        {"freeing inside", fixed, fixedInside, false, "A1 D1 480-510!; A1 D1 510-540; A1 D1 540-600!", true},
        {"another activity", Cell(&a1, d1, 480, 600), Cell(&a2, d1, 510, 540), true, "A1 D1 480-600", false},
        {"a blocked cell", Blocked(t1, d1, 480, 600), Blocked(t1, d1, 510, 540), true, "T1 D1 480-600", false},
        {"a range that only touches", Cell(&a1, d1, 480, 600), Cell(&a1, d1, 600, 660), true, "A1 D1 480-600", false},
    };
    for (const auto& c : cases) {
        // The A2 cell on the second day must come through unchanged, which shows that a split
        // keeps the rest of the chain linked.
        CSchedCellPtr chain = Chain({c.present, Cell(&a2, d2, 480, 540)});
        // The result tells whether a cell was changed, so it is false where the chain's text stays
        // the same.
        EXPECT_EQ(chain.SetFixatedInRange(c.range, c.fixate), c.touched) << c.what;
        EXPECT_EQ(ChainText(chain), c.chain + "; A2 D2 480-540") << c.what;
    }
}

TEST_F(SchedCellSelections, QueriesReadTimesObjectsAndMarksOverTheChain)
{
    CSchedCell noted = Cell(&a1, d1, 500, 560);
    noted.SetText(L"moved");
    const CSchedCellPtr chain = Chain({Cell(&a1, d2, 480, 540), Cell(&a2, d1, 600, 700), noted});
    // Day and minute are taken separately: the start of all is D1 with 480, though 480 belongs to
    // the D2 cell, and the end is D2 with 700 from a D1 cell. The side not asked for is -1. T1 and
    // the week do not narrow the range. In the unsorted chain D1 comes second and is still found,
    // so the first cell's day cannot be relied on.
    const struct {
        const char* what;
        CSchedTime time;
        CSchedTime expected;
    } times[] = {
        {"start of all", chain.GetStart(CDataObj()), CSchedTime(d1, 480, -1)},
        {"end of all", chain.GetEnd(CDataObj()), CSchedTime(d2, -1, 700)},
        {"range of a day", chain.GetTimeRange(d2), CSchedTime(d2, 480, 540)},
        {"range of an activity", chain.GetTimeRange(a2.m_selfRef), CSchedTime(d1, 600, 700)},
        {"range of another object is of all", chain.GetTimeRange(t1.m_selfRef), CSchedTime(d1, 480, 700)},
        {"a week passes every cell", chain.GetTimeRange(week.m_selfRef), CSchedTime(d1, 480, 700)},
        {"range of a day without cells", Chain({Cell(&a1, d1, 0, 10)}).GetTimeRange(d2), CSchedTime()},
        {"range of an unsorted chain", Chain({Cell(&a1, d2, 0, 10), Cell(&a1, d1, 20, 30)}, false, false).GetTimeRange(CDataObj()),
         CSchedTime(d1, 0, 30)},
    };
    for (const auto& c : times)
        EXPECT_EQ(c.time, c.expected) << c.what;

    // These two go by the minute and not the day: D2 480 comes before D1 500. On a tie the first
    // cell of the chain wins, and an empty chain gives null.
    EXPECT_EQ(chain.GetEarliestStartCell()->m_time, CSchedTime(d2, 480, 540));
    EXPECT_EQ(chain.GetLatestEndCell()->m_time, CSchedTime(d1, 600, 700));
    EXPECT_EQ(CSchedCellPtr().GetEarliestStartCell(), nullptr);
    const CSchedCellPtr ties = Chain({Cell(&a1, d1, 480, 600), Cell(&a2, d1, 480, 600)});
    EXPECT_EQ(ties.GetEarliestStartCell(), ties.GetFirst());
    EXPECT_EQ(ties.GetLatestEndCell(), ties.GetFirst());
    EXPECT_EQ(chain.GetTimes().GetCount(), 3);
    // Two cells with the same time give one entry.
    EXPECT_EQ(Chain({Cell(&a1, d1, 0, 10), Cell(&a2, d1, 0, 10)}).GetTimes().GetCount(), 1);
    EXPECT_TRUE(chain.AllTimesValid());
    EXPECT_FALSE(chain.AllSameTime());
    // An end before the start makes a time invalid.
    EXPECT_FALSE(Chain({Cell(&a1, d1, 10, 0)}).AllTimesValid());
    EXPECT_TRUE(CSchedCellPtr().AllSameTime());

    const CSchedFilter filter = chain.GetFilter();
    EXPECT_EQ(Ids(filter.m_days), "D1 D2");
    EXPECT_EQ(filter.m_start, 480);
    EXPECT_EQ(filter.m_end, 700);
    EXPECT_EQ(filter.m_times.GetCount(), 3);

    EXPECT_EQ(Ids(chain.GetObjects(kKindActivity)), "A1 A2");
    EXPECT_TRUE(chain.ContainsActivity(a2.m_selfRef));
    EXPECT_EQ(chain.GetMinActivityOrder(), a1.m_order);
    // The answer is -1 when no cell has an activity.
    EXPECT_EQ(Chain({Blocked(t1, d1, 0, 10)}).GetMinActivityOrder(), -1);
    EXPECT_TRUE(chain.HasText());
    // A cell's text by itself does not count as a change.
    EXPECT_FALSE(chain.HasChanges());

    CSchedCell again = Cell(&a2, d2, 0, 10);
    again.SetText(L"moved");
    CSchedCell listed = Cell(&a2, d2, 20, 30);
    listed.SetText(L"room 2, upstairs");
    // A text that occurs twice is listed once, a cell without text adds nothing, and a text with a
    // comma is quoted so that it still reads as one item.
    EXPECT_EQ(Chain({again, Cell(&a1, d2, 10, 20), listed, noted}).GetTexts(), L"moved, \"room 2, upstairs\"");
    EXPECT_TRUE(CSchedCellPtr().GetTexts().IsEmpty());
}

TEST_F(SchedCellSelections, BulkChangesReachEveryCell)
{
    CSchedCell noted = Cell(&a1, d1, 500, 560);
    noted.SetText(L"moved");
    noted.SetRemovedObjects(kKindTeacher, CDataObjs(t1.m_selfRef));
    CSchedCellPtr chain = Chain({Cell(&a1, d2, 480, 540), noted});
    // The -1 leaves the start alone, so 500 and 480 stay and both ends become 900. The chain is
    // not sorted again: the cell from 500 came first by its earlier day and stays first.
    chain.SetTime(CSchedTime(d2, -1, 900));
    EXPECT_EQ(ChainText(chain), "A1 D2 500-900; A1 D2 480-900");
    chain.SetTimeObject(d1);
    chain.SetActivity(a2.m_selfRef);
    EXPECT_EQ(ChainText(chain), "A2 D1 500-900; A2 D1 480-900");

    chain.ResetJoinedCounters();
    // The second cell has no extension, and resetting the counters must not create one.
    EXPECT_EQ(chain.GetFirst()->m_next->GetExtension(), nullptr);
    chain.AppendText(L" today");
    EXPECT_EQ(chain.GetFirst()->GetText(), L"moved today");
    EXPECT_EQ(chain.GetFirst()->m_next->GetText(), L" today");
    chain.ClearRemovedObjects();
    EXPECT_FALSE(chain.GetFirst()->HasRemovedObjects());
    chain.SetSource(d2);
    chain.SetBlockedFor(t2.m_selfRef);
    for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
        EXPECT_TRUE(cell->GetSource().IsSame(d2));
        EXPECT_TRUE(cell->m_blockedFor.IsSame(t2.m_selfRef));
    }
}

TEST_F(SchedCellSelections, ChainTestsAskEveryCellAndChoiceChangesReachThemAll)
{
    CObjSet& set = school.AddSet(L"Z1");
    CObjActivity& inSet = school.AddActivity(L"A3", &set);
    inSet.ApplyRefs(kKindRoom, test::List({&r1, &r2}, CObjActivity::kListChoice));
    g2.SetParents(CDataObjs(g1.m_selfRef), false);
    CSchedCell inGroup = Cell(&a1, d1, 480, 540);
    inGroup.SetChoices(kKindGroup, CDataObjs(Ref(g2)));
    CSchedCellPtr chain = Chain({inGroup, Cell(&inSet, d1, 540, 600), Blocked(t1, d1, 600, 660)});
    // The answers are computed while the table is built, before the choices change further down.
    // One blocked cell is enough for HasBlocked but not for IsBlocked. A room choice is missing
    // because A3 offers R1 and R2 and its cell has picked neither.
    const struct {
        const char* what;
        bool answer;
        bool expected;
    } cases[] = {
        {"has blocked", chain.HasBlocked(), true},
        {"has a simultaneous set", chain.HasParentSetType(CObjSet::SET_SIMULTANEOUS), true},
        {"has a consecutive set", chain.HasParentSetType(CObjSet::SET_CONSECUTIVE), false},
        {"is blocked", chain.IsBlocked(), false},
        {"has fixated", chain.HasFixated(), false},
        {"is a display copy", chain.IsDisplayCopy(), false},
        {"holds the set", chain.ContainsObject(set.m_selfRef), true},
        {"holds the set as a parent", chain.ContainsActivityParent(set.m_selfRef), true},
        {"holds the activity", chain.ContainsObject(a1.m_selfRef), true},
        {"holds the chosen group", chain.ContainsObject(g2.m_selfRef), true},
        {"holds the group's parent", chain.ContainsObject(g1.m_selfRef), true},
        {"holds the blocked teacher", chain.ContainsObject(t1.m_selfRef), true},
        {"holds another teacher", chain.ContainsObject(t2.m_selfRef), false},
        {"holds nothing", chain.ContainsObject(CDataObj()), false},
        {"has a cell without rooms", chain.HasCellWithoutObjects(kKindRoom), true},
        {"misses a room choice", chain.HasMissingChoice(kKindRoom), true},
        {"misses a group choice", chain.HasMissingChoice(kKindGroup), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.answer, c.expected) << c.what;
    EXPECT_EQ(Ids(chain.GetActivities()), "A1 A3");

    chain.SetChoices(kKindRoom, CDataObjs(Ref(r2)));
    EXPECT_FALSE(chain.HasMissingChoice(kKindRoom));
    // R2 becomes R1, so the intersection with R2 that follows leaves no room.
    chain.ReplaceChoices(kKindRoom, CDataObjs(Ref(r2)), CDataObjs(Ref(r1)));
    EXPECT_EQ(Ids(chain.GetObjects(kKindRoom)), "R1");
    chain.IntersectChoices(kKindRoom, CDataObjs(Ref(r2)));
    EXPECT_EQ(Ids(chain.GetObjects(kKindRoom)), "");
    chain.SetChoices(kKindRoom, CDataObjs(Ref(r1)));
    chain.DropChoices(kKindRoom, false, nullptr);  // only the activity in the set offers a choice
    EXPECT_EQ(Ids(chain.GetFirst()->GetChoices(kKindRoom)), "R1");
    // With -1 no single kind is asked for, and A3's cell counts because the drop took its room
    // choice.
    EXPECT_TRUE(chain.HasMissingChoice(-1));
}

TEST_F(SchedCellSelections, DepartmentsComeFromTheActivityOrFromAllObjectsOfAKind)
{
    t1.m_departments = CDataObjStrs(CString(L"Science"));
    g1.m_departments = CDataObjStrs(CString(L"Science"));
    t2.m_departments = CDataObjStrs(CString(L"Arts"));
    a2.m_departments = CDataObjStrs(CString(L"Arts"));
    CSchedCell science = Cell(&a1, d1, 480, 540);
    science.SetChoices(kKindTeacher, CDataObjs(Ref(t1)));
    CSchedCell mixed = Cell(&a1, d1, 540, 600);
    mixed.SetChoices(kKindTeacher, test::List({&t1, &t2}, 1));
    CSchedCell mixedWithGroup = mixed;
    mixedWithGroup.SetChoices(kKindGroup, CDataObjs(Ref(g1)));
    CSchedCell arts = Cell(&a2, d1, 600, 660);
    arts.SetChoices(kKindTeacher, CDataObjs(Ref(t1)));  // the activity's own departments decide
    // Being in a department takes one kind whose objects are all in it: T1 and T2 together fail
    // for Science, but adding G1 passes through the groups. Having a department takes a single
    // object. A2 has departments of its own, so T1 does not bring its cell into Science.
    const struct {
        const char* what;
        CSchedCell cell;
        bool inScience;
        bool hasArts;
    } cases[] = {
        {"all teachers in it", science, true, false},
        {"teachers of two", mixed, false, true},
        {"teachers of two and a group in it", mixedWithGroup, true, true},
        {"an activity of its own", arts, false, true},
        {"a blocked cell", Blocked(t2, d1, 660, 720), false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.cell.IsInDepartment(L"Science"), c.inScience) << c.what;
        EXPECT_EQ(c.cell.HasDepartment(L"Arts"), c.hasArts) << c.what;
    }

    CSchedCellPtr chain = Chain({science, mixed, arts, Blocked(t2, d1, 660, 720)});
    CSchedCellPtr::RemovalCriteria outsideArts;
    // Cells that have this department stay: the Science cell goes, while the mixed cell is kept
    // because of T2.
    outsideArts.department = L"Arts";
    EXPECT_TRUE(chain.RemoveCellsWhere(outsideArts));
    EXPECT_EQ(ChainText(chain), "A1 D1 540-600; A2 D1 600-660; T2 D1 660-720");
    a2.m_deleted = true;
    EXPECT_TRUE(chain.RemoveDeletedActivityCells());
    // Nothing is left to remove, so the second call returns false.
    EXPECT_FALSE(chain.RemoveDeletedActivityCells());
    EXPECT_EQ(ChainText(chain), "A1 D1 540-600; T2 D1 660-720");

    // The calls below that take no name go by this department. The mixed cell is not in it because
    // T2 is from Arts, so the answer turns true once the Science cell is added back, and
    // RemoveDepartmentCells takes just that one out again.
    school.m_currentDepartment = L"Science";
    EXPECT_FALSE(chain.AnyInDepartment());
    chain.AddCell(science);
    EXPECT_TRUE(chain.AnyInDepartment());
    EXPECT_FALSE(chain.AllInDepartment());  // the blocked cell never is
    EXPECT_TRUE(chain.RemoveDepartmentCells());
    EXPECT_EQ(ChainText(chain), "A1 D1 540-600; T2 D1 660-720");
    // An empty chain answers no here, whereas AllSameTime answers yes.
    EXPECT_FALSE(CSchedCellPtr().AllInDepartment());
}

}  // namespace
