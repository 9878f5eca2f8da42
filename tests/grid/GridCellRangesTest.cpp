/*
 * Checks a list of grid ranges: merging on insertion or on request, the single primary range,
 * comparison as sets, and sorting. Merging is compared with a slow reference that works on a
 * vector, over random lists as well as chosen ones. Adding with AddTail or AppendRanges leaves the
 * ranges as they are, while AddRange and AddRanges merge them, so the helpers build their lists
 * with AddTail. Results are compared element by element, because the list's own equality ignores
 * order and repeats.
 */
#include "grid/cell/GridCellIndices.h"
#include "grid/cell/GridCellRange.h"
#include "grid/cell/GridCellRanges.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

std::vector<CGridCellRange> RangesOf(const CGridCellRanges& list)
{
    std::vector<CGridCellRange> ranges;
    // GetNext returns the current range and moves the position on, so the loop header has no step
    // of its own.
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        ranges.push_back(list.GetNext(position));
    return ranges;
}

CGridCellRanges ListOf(const std::vector<CGridCellRange>& ranges)
{
    CGridCellRanges list;
    for (const CGridCellRange& range : ranges)
        list.AddTail(range);
    return list;
}

// One lane of the inner cells that share the area (10, 0, 20, 5) of cell (1, 2).
CGridCellIndices Lane(int lane, int lanes)
{
    // The lane also serves as the inner index, so two lanes are different inner cells and do not
    // merge in pairs. Only the count of lanes can join them.
    return CGridCellIndices(1, 2, lane, false, 10, 0, 20, 5, lane, lanes);
}

// The passes as they are described: from the head, restarting there after every change.
void MergeByPasses(std::vector<CGridCellRange>& ranges)
{
    // The loop ends because each change either shortens the list or turns an inner range with
    // lanes into units or a cell, which has none.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t a = 0; a < ranges.size() && !changed; ++a) {
            // Copied up front, because the range is overwritten below while its old area is still
            // being read.
            const CGridCellIndices position = ranges[a].GetCellIndices();
            const bool inner = ranges[a].IsInner();
            // Starts at 1 for the range itself; only ranges after it are looked at, so the count
            // is complete only from the earliest lane.
            int lanes = 1;
            for (std::size_t b = a + 1; b < ranges.size(); ++b) {
                const CGridCellRange merged = ranges[a].MergeWith(ranges[b]);
                if (merged.IsValid()) {
                    // The merged range takes the place of the earlier one, which fixes the order
                    // that the list has to reproduce.
                    ranges[a] = merged;
                    ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(b));
                    changed = true;
                    break;
                }
                const CGridCellIndices other = ranges[b].GetCellIndices();
                // Counts ranges of the same cell with the same area, whatever their lane numbers
                // are.
                if (inner && position.m_nLanes > 1 && ranges[b].IsInner() && other.m_nRow == position.m_nRow &&
                    other.m_nCol == position.m_nCol && ranges[b].GetAreaRect() == ranges[a].GetAreaRect())
                    ++lanes;
            }
            // With all lanes present, say 3 of 3, the first one becomes the whole area. The other
            // two stay for now; lying inside that area, they are merged into it by the next
            // passes. With 2 of 3 nothing changes. Lanes without an area become the plain cell.
            if (!changed && position.m_nLanes > 1 && lanes == position.m_nLanes) {
                ranges[a] = position.HasArea()
                                ? CGridCellRange::Units(position.m_nLeft, position.m_nTop, position.m_nRight,
                                                        position.m_nBottom)
                                : CGridCellRange(position.m_nRow, position.m_nCol);
                changed = true;
            }
        }
    }
}

