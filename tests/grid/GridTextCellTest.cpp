/*
 * Tests the text cell as a container: a list of inner cells, which hold a span, text blocks and a
 * chain of lessons, next to an optional second list that the cell owns. The tests go from creating
 * inner cells and finding blocks by code, through span geometry and the different results of
 * copying and assigning, to lookup and sorting by lesson. AddText and InnerWithSpan build the
 * small inputs, and the lesson tests draw theirs from TestCells.
 */
#include "graphics/GrfxFormattedText.h"
#include "graphics/GrfxFormattedTextSection.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridLink.h"
#include "grid/cell/GridTextCell.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void AddText(CGrfxFormattedText& block, const wchar_t* text)
{
    CGrfxFormattedTextSection section;
    section.text = text;
    block.sections.push_back(section);
}

CGridInnerTextCell InnerWithSpan(int startX, int startY, int endX, int endY)
{
    CGridInnerTextCell inner;
    inner.m_span.SetRect(startX, startY, endX, endY);
    return inner;
}

TEST(GridTextCell, InnerCellsAreMadeOnlyUpToAnIndexThatExists)
{
    CGridTextCell cell;
    EXPECT_EQ(cell.GetInnerCell(3, false), nullptr);
    EXPECT_EQ(cell.m_innerCells.GetCount(), 0);
    EXPECT_EQ(cell.GetInnerCell(-1, true), nullptr);  // no entry to give: the list is empty
    EXPECT_EQ(cell.m_innerCells.GetCount(), 0);
    // Asking for index 3 fills the list up to it, so four entries appear at once. With false, or
    // with a negative index, the list stays as it is.
    CGridInnerTextCell* fourth = cell.GetInnerCell(3, true);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(cell.m_innerCells.GetCount(), 4);
    EXPECT_EQ(fourth, &cell.m_innerCells.GetTail());
    EXPECT_TRUE(fourth->IsEmpty());
    EXPECT_EQ(cell.GetInnerCell(1, false), &cell.m_innerCells.GetAt(cell.m_innerCells.FindIndex(1)));
    EXPECT_EQ(cell.GetInnerCell(-1, true), nullptr);  // nor when it holds some
    EXPECT_EQ(cell.m_innerCells.GetCount(), 4);
    EXPECT_TRUE(cell.IsEmpty());
    AddText(cell.GetInnerCell(2, false)->m_blocks[4], L"Maths");
    EXPECT_FALSE(cell.IsEmpty());
}

TEST(GridTextCell, ANewInnerCellCarriesTheNineCodesAndItsDefaults)
{
    const CGridInnerTextCell inner;
    // Codes are not block indices: 3 and 7 are left out, so code 4 sits in block 3 and code 10 in
    // block 8.
    const int codes[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int block = 0; block < CGridInnerTextCell::kBlocks; ++block) {
        EXPECT_EQ(inner.FindBlock(codes[block]), block);
        EXPECT_EQ(inner.m_blocks[block].angleOverride, -1);
    }
    EXPECT_EQ(inner.FindBlock(3), -1);
    EXPECT_TRUE(inner.IsBlockEmpty(3));
    EXPECT_EQ(inner.m_bkColors.GetSize(), 1);
    EXPECT_TRUE(inner.m_bkColors[0] == CDataColor(15, 0));
    EXPECT_TRUE(inner.m_textColor == CDataColor(8, 0));
    EXPECT_EQ(inner.m_nLanes, 1);
    EXPECT_TRUE(inner.m_bMayRotate);
    EXPECT_FALSE(inner.m_firstIndices.IsSet());
    EXPECT_TRUE(inner.m_cells.IsMerging());
    EXPECT_TRUE(inner.m_cells.IsSorted());
}

