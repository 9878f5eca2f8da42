/*
 * Drives a cell drag on a small grid in a real window and checks the feedback it shows, the source
 * cells it clears and what comes back at the end. BeginCellDrag fills the grid's m_dragCells,
 * MoveCellDrag changes the target and EndCellDrag finishes. For a target the grid asks CDropOwner,
 * which reads that same list and answers with copies placed there. The tests set the owner's
 * refused columns and its accepts flag before the call that consults them.
 */
#include "CellsGridLayout.h"

#include "grid/cell/GridOwner.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/schedule/TestCells.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Places the grid's dragged cells in the cell at the units position, refusing the columns it is told,
// and accepts the drop or not as told.
class CDropOwner : public CGridOwner {
public:
    // Counts the question before it can be refused, so asked includes refused positions. x is a
    // column and y a unit. Only the copy's span is changed: y = 14 in column 2 gives 14 / 10 * 10
    // = 10 and the span (2, 10, 3, 20). With nothing dragged the answer is still true, with no
    // cells added.
    bool GetDropCells(CGridBase*, int x, int y, CList<CGridInnerTextCell>& cells) override
    {
        ++asked;
        if (refused.count(x))
            return false;
        for (POSITION pos = dragged ? dragged->GetHeadPosition() : nullptr; pos;) {
            CGridInnerTextCell placed(dragged->GetNext(pos));
            placed.m_span = CRect(x, y / 10 * 10, x + 1, y / 10 * 10 + 10);
            cells.AddTail(placed);
        }
        return true;
    }
    bool OnCellsDrop(CGridBase*, int, int, int, int, int, int) override { return accepts; }

    // Points at the grid's own list and not at a copy, so it shows what the current drag holds;
    // null means nothing to place.
    const CGridCells::CInnerCells* dragged = nullptr;
    std::set<int> refused;
    bool accepts = false;
    int asked = 0;
};

// Makes two base members reachable, so that the tests can read whether feedback is on and set the
// tab's rectangle by hand.
class CDragGrid : public CGridCells {
public:
    using CGridCells::m_bDragFeedback;
    using CGridCells::m_handleRect;
};

// The small grid with units in every body row, in a window, its owner placing what is dragged.
class GridCellsDragTest : public testing::Test, protected test::TestCells {
protected:
    GridCellsDragTest()
    {
        // The grid lives on the heap under a reference count; this reference is held until the
        // destructor's Release.
        m_grid->AddRef(false);
        LayOutCellsGrid(*m_grid, 3);
        m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr);
        m_grid->Create(CRect(0, 0, 130, 130), &m_parent, 3, WS_CHILD | WS_VISIBLE);
        m_grid->SetGridOwner(&m_owner);
        CGridInnerTextCell lesson;
        lesson.m_span = CRect(1, 0, 2, 10);
        lesson.m_cells.AddCell(Cell(&a1, d1, 480, 540));
        m_lesson.AddTail(lesson);
        m_owner.dragged = &m_grid->m_dragCells;
    }
    ~GridCellsDragTest() override
    {
        // The child window goes before its parent, whose destruction would otherwise take it
        // along, and the reference goes last. m_owner is a member and outlives this body, so the
        // grid's pointer to it stays valid meanwhile.
        m_grid->DestroyWindow();
        m_parent.DestroyWindow();
        m_grid->Release(false);
    }

    // A point inside a body cell, in client pixels: At(3, 2) is (55, 85). Rows and columns count
    // from 1 here; 0 would give -5, outside the window.
    static CPoint At(int row, int col) { return CPoint(25 + 30 * (col - 1), 25 + 30 * (row - 1)); }
    std::vector<CRect> Spans(int row, int col) { return InnerSpansOf(m_grid->GetCell(row, col, false)); }
    // Starts a drag with cells handed in instead of taken from the selection; the last four
    // numbers repeat the lesson's span.
    void DragGiven(CPoint at) { m_grid->BeginCellDrag(at.x, at.y, false, &m_lesson, 1, 0, 2, 10); }

    CWnd m_parent;
    CDropOwner m_owner;
    CGridCells::CInnerCells m_lesson;
    CDragGrid* m_grid = new CDragGrid;
};