void ExpectSameList(const std::vector<CGridCellRange>& got, const std::vector<CGridCellRange>& expected,
                    const std::string& what)
{
    // Stops here on different sizes, since the loop indexes both vectors by the length of the
    // first.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i], expected[i]) << what << " at " << i;
        // The primary flag and the lane count are not part of range equality, so each needs its
        // own check.
        EXPECT_EQ(got[i].IsPrimary(), expected[i].IsPrimary()) << what << " at " << i;
        EXPECT_EQ(got[i].IsUnits(), expected[i].IsUnits()) << what << " at " << i;
        EXPECT_EQ(got[i].GetCellIndices().m_nLanes, expected[i].GetCellIndices().m_nLanes) << what << " at " << i;
    }
}

TEST(GridCellRanges, AllLanesOfAnAreaBecomeTheAreaAndTwoOfThreeStay)
{
    CGridCellRanges three;
    three.AddRange(CGridCellRange(Lane(0, 3)));
    three.AddRange(CGridCellRange(Lane(1, 3), true));
    // Until this call the list holds two separate lanes; the third completes the count and leaves
    // one range.
    three.AddRange(CGridCellRange(Lane(2, 3)));
    ASSERT_EQ(three.GetCount(), 1);
    EXPECT_EQ(three.GetHead(), CGridCellRange::Units(10, 0, 20, 5));
    EXPECT_TRUE(three.GetHead().IsPrimary());  // carried from the lane that the area absorbed

    CGridCellRanges two;
    two.AddRange(CGridCellRange(Lane(0, 3)));
    two.AddRange(CGridCellRange(Lane(2, 3)));
    EXPECT_EQ(two.GetCount(), 2);
    EXPECT_TRUE(two.GetHead().HasCellIndices());

    CGridCellRanges withoutArea;
    withoutArea.AddRanges(ListOf({CGridCellRange(CGridCellIndices(4, 5, 0, false, 0, 0, 0, 0, 0, 2)),
                                  CGridCellRange(CGridCellIndices(4, 5, 1, false, 0, 0, 0, 0, 1, 2))}));
    // The four zeros mean no area, so the two lanes turn into cell 4, 5 instead of a unit
    // rectangle.
    ASSERT_EQ(withoutArea.GetCount(), 1);
    EXPECT_EQ(withoutArea.GetHead(), CGridCellRange(4, 5));
}

TEST(GridCellRanges, MergedRangesKeepThePlaceOfTheEarlierAndCarryTheFlag)
{
    CGridCellRanges list = ListOf({CGridCellRange(5, 5), CGridCellRange(0, 0), CGridCellRange(9, 9),
                                   CGridCellRange(0, 1, 0, 1, true)});
    list.MergeRanges();
    // The cells 0, 0 and 0, 1 join across the 9, 9 between them. The result stays in second place
    // and takes the primary flag of the later range.
    ExpectSameList(RangesOf(list), {CGridCellRange(5, 5), CGridCellRange(0, 0, 0, 1, true), CGridCellRange(9, 9)},
                   "merged");
}