TEST(GridTextCell, BlocksAreFoundByTheirFirstCodeAndSortedTopToBottom)
{
    CGridInnerTextCell inner;
    // Block 6 gives up its code 8 for a second 5. The lookup stops at block 4, which has no text,
    // so code 5 reads as empty although block 6 holds some.
    inner.m_blocks[6].defaultFlags = 5;  // the centre code twice: block 4 comes first
    AddText(inner.m_blocks[6], L"second centre");
    EXPECT_EQ(inner.FindBlock(5), 4);
    EXPECT_TRUE(inner.IsBlockEmpty(5));

    CGridInnerTextCell sorted;
    AddText(sorted.m_blocks[7], L"bottom");   // code 9
    AddText(sorted.m_blocks[1], L"top");      // code 1
    // Sorting moves the blocks that have text to the front in order of their codes and takes the
    // code along: code 9 goes from block 7 to block 1. An index got from FindBlock before the sort
    // is therefore stale.
    sorted.SortBlocks();
    EXPECT_EQ(sorted.m_blocks[0].defaultFlags, 1u);
    EXPECT_EQ(sorted.m_blocks[1].defaultFlags, 9u);
    for (int block = 2; block < CGridInnerTextCell::kBlocks; ++block)
        EXPECT_TRUE(sorted.m_blocks[block].IsEmpty()) << block;
    EXPECT_EQ(std::wstring(sorted.m_blocks[0].sections.front().text), L"top");

    const CDataColor red(RGB(255, 0, 0));
    sorted.SetTextColor(red);
    EXPECT_TRUE(sorted.m_textColor == red);
    EXPECT_TRUE(sorted.m_blocks[1].sections.front().textColor == red);
}

TEST(GridTextCell, SpansMeetWithOpenEndsAndTouchOnlyWhenAsked)
{
    // A span and a box that just meet, as 20 to 30 and 10 to 20, count as apart unless touching is
    // asked for; a gap from 20 to 21 stays a gap even then. Both axes must meet, which is why
    // "apart down" fails with equal x. Where both have 0 for start and end on an axis it sets no
    // limit, so the rows with y at 0 are decided by x.
    const struct {
        const char* what;
        CRect span;
        CRect box;
        bool touching;
        bool meets;
    } cases[] = {
        {"meeting ends", CRect(20, 0, 30, 0), CRect(10, 0, 20, 0), false, false},
        {"meeting ends, touching", CRect(20, 0, 30, 0), CRect(10, 0, 20, 0), true, true},
        {"overlapping", CRect(15, 0, 30, 0), CRect(10, 0, 20, 0), false, true},
        {"a strict gap, touching", CRect(21, 0, 30, 0), CRect(10, 0, 20, 0), true, false},
        {"ending at the box's start", CRect(0, 0, 10, 0), CRect(10, 0, 20, 0), false, false},
        {"an open span start", CRect(0, 0, 15, 0), CRect(10, 0, 20, 0), false, true},
        {"apart down", CRect(10, 50, 20, 60), CRect(10, 0, 20, 40), true, false},
        {"an open box", CRect(100, 100, 200, 200), CRect(0, 0, 0, 0), false, true},
    };
    for (const auto& c : cases) {
        const CGridInnerTextCell inner = InnerWithSpan(c.span.left, c.span.top, c.span.right, c.span.bottom);
        EXPECT_EQ(inner.SpanIntersects(c.box.left, c.box.top, c.box.right, c.box.bottom, c.touching), c.meets)
            << c.what;
    }
    // SpanContainedIn asks whether the span lies within the arguments, SpanContains the reverse.
    // Equal ends count as inside in both.
    const CGridInnerTextCell inner = InnerWithSpan(10, 0, 20, 5);
    EXPECT_TRUE(inner.SpanContainedIn(10, 0, 20, 5));
    EXPECT_FALSE(inner.SpanContainedIn(11, 0, 20, 5));
    EXPECT_TRUE(inner.SpanContains(12, 1, 18, 5));
    EXPECT_FALSE(inner.SpanContains(12, 1, 21, 5));
}