TEST_F(GridCellsDragTest, TheFeedbackFollowsTheOwnersTargetsAndKeepsItsPlaceOverARefusedOne)
{
    DragGiven(At(2, 2));
    ASSERT_NE(m_grid->GetCell(2, 2, false), nullptr) << "an empty position gets a cell object";
    EXPECT_EQ(Spans(2, 2), std::vector<CRect>{CRect(2, 10, 3, 20)});
    EXPECT_NE(m_grid->GetCell(2, 2, false)->m_pExtraInnerCells, nullptr);

    m_grid->MoveCellDrag(At(2, 2).x + 1, At(2, 2).y + 1);  // the same units position
    EXPECT_EQ(Spans(2, 2), std::vector<CRect>{CRect(2, 10, 3, 20)});
    // Column 3 alone is refused, so the move to (3, 3) fails while the later one to (3, 2) is
    // answered.
    m_owner.refused = {3};
    m_grid->MoveCellDrag(At(3, 3).x, At(3, 3).y);
    EXPECT_EQ(Spans(2, 2), std::vector<CRect>{CRect(2, 10, 3, 20)}) << "a refused position keeps the feedback";
    EXPECT_EQ(m_grid->GetCell(3, 3, false), nullptr);

    // An accepted target has to undo the one before it completely: the feedback cell goes and so
    // does the saved list in m_pExtraInnerCells. Row 3 holds units 20 to 30, hence the new span.
    m_grid->MoveCellDrag(At(3, 2).x, At(3, 2).y);
    EXPECT_TRUE(Spans(2, 2).empty());
    EXPECT_EQ(m_grid->GetCell(2, 2, false)->m_pExtraInnerCells, nullptr);
    EXPECT_EQ(Spans(3, 2), std::vector<CRect>{CRect(2, 20, 3, 30)});
    EXPECT_FALSE(m_grid->EndCellDrag(true, true));
    EXPECT_TRUE(Spans(3, 2).empty());
    EXPECT_FALSE(m_grid->m_bDragFeedback);
}

TEST_F(GridCellsDragTest, AMovedSelectionComesBackWhenTheDropIsRefusedAndStaysWhereAcceptedWhenNot)
{
    for (const bool accepts : {false, true}) {
        SCOPED_TRACE(accepts);
        // Both rounds use one grid, so what the previous drop left in the body is cleared before
        // the two cells are placed again.
        m_grid->ClearBodyCells();
        PutInnerCell(*m_grid, 1, 1, m_lesson.GetHead());
        PutInnerCell(*m_grid, 2, 3, m_lesson.GetHead()).m_span = CRect(3, 10, 4, 20);  // the target's own
        m_grid->SetSelection(CGridCellRanges(CGridCellRange(CGridCellIndices(1, 1, 0), true)), false, 0, nullptr);
        m_owner.accepts = accepts;
        // Pressed on the tab, whose bottom left is the pointer.
        m_grid->m_handleRect = CRect(At(2, 3).x - 2, At(2, 3).y - 7, At(2, 3).x + 16, At(2, 3).y + 1);
        m_grid->BeginCellDrag(At(2, 3).x, At(2, 3).y, false, nullptr, 0, 0, 0, 0);
        EXPECT_TRUE(Spans(1, 1).empty()) << "a move clears its source";
        EXPECT_EQ(Spans(2, 3).size(), 2u);
        EXPECT_EQ(m_grid->EndCellDrag(false, true), accepts);
        // Refused, the source has its span back and the target is down to its own cell. Accepted,
        // the source stays empty and the target keeps both.
        EXPECT_EQ(Spans(1, 1), accepts ? std::vector<CRect>{} : std::vector<CRect>{CRect(1, 0, 2, 10)});
        EXPECT_EQ(Spans(2, 3).size(), accepts ? 2u : 1u);
        EXPECT_EQ(m_grid->GetCell(2, 3, false)->m_pExtraInnerCells, nullptr) << "the saved copy goes";
    }
}

