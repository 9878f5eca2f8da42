/*
 * Checks the handle that owns a chain of schedule cells. Handles copied from one another share one
 * counted chain, so a change through one shows in the others, while a handle built from a cell
 * pointer copies the cells. Two bits of the handle, merging and sorted, decide where an added cell
 * ends up. Later tests take cells out again by detaching, cutting, removal and filters, then
 * count, compare and copy them. Most results are checked as text that gives the activity or
 * blocked object, day and range of the cells in chain order.
 */
#include "foundation/data/ObjKinds.h"
#include "model/SchedFilter.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::ChainText;

class SchedCellChains : public testing::Test, protected test::TestCells {};

// The share count is the number of handles on one holder. A handle that never had a cell has no
// holder, so it reports 0 rather than 1.
TEST_F(SchedCellChains, HandlesShareOneChainUntilTheLastLetsGo)
{
    CSchedCellPtr first;
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(first.GetShareCount(), 0);
    first.AddCell(Cell(&a1, d1, 480, 540));
    EXPECT_EQ(first.GetShareCount(), 1);
    {
        CSchedCellPtr second(first);
        EXPECT_EQ(first.GetShareCount(), 2);
        EXPECT_EQ(second.GetFirst(), first.GetFirst());
        second.AddCell(Cell(&a2, d1, 540, 600));  // seen through both: sharing is not copying
        EXPECT_EQ(ChainText(first), "A1 D1 480-540; A2 D1 540-600");
        CSchedCellPtr third;
        third = second;
        const CSchedCellPtr& itself = third;
        // Assigning a handle to itself must neither add a share nor drop one, so the count stays
        // at the 3 reached by first, second and third.
        third = itself;
        EXPECT_EQ(first.GetShareCount(), 3);
        third = CSchedCellPtr();
        EXPECT_TRUE(third.IsEmpty());
        EXPECT_EQ(first.GetShareCount(), 2);
    }
    EXPECT_EQ(first.GetShareCount(), 1);
    first.Release();
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(first.GetShareCount(), 0);
}

// Merging and sorted belong to the handle, not to the chain, so an empty handle has them too, and
// copying or assigning carries them along.
TEST_F(SchedCellChains, CopiesTakeBothBitsAndChainsOverCellsAreSorted)
{
    const CSchedCellPtr merging(Cell(&a1, d1, 480, 540), true);
    EXPECT_TRUE(merging.IsMerging());
    EXPECT_TRUE(merging.IsSorted());
    CSchedCellPtr unsorted;
    unsorted.SetSorted(false);
    CSchedCellPtr copy(unsorted);
    EXPECT_FALSE(copy.IsSorted());
    copy = merging;
    EXPECT_TRUE(copy.IsMerging());

    // A handle over a bare cell pointer takes its merging bit from the argument, not from the
    // handle that the cells came from.
    const CSchedCellPtr overChain(merging.GetFirst(), false);
    EXPECT_FALSE(overChain.IsMerging());
    EXPECT_NE(overChain.GetFirst(), merging.GetFirst());  // copies of the cells
    EXPECT_EQ(ChainText(overChain), "A1 D1 480-540");
    EXPECT_TRUE(CSchedCellPtr(nullptr, true).IsEmpty());
}