TEST(GridTextCell, SpanBoundsAreTakenOnTheAxesAskedFor)
{
    CGridTextCell cell;
    EXPECT_EQ(cell.GetSpanBounds(true, true), CRect());
    EXPECT_TRUE(cell.HasEqualSpans());
    cell.m_innerCells.AddTail(InnerWithSpan(480, 2, 540, 4));
    cell.m_innerCells.AddTail(InnerWithSpan(500, 1, 600, 3));
    // The smallest starts and largest ends may come from different inner cells: y 1 is from the
    // second, 4 from the first. An axis not asked for stays 0.
    EXPECT_EQ(cell.GetSpanBounds(true, true), CRect(480, 1, 600, 4));
    EXPECT_EQ(cell.GetSpanBounds(true, false), CRect(480, 0, 600, 0));
    EXPECT_EQ(cell.GetSpanBounds(false, true), CRect(0, 1, 0, 4));
    EXPECT_FALSE(cell.HasEqualSpans());
    cell.ResetSpans();
    EXPECT_TRUE(cell.HasEqualSpans());
    EXPECT_EQ(cell.m_innerCells.GetHead().m_span, CRect(-1, -1, -1, -1));
}

TEST(GridTextCell, CopiesTakeTheExtraListOrDropTheirOwn)
{
    CGridTextCell source;
    source.m_nFlags = 0x2;
    source.GetInnerCell(1, true);
    CGridTextCell target;
    // The target starts with five inner cells and an extra list, so the copy has to replace the
    // one and drop the other instead of merging.
    target.GetInnerCell(4, true);
    target.m_pExtraInnerCells = std::make_unique<CGridTextCell::CInnerCells>(10);
    target.m_pExtraInnerCells->AddTail(CGridInnerTextCell());
    target.CopyFrom(source);
    EXPECT_EQ(target.m_nFlags, 0x2u);
    EXPECT_EQ(target.m_innerCells.GetCount(), 2);
    EXPECT_EQ(target.m_pExtraInnerCells, nullptr);

    source.m_pExtraInnerCells = std::make_unique<CGridTextCell::CInnerCells>(10);
    source.m_pExtraInnerCells->AddTail(InnerWithSpan(1, 2, 3, 4));
    const CGridTextCell copy(source);
    ASSERT_NE(copy.m_pExtraInnerCells, nullptr);
    // The copy must own a second list: with one list behind two unique_ptr, both destructors would
    // delete it.
    EXPECT_NE(copy.m_pExtraInnerCells.get(), source.m_pExtraInnerCells.get());
    EXPECT_EQ(copy.m_pExtraInnerCells->GetHead().m_span, CRect(1, 2, 3, 4));
}

TEST(GridTextCell, ACopyOfAnInnerCellIsLaidOutAfreshAndAssignmentKeepsTheLayout)
{
    CGridInnerTextCell laidOut = InnerWithSpan(1, 2, 3, 4);
    laidOut.m_layoutRect = CRect(0, 0, 80, 40);
    laidOut.m_nLane = 1;
    laidOut.m_bHot = true;
    AddText(laidOut.m_blocks[4], L"Maths");
    laidOut.m_blocks[4].lastRect = RECT{5, 5, 50, 20};

    // Copy construction clears m_layoutRect and takes over the rest checked here, the lane, the
    // hot mark and the block's last rectangle included.
    const CGridInnerTextCell copy(laidOut);
    EXPECT_EQ(CRect(copy.m_layoutRect), CRect());
    EXPECT_EQ(copy.m_span, CRect(1, 2, 3, 4));
    EXPECT_EQ(copy.m_nLane, 1);
    EXPECT_TRUE(copy.m_bHot);
    EXPECT_EQ(CRect(copy.m_blocks[4].lastRect), CRect(5, 5, 50, 20));
    EXPECT_FALSE(copy.IsEmpty());

    CGridInnerTextCell target;
    target.m_layoutRect = CRect(0, 0, 10, 10);
    // Assignment leaves the target's m_layoutRect alone, here 10 x 10 and not the source's 80 x
    // 40, while the span is taken over.
    target = laidOut;
    EXPECT_EQ(CRect(target.m_layoutRect), CRect(0, 0, 10, 10));
    EXPECT_EQ(target.m_span, CRect(1, 2, 3, 4));
}