TEST_F(GridCellsDragTest, ADragOfASelectionWithoutAPrimaryRangeShowsNoCellsAndAnUnbegunOneEndsFalse)
{
    EXPECT_FALSE(m_grid->EndCellDrag(false, true));
    EXPECT_EQ(m_owner.asked, 0);
    // No cells are given and nothing is selected, so the drag runs with an empty list. The owner
    // is still asked once and agrees, yet no cell object is created at (2, 2).
    m_grid->BeginCellDrag(At(2, 2).x, At(2, 2).y, false, nullptr, 0, 0, 0, 0);
    EXPECT_TRUE(m_grid->m_bDragFeedback);
    EXPECT_TRUE(m_grid->m_dragCells.IsEmpty());
    EXPECT_EQ(m_owner.asked, 1);
    EXPECT_EQ(m_grid->GetCell(2, 2, false), nullptr);
    m_grid->EndCellDrag(true, true);
}

TEST_F(GridCellsDragTest, FeedbackOverAMergedBlockRepaintsTheWholeBlock)
{
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(1, 2), CGridRowCol(3, 2)));
    // Empties the update region, so that what GetUpdateRect reports below comes from the feedback.
    m_grid->ValidateRect(nullptr);
    // Units 10 to 20 are row 2 alone, the middle of a block over rows 1 to 3.
    m_grid->ShowDragFeedback(CGridCellRange::Units(2, 10, 3, 20));
    CRect update;
    ASSERT_TRUE(::GetUpdateRect(m_grid->m_hWnd, &update, FALSE));
    CRect block = m_grid->GetRangeRect(CGridCellRange(1, 2, 3, 2), false);
    // PtInRect leaves out the right and bottom edges, so the last corner is moved in by a pixel.
    // The update rectangle is a bounding box: holding both corners means holding the whole block.
    EXPECT_TRUE(update.PtInRect(block.TopLeft()) && update.PtInRect(block.BottomRight() - CSize(1, 1)));
    m_grid->RestoreDragFeedback(CGridCellRange::Units(2, 10, 3, 20), true);
}

TEST_F(GridCellsDragTest, TheWindowShowsAfterARefusedDropWhatItShowedBefore)
{
    CGridInnerTextCell& lesson = PutInnerCell(*m_grid, 1, 1, m_lesson.GetHead());
    lesson.m_bkColors = CDataColors(CDataColor(RGB(200, 40, 40)));
    PutInnerCell(*m_grid, 2, 3, m_lesson.GetHead()).m_span = CRect(3, 10, 4, 20);
    m_grid->SetSelection(CGridCellRanges(CGridCellRange(CGridCellIndices(1, 1, 0), true)), false, 0, nullptr);
    m_grid->Invalidate();
    // Paints at once; without it the image could be taken while the invalid area is still undrawn.
    m_grid->UpdateWindow();
    const PixelImage before = PixelsOf(m_parent.m_hWnd);

    m_grid->m_handleRect = CRect(At(2, 3).x - 2, At(2, 3).y - 7, At(2, 3).x + 16, At(2, 3).y + 1);
    m_grid->BeginCellDrag(At(2, 3).x, At(2, 3).y, false, nullptr, 0, 0, 0, 0);
    // The drag passes over the occupied (2, 3) and then the empty (3, 2), so both kinds of target
    // must be restored.
    m_grid->MoveCellDrag(At(3, 2).x, At(3, 2).y);
    m_grid->UpdateWindow();
    ASSERT_FALSE(m_grid->EndCellDrag(false, true));
    m_grid->UpdateWindow();
    const PixelImage after = PixelsOf(m_parent.m_hWnd);
    ASSERT_EQ(after.Width(), before.Width());
    int differing = 0;
    // Starts inside out, so the first differing pixel sets all four sides. The explicit int in min
    // and max is needed because the sides of a CRect are LONG while x and y are int.
    CRect box(1000, 1000, -1, -1);
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x)
            if (before.At(x, y) != after.At(x, y)) {
                ++differing;
                box.SetRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x), std::max<int>(box.bottom, y));
            }
    EXPECT_EQ(differing, 0) << "in " << box.left << "," << box.top << " to " << box.right << "," << box.bottom;
}

}  // namespace