// The sort key is day, start and activity; the end is no part of it, so 480-600 added after
// 480-500 of the same activity goes in front. When merging, the first cell of the same activity
// and day whose range meets or touches the new one takes it in: 530-610 turns 480-540 into 480-610
// and leaves 600-660 alone, although the two now overlap.
TEST_F(SchedCellChains, InsertionSortsAppendsOrMergesIntoTheFirstAbsorbingCell)
{
    const CSchedCell display = [&] {
        CSchedCell cell = Cell(&a1, d1, 600, 660);
        cell.m_flags = CSchedCell::kDisplayCopy;
        return cell;
    }();
    // Growing at the front can break the order. Adding 420-600 to a1's 600-660 gives 420-660,
    // which starts before a2's 480 and so has to move ahead of it.
    const struct {
        const char* what;
        bool merge;
        bool sorted;
        std::vector<CSchedCell> cells;
        std::string chain;
    } cases[] = {
        {"sorted by day, start and activity", false, true,
         {Cell(&a2, d2, 480, 540), Cell(&a2, d1, 540, 600), Cell(&a1, d1, 540, 560), Cell(&a1, d1, 480, 500)},
         "A1 D1 480-500; A1 D1 540-560; A2 D1 540-600; A2 D2 480-540"},
        {"equal in order goes in front", false, true, {Cell(&a1, d1, 480, 500), Cell(&a1, d1, 480, 600)},
         "A1 D1 480-600; A1 D1 480-500"},
        {"unsorted appends", false, false, {Cell(&a2, d2, 480, 540), Cell(&a1, d1, 480, 500), Cell(&a1, d1, 480, 600)},
         "A2 D2 480-540; A1 D1 480-500; A1 D1 480-600"},
        {"touching ranges merge", true, true, {Cell(&a1, d1, 480, 540), Cell(&a1, d1, 540, 600)}, "A1 D1 480-600"},
        {"an unsorted chain merges too", true, false, {Cell(&a1, d1, 540, 600), Cell(&a1, d1, 480, 540)}, "A1 D1 480-600"},
        {"another day does not merge", true, true, {Cell(&a1, d1, 480, 540), Cell(&a1, d2, 540, 600)},
         "A1 D1 480-540; A1 D2 540-600"},
        {"a gap does not merge", true, true, {Cell(&a1, d1, 480, 540), Cell(&a1, d1, 541, 600)},
         "A1 D1 480-540; A1 D1 541-600"},
        {"a cell that takes in an earlier range moves up to its place", true, true,
         {Cell(&a2, d1, 480, 540), Cell(&a1, d1, 600, 660), Cell(&a1, d1, 420, 600)}, "A1 D1 420-660; A2 D1 480-540"},
        {"only the first absorbing cell takes it", true, true,
         {Cell(&a1, d1, 480, 540), Cell(&a1, d1, 600, 660), Cell(&a1, d1, 530, 610)},
         "A1 D1 480-610; A1 D1 600-660"},
        {"a display copy does not merge with its cell", true, true, {Cell(&a1, d1, 540, 600), display},
         "A1 D1 540-600; A1 D1 600-660*"},
        {"without merging equal cells stay apart", false, true, {Cell(&a1, d1, 480, 540), Cell(&a1, d1, 540, 600)},
         "A1 D1 480-540; A1 D1 540-600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChainText(Chain(c.cells, c.merge, c.sorted)), c.chain) << c.what;
}

// Taking another handle's chain ends as adding copies of its cells would; the chain itself moves over
// only where those copies would keep its order and cells, and only from a handle that alone holds it.
TEST_F(SchedCellChains, TakenCellsEndAsAddedOnesAndTheChainMovesOverWhereItCan)
{
    // Adding 480-500 and then 480-600 to a sorted handle swaps them, and a merging handle joins
    // 480-540 and 540-600 into one cell. Moving the chain over as it stands would give a different
    // result in both cases, so it must not happen there.
    const struct {
        const char* what;
        bool merge;
        bool sorted;
        std::vector<CSchedCell> taken;
        bool shared;
        bool movesOver;
    } cases[] = {
        {"in order, into a sorted handle", false, true, {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 540, 600)}, false, true},
        {"an equal pair that adding swaps", false, true, {Cell(&a1, d1, 480, 500), Cell(&a1, d1, 480, 600)}, false, false},
        {"out of order", false, true, {Cell(&a2, d2, 480, 540), Cell(&a1, d1, 480, 500)}, false, false},
        {"into a merging handle", true, true, {Cell(&a1, d1, 480, 540), Cell(&a1, d1, 540, 600)}, false, false},
        {"any order into an unsorted handle", false, false, {Cell(&a2, d2, 480, 540), Cell(&a1, d1, 480, 500)}, false, true},
        {"a chain another handle shares", false, true, {Cell(&a1, d1, 480, 540)}, true, false},
    };
    for (const auto& c : cases) {
        const auto target = [&c] {
            CSchedCellPtr handle(nullptr, c.merge);
            handle.SetSorted(c.sorted);
            return handle;
        };
        CSchedCellPtr expected = target();
        expected.AddCells(Chain(c.taken, false, false).GetFirst());
        CSchedCellPtr taken = Chain(c.taken, false, false);
        const CSchedCellPtr sharer = c.shared ? taken : CSchedCellPtr();
        // The address is noted before the handle is given away; finding it at the head of the
        // target afterwards shows that the cells moved instead of being copied.
        const CSchedCell* first = taken.GetFirst();
        CSchedCellPtr into = target();
        into.TakeCells(std::move(taken));
        EXPECT_EQ(ChainText(into), ChainText(expected)) << c.what;
        EXPECT_EQ(into.GetFirst() == first, c.movesOver) << c.what;
        if (c.shared) {
            EXPECT_EQ(ChainText(sharer), ChainText(Chain(c.taken, false, false)))
                << c.what << ": the sharer keeps its chain";
        }
    }
}

// DetachCells hands bare cells to the caller, who has to end them with DeleteChain. A sole holder
// gives up its own chain and is left empty; with a sharer present the caller gets copies, as the
// other handle would otherwise lose its cells.
TEST_F(SchedCellChains, DetachingGivesTheChainItselfOnlyWhenNoOtherHandleSharesIt)
{
    CSchedCellPtr alone = Chain({Cell(&a1, d1, 480, 540), Cell(&a2, d1, 540, 600)});
    const CSchedCell* first = alone.GetFirst();
    CSchedCell* detached = alone.DetachCells();
    EXPECT_EQ(detached, first);
    EXPECT_TRUE(alone.IsEmpty());
    EXPECT_EQ(ChainText(detached), "A1 D1 480-540; A2 D1 540-600");
    detached->DeleteChain();

    CSchedCellPtr shared = Chain({Cell(&a1, d1, 480, 540)});
    const CSchedCellPtr sharer(shared);
    CSchedCell* copies = shared.DetachCells();
    EXPECT_NE(copies, sharer.GetFirst());
    EXPECT_EQ(ChainText(copies), ChainText(sharer));
    EXPECT_EQ(shared.GetFirst(), sharer.GetFirst()) << "the shared chain stays where it is";
    copies->DeleteChain();
}

// The call itself joins ranges: a2's 540-600 extends its 480-540 to 480-600, while the a1 cell on
// d2 finds no partner and goes in as a cell of its own.
TEST_F(SchedCellChains, MergingCellsAbsorbsWhateverTheMergeBit)
{
    CSchedCellPtr chain = Chain({Cell(&a1, d1, 480, 540), Cell(&a2, d1, 480, 540)});
    chain.MergeCells(Chain({Cell(&a2, d1, 540, 600), Cell(&a1, d2, 480, 540)}));
    EXPECT_EQ(ChainText(chain), "A1 D1 480-540; A2 D1 480-600; A1 D2 480-540");
    chain.AddCells(nullptr);
    EXPECT_EQ(chain.GetCount(true), 3);
}

// A cut meets a cell only where the ranges share time, so 600-660 leaves 480-600 as it is, while
// 510-540 splits it into 480-510 and 540-600. The pieces stay at the place of their cell and are
// not sorted in again: after the time cut, a1's 560-600 still stands before t1's 500-540.
TEST_F(SchedCellChains, CuttingSplitsShortensOrDeletesTheMatchingCells)
{
    // The inner lambda captures the cell by value, because the argument is a temporary of the
    // table and the cut runs later, in the loop.
    const auto removeCell = [](CSchedCell cell) {
        return [cell](CSchedCellPtr& chain) { return chain.RemoveCellTime(cell); };
    };
    const auto cutTime = [](CSchedTime time) { return [time](CSchedCellPtr& chain) { return chain.CutTime(time); }; };
    const struct {
        const char* what;
        std::vector<CSchedCell> cells;
        std::function<bool(CSchedCellPtr&)> cut;
        std::string chain;
        bool met;
    } cases[] = {
        {"strictly inside leaves before and after", {Cell(&a1, d1, 480, 600)}, removeCell(Cell(&a1, d1, 510, 540)),
         "A1 D1 480-510; A1 D1 540-600", true},
        {"over the start leaves the end", {Cell(&a1, d1, 480, 600)}, removeCell(Cell(&a1, d1, 400, 540)), "A1 D1 540-600",
         true},
        {"over the end leaves the start", {Cell(&a1, d1, 480, 600)}, removeCell(Cell(&a1, d1, 540, 700)), "A1 D1 480-540",
         true},
        {"covering deletes", {Cell(&a1, d1, 480, 600), Cell(&a2, d1, 480, 600)}, removeCell(Cell(&a1, d1, 480, 600)),
         "A2 D1 480-600", true},
        {"another activity stays", {Cell(&a1, d1, 480, 600)}, removeCell(Cell(&a2, d1, 480, 600)), "A1 D1 480-600", false},
        {"another day stays", {Cell(&a1, d1, 480, 600)}, removeCell(Cell(&a1, d2, 480, 600)), "A1 D1 480-600", false},
        {"a range that only touches stays", {Cell(&a1, d1, 480, 600)}, removeCell(Cell(&a1, d1, 600, 660)),
         "A1 D1 480-600", false},
        {"every cell that the range meets", {Cell(&a1, d1, 480, 540), Cell(&a1, d1, 570, 660)},
         removeCell(Cell(&a1, d1, 500, 600)), "A1 D1 480-500; A1 D1 600-660", true},
        {"a time cut takes any content", {Cell(&a1, d1, 480, 600), Blocked(t1, d1, 500, 700)}, cutTime(CSchedTime(d1, 540, 560)),
         "A1 D1 480-540; A1 D1 560-600; T1 D1 500-540; T1 D1 560-700", true},
        {"the last cell leaves an empty chain", {Cell(&a1, d1, 480, 600)}, cutTime(CSchedTime(d1, 0, 1440)), "", true},
        {"an empty chain meets nothing", {}, cutTime(CSchedTime(d1, 0, 1440)), "", false},
    };
    for (const auto& c : cases) {
        CSchedCellPtr chain = Chain(c.cells);
        EXPECT_EQ(c.cut(chain), c.met) << c.what;
        EXPECT_EQ(ChainText(chain), c.chain) << c.what;
        // Removing the last cell also lets go of the holder, so the handle is back at share count
        // 0.
        if (chain.IsEmpty()) {
            EXPECT_EQ(chain.GetShareCount(), 0) << c.what << ": the handle holds nothing";
        }
    }
}

// A removal cuts only cells of the same content, and the text is part of the content unless
// kIgnoreTexts is given.
TEST_F(SchedCellChains, RemovalsCutMatchingCellsUnderTheirOptions)
{
    CSchedCellPtr chain = Chain({Cell(&a1, d1, 480, 600), Cell(&a2, d1, 480, 600)});
    CSchedCell noted = Cell(&a1, d1, 500, 520);
    noted.SetText(L"moved");
    chain.RemoveCell(noted);  // the note makes it another cell
    EXPECT_EQ(ChainText(chain), "A1 D1 480-600; A2 D1 480-600");
    chain.RemoveCell(noted, CSchedCell::kIgnoreTexts);
    EXPECT_EQ(ChainText(chain), "A1 D1 480-500; A1 D1 520-600; A2 D1 480-600");
    // Both listed cells are cut out: a2's 480-600 loses 400-500 at the front and 590-700 at the
    // back, which leaves 500-590.
    chain.RemoveCells(Chain({Cell(&a2, d1, 400, 500), Cell(&a2, d1, 590, 700)}).GetFirst());
    EXPECT_EQ(ChainText(chain), "A1 D1 480-500; A1 D1 520-600; A2 D1 500-590");
}

// A shared holder outlives its cells. The handle that removes the last cell lets go, but the other
// two keep sharing the empty holder, so a cell added through one of them has to show in the other.
TEST_F(SchedCellChains, AChainEmptiedThroughOneHandleTakesCellsThroughAnother)
{
    CSchedCellPtr emptying = Chain({Cell(&a1, d1, 480, 540), Blocked(t1, d1, 600, 660)});
    CSchedCellPtr sharing(emptying);
    const CSchedCellPtr watching(emptying);
    EXPECT_FALSE(emptying.RemoveFlagged(CSchedCell::kHandled));
    EXPECT_TRUE(emptying.RemoveBlocked());
    EXPECT_EQ(ChainText(watching), "A1 D1 480-540");
    EXPECT_TRUE(emptying.RemoveCellTime(Cell(&a1, d1, 480, 540)));

    EXPECT_EQ(emptying.GetShareCount(), 0);  // released: it shares nothing now
    EXPECT_TRUE(sharing.IsEmpty());
    EXPECT_EQ(sharing.GetShareCount(), 2);
    sharing.AddCell(Cell(&a2, d2, 480, 540));
    EXPECT_EQ(ChainText(watching), "A2 D2 480-540");  // the shared holder's new first cell
    EXPECT_FALSE(sharing.IsEmpty());

    emptying.AddCell(Cell(&a1, d1, 480, 540));  // a chain of its own
    EXPECT_EQ(emptying.GetShareCount(), 1);
    EXPECT_EQ(ChainText(watching), "A2 D2 480-540");
}

// A valid cell is replaced, at its place in the chain, by its overlaps with the times that the
// filter admits. With 500-520 and 560-580, a2's 480-600 gives both pieces, while a1's 570-700
// gives 570-580 only.
TEST_F(SchedCellChains, RestrictingKeepsTheAdmittedPiecesOfValidRanges)
{
    CSchedFilter twoTimes;
    twoTimes.m_times.AddTail(CSchedTime(d1, 500, 520));
    twoTimes.m_times.AddTail(CSchedTime(d1, 560, 580));
    // A range that ends before it starts, such as 600-480, is kept as it is, even on a day that
    // the filter does not admit.
    const struct {
        const char* what;
        std::vector<CSchedCell> cells;
        CSchedFilter filter;
        std::string chain;
    } cases[] = {
        {"cut to the filter's range", {Cell(&a1, d1, 480, 600)}, CSchedFilter(CDataObjs(d1), 500, 560), "A1 D1 500-560"},
        {"a piece per admitted time, in order", {Cell(&a2, d1, 480, 600), Cell(&a1, d1, 570, 700)}, twoTimes,
         "A2 D1 500-520; A2 D1 560-580; A1 D1 570-580"},
        {"another day is left out", {Cell(&a1, d2, 480, 600), Cell(&a1, d1, 480, 600)}, CSchedFilter(CSchedTime(d1, 0, 1440)),
         "A1 D1 480-600"},
        {"an invalid range stays", {Cell(&a1, d2, 600, 480)}, CSchedFilter(CSchedTime(d1, 0, 1440)), "A1 D2 600-480"},
        {"nothing admitted empties the chain", {Cell(&a1, d2, 480, 600)}, CSchedFilter(CSchedTime(d1, 0, 1440)), ""},
    };
    for (const auto& c : cases) {
        CSchedCellPtr chain = Chain(c.cells);
        chain.RestrictToFilter(c.filter);
        EXPECT_EQ(ChainText(chain), c.chain) << c.what;
        if (chain.IsEmpty()) {
            EXPECT_EQ(chain.GetShareCount(), 0) << c.what;
        }
    }
}

// A display copy is left out of GetCount(false) but not of IsSingle, which turns true only once
// the copy has been removed.
TEST_F(SchedCellChains, CountsAndFlagsLeaveDisplayCopiesOutUnlessAsked)
{
    CSchedCell display = Cell(&a2, d1, 540, 600);
    display.m_flags = CSchedCell::kDisplayCopy;
    CSchedCellPtr chain = Chain({Cell(&a1, d1, 480, 540), display});
    EXPECT_EQ(chain.GetCount(false), 1);
    EXPECT_EQ(chain.GetCount(true), 2);
    EXPECT_FALSE(chain.IsSingle());
    EXPECT_TRUE(chain.HasAnyFlag(CSchedCell::kDisplayCopy));
    EXPECT_FALSE(chain.HasAllFlags(CSchedCell::kDisplayCopy));
    chain.SetFlags(CSchedCell::kGridMark);
    // It is enough that every cell has one of the given flags; the grid mark alone satisfies the
    // test, as neither cell is blocked.
    EXPECT_TRUE(chain.HasAllFlags(CSchedCell::kGridMark | CSchedCell::kBlocked));
    chain.ClearFlags(CSchedCell::kGridMark);
    EXPECT_EQ(chain.CountFlagged(CSchedCell::kGridMark), 0);
    EXPECT_TRUE(chain.RemoveDisplayCopies());
    EXPECT_TRUE(chain.IsSingle());
    // For an empty chain the answer is false, not a vacuous true.
    EXPECT_FALSE(CSchedCellPtr().HasAllFlags(0xff));
}

// With options 0 a match looks at the content and not at day, range or position, so cells at 0-10
// on d2 equal those at 480-540 on d1. Covering goes one way only: a chain with cells covers an
// empty one, but not the reverse.
TEST_F(SchedCellChains, ChainsCompareCoverAndMatchCellByCell)
{
    const CSchedCellPtr empty;
    const CSchedCellPtr both = Chain({Cell(&a1, d1, 480, 540), Cell(&a2, d1, 480, 540)});
    const CSchedCellPtr one = Chain({Cell(&a2, d2, 600, 700)});
    const CSchedCellPtr otherEmpty;
    const CSchedCellPtr reordered = Chain({Cell(&a2, d2, 0, 10), Cell(&a1, d2, 0, 10)}, false, false);
    const struct {
        const char* what;
        const CSchedCellPtr& chain;
        const CSchedCellPtr& other;
        bool equal;
        bool covers;
    } cases[] = {
        {"two empty chains", empty, otherEmpty, true, true},
        {"empty against cells", empty, one, false, false},
        {"cells against empty", one, empty, false, true},
        {"a chain and a part of it", both, one, false, true},
        {"a part and its whole", one, both, false, false},
        {"the same cells in another order", both, reordered, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.chain.IsEqual(c.other), c.equal) << c.what;
        EXPECT_EQ(c.chain.Covers(c.other, 0), c.covers) << c.what;
    }
    EXPECT_EQ(both.FindMatch(Cell(&a2, d2, 0, 10), 0), both.GetFirst()->m_next);
    // kCovering asks for a cell whose range contains the wanted one, and 480-540 does not reach
    // back to 470. For the overlap test below, sharing 480-500 is enough, while merely touching at
    // 540 is not.
    EXPECT_EQ(both.FindMatch(Cell(&a2, d1, 470, 500), CSchedCell::kCovering), nullptr);
    EXPECT_TRUE(both.HasOverlappingMatch(Cell(&a2, d1, 470, 500), 0));
    EXPECT_FALSE(both.HasOverlappingMatch(Cell(&a2, d1, 540, 600), 0));
    EXPECT_EQ(empty.FindMatch(Cell(&a1, d1, 480, 540), 0), nullptr);
}

// The copies belong to the caller and are put on d2, while the originals stay on d1. Passing true
// as the last argument leaves just the blocked cell of t1.
TEST_F(SchedCellChains, CopiedCellsStandAloneOnTheirTimeObject)
{
    const CSchedCellPtr chain = Chain({Cell(&a1, d1, 480, 540), Blocked(t1, d1, 600, 660)});
    CSchedCell* copies = CSchedCellPtr::CopyChainCells(chain.GetFirst(), d2, true);
    EXPECT_EQ(ChainText(copies), "T1 D2 600-660");
    copies->DeleteChain();
    // Past the last cell the pointer is null, and copying from null gives null.
    EXPECT_EQ(CSchedCellPtr::CopyChainCells(chain.GetFirst()->m_next->m_next, d2, false), nullptr);
    CSchedCell* all = chain.CopyCells();
    EXPECT_EQ(ChainText(all), ChainText(chain));
    all->DeleteChain();
}

}  // namespace