TEST(GridTextCell, TheHotSectionIsTheFirstMarkedOne)
{
    CGridTextCell cell;
    AddText(cell.GetInnerCell(1, true)->m_blocks[2], L"link");
    EXPECT_EQ(cell.FindHotSection(), nullptr);
    // Held by reference, as FindHotSection has to return this very section inside the cell and not
    // a copy.
    CGrfxFormattedTextSection& hot = cell.GetInnerCell(1, false)->m_blocks[2].sections.front();
    hot.hot = true;
    EXPECT_EQ(cell.FindHotSection(), &hot);
}

TEST(GridTextCell, ALinkKeepsWhatItWasMadeWith)
{
    const CGridLink link(L"https://example.org", RECT{1, 2, 3, 4}, L"Room 12");
    const CGridLink copy(link);
    EXPECT_EQ(std::wstring(copy.m_strLink), L"https://example.org");
    EXPECT_EQ(copy.m_rect, CRect(1, 2, 3, 4));
    EXPECT_EQ(std::wstring(copy.m_strSource), L"Room 12");
}

class GridTextCellLessons : public testing::Test, protected test::TestCells {
protected:
    CGridInnerTextCell InnerOf(const std::vector<CSchedCell>& lessons)
    {
        CGridInnerTextCell inner;
        for (const CSchedCell& lesson : lessons)
            inner.m_cells.AddCell(lesson);
        return inner;
    }
};

TEST_F(GridTextCellLessons, TheInnerCellOfALessonIsTheFirstWhoseChainHoldsAnEqualOne)
{
    CGridTextCell cell;
    cell.m_innerCells.AddTail(InnerOf({Cell(&a1, d1, 480, 540)}));
    cell.m_innerCells.AddTail(InnerOf({Cell(&a1, d2, 480, 540), Cell(&a2, d1, 600, 660)}));
    // Built apart from the one in the list, so the match is by value. It is second in its chain,
    // which shows that the search goes past the chain's head. The result is the inner cell's
    // index, or -1 when none matches or the pointer is null.
    const CSchedCell second = Cell(&a2, d1, 600, 660);
    EXPECT_EQ(cell.FindInnerCell(&second), 1);
    const CSchedCell first = Cell(&a1, d1, 480, 540);
    EXPECT_EQ(cell.FindInnerCell(&first), 0);
    const CSchedCell unplaced = Blocked(t1, d1, 480, 540);
    EXPECT_EQ(cell.FindInnerCell(&unplaced), -1);
    EXPECT_EQ(cell.FindInnerCell(nullptr), -1);
    EXPECT_EQ(CGridTextCell().FindInnerCell(&first), -1);
}

TEST_F(GridTextCellLessons, InnerCellsSortBySpanThenByTheirChains)
{
    CGridTextCell cell;
    CGridInnerTextCell late = InnerOf({Cell(&a1, d1, 600, 660)});
    CGridInnerTextCell early = InnerOf({Cell(&a2, d1, 480, 540)});
    CGridInnerTextCell spanned = InnerOf({Cell(&a1, d1, 480, 540)});
    // The start of -5 decides for this one, whose lesson has the same times as early. The other
    // two have equal spans, so their chains decide. Adding the three in the reverse of the
    // expected order makes a sort that does nothing fail.
    spanned.m_span.SetRect(-5, 0, 0, 0);
    cell.m_innerCells.AddTail(late);
    cell.m_innerCells.AddTail(early);
    cell.m_innerCells.AddTail(spanned);
    // The order expected below rests on this comparison, so the test stops here if it does not
    // hold.
    ASSERT_LT(early.m_cells.Compare(late.m_cells), 0);
    cell.SortInnerCells();
    ASSERT_EQ(cell.m_innerCells.GetCount(), 3);
    POSITION position = cell.m_innerCells.GetHeadPosition();
    EXPECT_EQ(cell.m_innerCells.GetNext(position).m_span.left, -5);
    EXPECT_EQ(cell.m_innerCells.GetNext(position).m_cells.Compare(early.m_cells), 0);
    EXPECT_EQ(cell.m_innerCells.GetNext(position).m_cells.Compare(late.m_cells), 0);
}

}  // namespace