TEST(GridCellRanges, MergingGivesTheListOfThePassesOverRandomLists)
{
    // A fixed seed gives the same number sequence on every run, so a failing round can be
    // repeated.
    std::mt19937 random(165);
    // The count must be at least 1, as a remainder by zero is undefined; lanes below is therefore
    // drawn from 1 to 3.
    const auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    for (int round = 0; round < 300; ++round) {
        std::vector<CGridCellRange> ranges;
        const int count = 1 + pick(40);
        for (int i = 0; i < count; ++i) {
            const bool primary = pick(8) == 0;
            // Cells, units and inner ranges are mixed, with coordinates from a small set, so that
            // ranges often touch, overlap or repeat.
            switch (pick(3)) {
            case 0: {
                const int row = pick(6);
                const int col = pick(6);
                ranges.emplace_back(row, col, row + pick(2), col + pick(2), primary);
                break;
            }
            case 1: {
                // Lefts are multiples of 10 and widths are 10 or 20, so many edges meet exactly
                // and the touching case comes up often.
                const int left = pick(4) * 10;
                const int top = pick(2) * 5;
                ranges.push_back(CGridCellRange::Units(left, top, left + 10 + pick(2) * 10, top + 5, primary));
                break;
            }
            default: {
                const int lanes = 1 + pick(3);
                const int lane = pick(lanes);
                // About one inner range in four has no area, which reaches the branch where lanes
                // become a plain cell.
                const bool area = pick(4) != 0;
                const int left = pick(3) * 10;
                // The compiler chooses the order in which the two row and column draws run. That
                // does no harm, as both ways of merging get the same list.
                ranges.emplace_back(CGridCellIndices(pick(3), pick(3), lane, false, area ? left : 0, 0,
                                                     area ? left + 10 : 0, area ? 5 : 0, lane, lanes),
                                    primary);
            }
            }
        }
        // Has to be built before the reference runs, because that one changes the vector in place.
        CGridCellRanges list = ListOf(ranges);
        list.MergeRanges();
        MergeByPasses(ranges);
        ExpectSameList(RangesOf(list), ranges, "round " + std::to_string(round));
        // A failure inside the helper only ends the helper, so the test leaves the loop itself and
        // reports one round instead of hundreds.
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(GridCellRanges, PrimaryRangeIsNormalizedTakenAndMoved)
{
    CGridCellRanges none = ListOf({CGridCellRange(0, 0), CGridCellRange(1, 1)});
    EXPECT_EQ(none.GetPrimary(), nullptr);
    // Without a primary range the call returns an empty range and removes nothing.
    EXPECT_EQ(none.TakePrimary(), CGridCellRange());
    EXPECT_EQ(none.GetCount(), 2);
    none.NormalizePrimary();
    // If no range is flagged, the first one becomes primary.
    EXPECT_TRUE(none.GetHead().IsPrimary());

    CGridCellRanges two = ListOf({CGridCellRange(0, 0), CGridCellRange(1, 1, -1, -1, true), CGridCellRange(2, 2, -1, -1, true)});
    // With two flagged ranges the earlier one keeps the flag and the later one loses it.
    two.NormalizePrimary();
    EXPECT_EQ(*two.GetPrimary(), CGridCellRange(1, 1));
    EXPECT_FALSE(two.GetTail().IsPrimary());
    two.MovePrimaryToEnd();
    EXPECT_EQ(two.GetTail(), CGridCellRange(1, 1));
    EXPECT_TRUE(two.GetTail().IsPrimary());
    const CGridCellRange taken = two.TakePrimary();
    EXPECT_EQ(taken, CGridCellRange(1, 1));
    // Taking the range also removes it from the list, from 3 ranges to 2.
    EXPECT_EQ(two.GetCount(), 2);
    two.ClearPrimary();
    EXPECT_EQ(two.GetPrimary(), nullptr);

    CGridCellRanges removed = ListOf({CGridCellRange(0, 0, -1, -1, true), CGridCellRange(1, 1), CGridCellRange(1, 1)});
    // Each listed range removes one match, so one of the two 1, 1 ranges remains, and 7, 7 has no
    // match and is skipped. The primary range was among those removed, so the flag passes to the
    // remaining one.
    removed.RemoveRanges(ListOf({CGridCellRange(0, 0), CGridCellRange(1, 1), CGridCellRange(7, 7)}));
    ExpectSameList(RangesOf(removed), {CGridCellRange(1, 1, -1, -1, true)}, "removed");
}

TEST(GridCellRanges, EqualityIgnoresOrderAndCountButNotThePrimaryRange)
{
    const CGridCellRange a(0, 0);
    const CGridCellRange b(3, 3);
    EXPECT_TRUE(ListOf({a, b}) == ListOf({b, a}));
    EXPECT_TRUE(ListOf({a, a}) == ListOf({a}));
    EXPECT_FALSE(ListOf({a, b}) == ListOf({a}));
    EXPECT_TRUE(ListOf({a}).IsSubsetOf(ListOf({a, b})));
    // The ranges are the same, but only one list has a primary range. Two lists with different
    // primary ranges are unequal as well, as the check with 3, 3 shows.
    EXPECT_FALSE(ListOf({CGridCellRange(0, 0, -1, -1, true), b}) == ListOf({a, b}));
    EXPECT_TRUE(ListOf({CGridCellRange(0, 0, -1, -1, true), b}) == ListOf({b, CGridCellRange(0, 0, -1, -1, true)}));
    EXPECT_TRUE(ListOf({CGridCellRange(0, 0, -1, -1, true), b}) != ListOf({a, CGridCellRange(3, 3, -1, -1, true)}));
    EXPECT_NE(ListOf({a, b}).Find(b), nullptr);
    EXPECT_EQ(ListOf({a}).Find(b), nullptr);
}

TEST(GridCellRanges, FirstCopiesAndAssignment)
{
    EXPECT_EQ(CGridCellRanges().GetFirst(), CGridCellRange());
    EXPECT_FALSE(CGridCellRanges().IsFirstValid());
    // The list is not empty here; its only range is, and that is not enough.
    EXPECT_FALSE(CGridCellRanges(CGridCellRange(-1, -1)).IsFirstValid());
    CGridCellRanges list(CGridCellRange(2, 2));
    EXPECT_TRUE(list.IsFirstValid());
    EXPECT_EQ(list.GetFirst(), CGridCellRange(2, 2));
    CGridCellRanges copy(list);
    copy.AppendRanges(ListOf({CGridCellRange(2, 3)}));  // no merging
    EXPECT_EQ(copy.GetCount(), 2);
    list = copy;
    EXPECT_EQ(list.GetCount(), 2);
    // Assigning a single range replaces the whole list.
    list = CGridCellRange(4, 4);
    ExpectSameList(RangesOf(list), {CGridCellRange(4, 4)}, "assigned one");
}

TEST(GridCellRanges, SortOrdersByBoundsAndInnerCellsOfACellLastFirst)
{
    CGridCellRanges list = ListOf({CGridCellRange(CGridCellIndices(1, 1, 0)), CGridCellRange(2, 0),
                                   CGridCellRange(1, 0, 3, 0), CGridCellRange(CGridCellIndices(1, 1, 2)),
                                   CGridCellRange(1, 0, 1, 0)});
    list.Sort();
    // Ranges are ordered by first row, then first column, then last row: 1 to 1 comes before 1 to
    // 3, and row 2 comes last. Within cell 1, 1 the higher inner index goes first, 2 before 0.
    ExpectSameList(RangesOf(list),
                   {CGridCellRange(1, 0, 1, 0), CGridCellRange(1, 0, 3, 0), CGridCellRange(CGridCellIndices(1, 1, 2)),
                    CGridCellRange(CGridCellIndices(1, 1, 0)), CGridCellRange(2, 0)},
                   "sorted");

    CGridCellRanges inner = ListOf({CGridCellRange(CGridCellIndices(1, 1, 0)), CGridCellRange(9, 9),
                                    CGridCellRange(CGridCellIndices(0, 0, 1)), CGridCellRange(CGridCellIndices(1, 1, 3)),
                                    CGridCellRange(CGridCellIndices(0, 0, 4))});
    // Inner ranges trade places only with others of the same cell. Cell 1, 1 holds the first and
    // fourth places, so its 0 and 3 swap; cell 0, 0 holds the third and fifth, so its 1 and 4
    // swap. The plain cell 9, 9 does not move.
    inner.SortByInnerIndex();
    ExpectSameList(RangesOf(inner),
                   {CGridCellRange(CGridCellIndices(1, 1, 3)), CGridCellRange(9, 9),
                    CGridCellRange(CGridCellIndices(0, 0, 4)), CGridCellRange(CGridCellIndices(1, 1, 0)),
                    CGridCellRange(CGridCellIndices(0, 0, 1))},
                   "by inner index");
}

}  // namespace
