/*
 * Checks the geometry of the tree control: rectangles of rows, heads, boxes and cells, column
 * widths, scroll bars and positions, merged rows and repainted areas. A test fills the model with
 * columns and rows, then Show creates the window at a size given in rows, attaches the model and
 * runs a layout; after that the test reads rectangles or sends scroll messages. Row and header
 * heights, box sizes and text direction are set by the tests, so most expected values are plain
 * pixel sums. Where a font or a bar's thickness matters, the expectation is measured or given as a
 * bound.
 */
#include "controls/tree/CtrlTree.h"

#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxTextSize.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/Invalidation.h"
#include "tests/controls/tree/TestImageUpdates.h"
#include "tests/controls/tree/TestTreeWindow.h"
#include "tests/support/ScopedValue.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using Node = CDataTreeNode;

// With the top row first, the row of display index n starts at 24 + 20 * n; the literal rectangles
// below are built on this.
constexpr int kTreeRowHeight = 20;
constexpr int kHeaderHeight = 24;

// Rows of 20 pixels under a 24-pixel header, boxes of 15 and buttons of 13 pixels (a level of 15).
class TreeLayoutTest : public test::TreeWindowTest {
protected:
    void TearDown() override
    {
        // Tests that loop over cases destroy the window themselves, so there may be none left
        // here.
        if (m_tree.GetSafeHwnd())
            m_tree.DestroyWindow();
        TreeWindowTest::TearDown();
    }
    void Show(int width, int rows)
    {
        // The heights are set before the window is made, as its size is worked out from them. The
        // rows argument is the size of the view, not the number of rows in the model: Show(300,
        // 10) makes a window of 300 by 224.
        m_tree.m_nMinRowHeight = kTreeRowHeight;
        m_tree.m_nHeaderHeight = kHeaderHeight;
        m_tree.UpdateRowHeight();
        Make(m_tree, CRect(0, 0, width, kHeaderHeight + rows * kTreeRowHeight), 100, WS_VSCROLL | WS_HSCROLL);
        m_tree.SetDataTree(&m_model, true, true, true);
        Layout();
    }
    // Show ends with it; a test that opens a row later and then scrolls calls it again, so that
    // the scroll range counts the new rows.
    void Layout() { m_model.UpdateControls(false, false); }
    Node* Add(const wchar_t* text, HTREEITEM parent)
    {
        return m_model.InsertItem(text, parent, TVI_LAST, nullptr, false);
    }
    void AddRows(int count)
    {
        // Adds to what m_rows already holds. After DeleteAll the old entries point to deleted
        // nodes, so a test that uses the indexes again clears m_rows first.
        for (int i = 0; i < count; ++i)
            m_rows.push_back(Add(L"Row", TVI_ROOT));
    }
    SCROLLINFO ScrollInfo(int bar) const
    {
        SCROLLINFO info{};
        // GetScrollInfo fails without the size. The structure starts zeroed, so a window without
        // that bar reads as an empty range.
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(m_tree.GetSafeHwnd(), bar, &info);
        return info;
    }
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        // Hidden columns are counted too and give a width of 0.
        for (int i = 0; i < m_tree.GetColumnCount(); ++i)
            widths.push_back(m_tree.GetColumnWidth(i));
        return widths;
    }

    // Replaces the global sizes for the length of a test and puts them back afterwards, so the
    // pixel values do not depend on what the process had set before.
    ScopedValue<CSize> m_box{UiCheckBoxSize, CSize(15, 15)};
    ScopedValue<CSize> m_button{UiSmallCheckSize, CSize(13, 13)};
    CGrfxImageList m_images;
    // Declared before the tree, so it is destroyed after the control that shows it.
    CDataTree m_model{nullptr, 1};
    CCtrlTree m_tree;
    std::vector<Node*> m_rows;
};

CRect Mirrored(const CRect& rect, int width, bool rightToLeft)
{
    // Left and right change places, which keeps the rectangle in order: 2 to 15 in a width of 300
    // becomes 285 to 298.
    return rightToLeft ? CRect(width - rect.right, rect.top, width - rect.left, rect.bottom) : rect;
}

// P expanded over C1 (check box, 16-pixel image with a state marker), C2 (the text-button check) and
// C3 (an image without marker); Q without children. Every top-level row keeps the expand column as P
// has children; the level below steps 15 further.
TEST_F(TreeLayoutTest, RowsHeadsAndCellsInBothDirections)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    Node* const p = Add(L"P", TVI_ROOT);
    Node* const c1 = Add(L"C1", p);
    Node* const c2 = Add(L"C2", p);
    Node* const c3 = Add(L"C3", p);
    Node* const q = Add(L"Q", TVI_ROOT);
    m_model.SetExpanded(p, true);
    c1->GetItem().SetStyle(2);
    c1->GetItem().GetImage() = CDataTreeImage{&m_images, 3, 1, 1};
    c2->GetItem().SetStyle(CCtrlTree::kTextButtonCheck);
    c3->GetItem().GetImage() = CDataTreeImage{&m_images, 3, 1, 0};
    Show(300, 10);
    test::MakeStatesCurrent(m_tree);
    // Asked from the control, because the width of this kind of check depends on the row height;
    // the other sizes are fixed by the fixture.
    const int button = CCtrlTree::GetCheckBoxSize(CCtrlTree::kTextButtonCheck, kTreeRowHeight).cx;

    struct Case {
        const char* name;
        Node* item;
        // The head ends before the check box and the image, the full head after them, and the cell
        // starts where the full head ends. An empty rectangle means the row has no such part.
        CRect row, head, fullHead, expand, check, image, cell;
    };
    // P's head is a margin of 2 plus one level of 15, so 17; its children's is 32. C1's box starts
    // one pixel earlier, at 31, and ends at 46; its image starts at 47 and takes 26 pixels, 9 more
    // than the 17 of C3's image without a marker, so C1's cell starts at 73. Boxes are centred in
    // the row: (20 - 15) / 2 gives 2, hence 46 for a row at 44.
    const Case cases[] = {
        {"P", p, {0, 24, 300, 44}, {0, 24, 17, 44}, {0, 24, 17, 44}, {2, 27, 15, 40}, {}, {}, {17, 24, 300, 44}},
        {"C1", c1, {0, 44, 300, 64}, {0, 44, 32, 64}, {0, 44, 73, 64}, {}, {31, 46, 46, 61}, {47, 44, 73, 64},
            {73, 44, 300, 64}},
        {"C2", c2, {0, 64, 300, 84}, {0, 64, 32, 84}, {0, 64, 32 + button, 84}, {}, {31, 64, 31 + button, 84}, {},
            {32 + button, 64, 300, 84}},
        {"C3", c3, {0, 84, 300, 104}, {0, 84, 32, 104}, {0, 84, 49, 104}, {}, {}, {32, 84, 49, 104},
            {49, 84, 300, 104}},
        {"Q", q, {0, 104, 300, 124}, {0, 104, 17, 124}, {0, 104, 17, 124}, {}, {}, {}, {17, 104, 300, 124}},
    };
    for (const bool rightToLeft : {false, true}) {
        // The rectangles are worked out on each call, so the direction can change without a new
        // window or layout.
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        for (const Case& t : cases) {
            SCOPED_TRACE(testing::Message() << t.name << (rightToLeft ? " right to left" : ""));
            const auto mirrored = [&](const CRect& rect) {
                // A missing part stays empty; mirrored, it would turn into 300, 0, 300, 0 and no
                // longer match.
                return rect.IsRectNull() ? rect : Mirrored(rect, 300, rightToLeft);
            };
            EXPECT_EQ(m_tree.GetRowRect(t.item, false, -1, false, 0), mirrored(t.row));
            EXPECT_EQ(m_tree.GetItemHeadRect(t.item, false), mirrored(t.head));
            EXPECT_EQ(m_tree.GetItemHeadRect(t.item, true), mirrored(t.fullHead));
            EXPECT_EQ(m_tree.GetExpandButtonRect(t.item), mirrored(t.expand));
            EXPECT_EQ(m_tree.GetCheckBoxRect(t.item), mirrored(t.check));
            EXPECT_EQ(m_tree.GetItemImageRect(t.item), mirrored(t.image));
            EXPECT_EQ(m_tree.GetCellRect(t.item, 0, 0, 0), mirrored(t.cell));
            // Without its head the row is the same as the cell, since there is a single column.
            EXPECT_EQ(m_tree.GetRowRect(t.item, true, -1, false, 0), mirrored(t.cell));
        }
    }
    // The last argument adds rows below the item: C1 and two more reach from 44 to 104.
    EXPECT_EQ(m_tree.GetRowRect(c1, false, -1, false, 2), CRect(0, 44, 300, 104));
    EXPECT_EQ(m_tree.GetRowRect(nullptr, false, -1, false, 0), CRect());
    EXPECT_TRUE(m_tree.IsItemInView(q));

    // Collapsed, the children are not displayed: their rows lie below the item area.
    m_model.SetExpanded(p, false);
    EXPECT_GE(m_tree.GetRowRect(c1, false, -1, false, 0).top, m_tree.GetItemsRect().bottom);
    EXPECT_FALSE(m_tree.IsItemInView(c1));
}

TEST_F(TreeLayoutTest, TopLevelRowsWithoutChildrenHaveNoExpandColumn)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    Node* const a = Add(L"A", TVI_ROOT);
    Add(L"B", TVI_ROOT);
    Show(300, 10);
    // Just the margin of 2 is left when no top-level row has children.
    EXPECT_EQ(m_tree.GetItemHeadRect(a, true), CRect(0, 24, 2, 44));
    Node* const a1 = Add(L"A1", a);
    Node* const a11 = Add(L"A11", a1);
    m_model.SetExpanded(a, true);
    m_model.SetExpanded(a1, true);
    // Each level adds 15 to the margin: 17, 32 and 47. A11 has no children itself but still keeps
    // the button's place.
    EXPECT_EQ(m_tree.GetItemHeadRect(a, true).Width(), 17);
    EXPECT_EQ(m_tree.GetItemHeadRect(a1, true).Width(), 32);
    EXPECT_EQ(m_tree.GetItemHeadRect(a11, true).Width(), 47);
}

// The item area of a 400-pixel wide view with no vertical bar.
TEST_F(TreeLayoutTest, ColumnsShareTheWidth)
{
    // A width of -1 leaves the column to its share, and a share of -1 marks a column with a width
    // of its own.
    struct Column {
        int width, share;
    };
    struct Case {
        const char* name;
        int width;
        std::vector<Column> columns;
        std::vector<int> expected;
    };
    // Shares divide what the fixed widths leave: 1 and 3 of 400 give 100 and 300. Three equal
    // shares of 100 give 33 each, and the odd pixel goes to the first. A share of 1 in 21 would
    // give 19 of 400, so it is raised to 30 and the other column pays for it. In the last case 99
    // pixels are spare: the first column gets 50 and the second 49.
    const Case cases[] = {
        {"shares 1 and 3", 400, {{-1, 1}, {-1, 3}}, {100, 300}},
        {"the leftover pixel to the first", 100, {{-1, 1}, {-1, 1}, {-1, 1}}, {34, 33, 33}},
        {"at least 30 pixels", 400, {{-1, 1}, {-1, 20}}, {30, 380}},
        {"a fixed width first", 400, {{100, -1}, {-1, 1}}, {100, 300}},
        {"no shares: every column grows", 200, {{50, -1}, {51, -1}}, {100, 100}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // The model outlives the window, so the columns of the case before have to go.
        m_model.RemoveAllColumns();
        for (const Column& column : t.columns)
            m_model.AddColumn(1, L"Column", 0, column.width, column.share);
        Show(t.width, 10);
        EXPECT_EQ(Widths(), t.expected);
        EXPECT_EQ(m_tree.GetColumnsWidth(), std::accumulate(t.expected.begin(), t.expected.end(), 0));
        m_tree.DestroyWindow();
    }
}

TEST_F(TreeLayoutTest, AHiddenColumnGivesItsWidthToTheOthers)
{
    m_model.AddColumn(1, L"A", 0, -1, 1);
    m_model.AddColumn(1, L"B", 0, -1, 1);
    Show(400, 10);
    m_tree.HideColumn(1, true);
    // Shown together they would have 200 each; the hidden one stays in the count with no width.
    EXPECT_EQ(Widths(), (std::vector<int>{400, 0}));
}

TEST_F(TreeLayoutTest, RowsBeyondTheViewTakeTheVerticalBarAndThenTheHorizontal)
{
    struct Case {
        int rows;
        bool vertical, horizontal;
    };
    for (const Case& t : {Case{10, false, false}, Case{12, false, false}, Case{13, true, true}}) {
        SCOPED_TRACE(t.rows);
        m_model.DeleteAll();
        m_model.RemoveAllColumns();
        // 290 pixels fit in 300 as long as there is no vertical bar. The thirteenth row brings
        // that bar, which takes more than the spare 10 pixels, and so the horizontal bar follows.
        m_model.AddColumn(1, L"Wide", 0, 290, -1);
        AddRows(t.rows);
        Show(300, 12);
        EXPECT_EQ(m_tree.HasVerticalScrollBar(), t.vertical);
        const SCROLLINFO vertical = ScrollInfo(SB_VERT);
        const SCROLLINFO horizontal = ScrollInfo(SB_HORZ);
        EXPECT_EQ(horizontal.nMax > horizontal.nMin, t.horizontal);
        if (t.vertical) {
            // The range runs over row indexes: 13 rows end at 12.
            EXPECT_EQ(vertical.nMax, t.rows - 1);
            // A page as large as the range would leave nothing to scroll.
            EXPECT_LT(static_cast<int>(vertical.nPage), t.rows);
        }
        m_tree.DestroyWindow();
    }
}

TEST_F(TreeLayoutTest, HorizontalScrollingStaysInTheRange)
{
    m_model.AddColumn(1, L"Wide", 0, 500, -1);
    AddRows(3);
    Show(300, 10);
    // Returns the position the bar shows after the message, so each check covers both the move and
    // its limit.
    const auto scroll = [this](int code, int position) {
        m_tree.SendMessage(WM_HSCROLL, MAKEWPARAM(code, position), 0);
        return ScrollInfo(SB_HORZ).nPos;
    };
    EXPECT_EQ(scroll(SB_THUMBPOSITION, 4), 4);
    // The offset is the negative of the scroll position.
    EXPECT_EQ(m_tree.GetHorzOffset(), -4);
    // Position 4 is less than one line step away from the left edge, so the step stops at 0.
    EXPECT_EQ(scroll(SB_LINELEFT, 0), 0);
    // The end is read back rather than written as a number; the two moves beyond it must stay
    // there.
    const int last = scroll(SB_RIGHT, 0);
    EXPECT_GT(last, 0);
    EXPECT_EQ(scroll(SB_LINERIGHT, 0), last);
    EXPECT_EQ(scroll(SB_THUMBTRACK, 10000), last);
    // A page is the view's width of 300; the maximum covers an end that lies closer than that.
    EXPECT_EQ(scroll(SB_PAGELEFT, 0), std::max(last - 300, 0));
    EXPECT_EQ(scroll(SB_LEFT, 0), 0);
    // The columns move with the offset.
    scroll(SB_THUMBPOSITION, 40);
    EXPECT_EQ(m_tree.GetColumnsExtent(0, 0).left, -40);
}

// Twenty rows in a view of ten: the last top row is row 10.
TEST_F(TreeLayoutTest, OneStepBeforeTheEndALineReachesTheLastTopRowAndNoFurther)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    AddRows(20);
    Show(300, 10);
    // Returns the top item after the message; the bar's position is checked apart, as the two
    // could differ.
    const auto scroll = [this](int code, int position) {
        m_tree.SendMessage(WM_VSCROLL, MAKEWPARAM(code, position), 0);
        return m_tree.GetFirstVisibleItem();
    };
    EXPECT_EQ(scroll(SB_THUMBPOSITION, 9), m_rows[9]);
    EXPECT_EQ(ScrollInfo(SB_VERT).nPos, 9);
    // From row 9 the view holds rows 9 to 18, so the last row is still one step away.
    EXPECT_TRUE(m_tree.IsItemInView(m_rows[18]));
    EXPECT_FALSE(m_tree.IsItemInView(m_rows[19]));
    EXPECT_EQ(scroll(SB_LINEDOWN, 0), m_rows[10]);
    EXPECT_EQ(ScrollInfo(SB_VERT).nPos, 10);
    EXPECT_TRUE(m_tree.IsItemInView(m_rows[19]));
    EXPECT_EQ(scroll(SB_LINEDOWN, 0), m_rows[10]) << "at the end";
    EXPECT_EQ(scroll(SB_THUMBPOSITION, 9), m_rows[9]);
    // A full page from row 9 would pass the end, so it stops at row 10.
    EXPECT_EQ(scroll(SB_PAGEDOWN, 0), m_rows[10]) << "a page from one step before the end";
    m_tree.SetFirstVisibleItem(m_rows[9]);
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), m_rows[9]) << "kept: the view stays filled";
    EXPECT_EQ(ScrollInfo(SB_VERT).nPos, 9);
}

// A view of 12 rows over 20 top-level rows, row 10 expanded at the bottom.
TEST_F(TreeLayoutTest, AnExpandedRowBringsItsLastChildIntoView)
{
    struct Case {
        const char* name;
        int children;
        int top;  // display index
    };
    // With 3 children the last has display index 13 and needs top row 2 in a view of 12. With 15
    // it has index 25 and would need top row 14, which would push the opened row out, so the view
    // stops at row 10.
    const Case cases[] = {
        {"the last child comes up", 3, 2},
        {"the row itself stays at the top", 15, 10},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        m_model.DeleteAll();
        m_rows.clear();
        // DeleteAll removes the rows but not the columns, so the column is added for the first
        // case alone.
        if (m_model.GetColumnCount() == 0)
            m_model.AddColumn(1, L"Name", 0, -1, 100);
        AddRows(20);
        Node* last = nullptr;
        for (int i = 0; i < t.children; ++i)
            last = Add(L"Child", m_rows[10]);
        Show(300, 12);
        m_model.SetExpanded(m_rows[10], true);
        Layout();
        m_tree.EnsureExpandedVisible(m_rows[10]);
        EXPECT_EQ(m_tree.GetDisplayIndex(m_tree.GetFirstVisibleItem(), nullptr), t.top);
        // The row itself takes one of the 12 lines, which leaves room for at most 11 children.
        EXPECT_EQ(m_tree.IsItemInView(last), t.children < 12);
        EXPECT_TRUE(m_tree.IsItemInView(m_rows[10]));
        EXPECT_EQ(ScrollInfo(SB_VERT).nPos, t.top);
        m_tree.DestroyWindow();
    }
}

// The top item follows the scroll position across collapsed and expanded subtrees, and back.
TEST_F(TreeLayoutTest, TheTopItemAndTheScrollPositionFollowEachOther)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    AddRows(30);
    for (int i = 0; i < 5; ++i)
        Add(L"Child", m_rows[3]);
    m_model.SetExpanded(m_rows[3], true);
    // The inner Add runs first and makes the parent. Both it and row 20 stay closed, so neither
    // new row counts in the positions below.
    Node* const deep = Add(L"Deep", Add(L"Collapsed", m_rows[20]));
    Show(300, 10);
    m_tree.SetFirstVisibleItem(m_rows[6]);
    // Row 6 comes after the five open children of row 3: 6 + 5.
    EXPECT_EQ(ScrollInfo(SB_VERT).nPos, 11);
    m_tree.SetFirstVisibleItem(m_rows[29]);  // the view stays filled
    // 35 rows are displayed, so the last top position is 25, and that is row 20, again five
    // further down.
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), m_rows[20]);

    // Deep lies under two closed rows, and both must open before it can be displayed.
    m_tree.EnsureVisible(deep, false);
    EXPECT_TRUE(CCtrlTree::IsItemDisplayed(deep));
    EXPECT_TRUE(m_tree.IsItemInView(deep));
    EXPECT_EQ(ScrollInfo(SB_VERT).nPos, m_tree.GetDisplayIndex(m_tree.GetFirstVisibleItem(), nullptr));
}

}  // namespace

// Rows lie by their display index below the top row, whichever subtrees lie between: a hidden row
// with shown children, a hidden collapsed one, collapsed and expanded subtrees, rows a level deeper.
// Rows above the top one, and rows not displayed, lie below the area. A view of one row lets every
// row be the top one.
TEST_F(TreeLayoutTest, RowsLieByTheirDisplayIndexBelowTheTopRow)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    AddRows(6);
    Node* const hiddenParent = m_rows[1];
    Add(L"Shown below a hidden row", hiddenParent);
    Add(L"Its sibling", hiddenParent);
    m_model.SetExpanded(hiddenParent, true);
    // Hiding a row does not hide its children as long as it is expanded.
    m_model.SetHidden(hiddenParent, true);
    m_model.SetHidden(Add(L"Hidden", m_rows[2]), true);
    Node* const collapsed = Add(L"Collapsed", m_rows[2]);
    Node* const notShown = Add(L"Not shown", collapsed);
    Node* const deeper = Add(L"Deeper", Add(L"Open", m_rows[2]));
    m_model.SetExpanded(m_rows[2], true);
    m_model.SetExpanded(deeper->GetParent(), true);
    for (int i = 0; i < 3; ++i)
        Add(L"Child", m_rows[4]);
    m_model.SetExpanded(m_rows[4], true);
    Show(300, 1);

    std::vector<HTREEITEM> displayed;
    for (HTREEITEM item = m_tree.GetFirstDisplayedItem(); item != nullptr;
         item = CCtrlTree::GetNextDisplayedItem(item, true))
        displayed.push_back(item);
    // Row 0, the two children of the hidden row, row 2 with Collapsed, Open and Deeper, row 3, row
    // 4 with its three children, and row 5.
    ASSERT_EQ(displayed.size(), 13u);
    const int areaTop = m_tree.GetItemsRect().top;
    const int areaBottom = m_tree.GetItemsRect().bottom;
    for (int top = 0; top < static_cast<int>(displayed.size()); ++top) {
        m_tree.SetTopItemFilled(displayed[top]);
        // Stops at once, since with a wrong top row all the positions below would fail too.
        ASSERT_EQ(m_tree.GetFirstVisibleItem(), displayed[top]);
        for (int row = 0; row < static_cast<int>(displayed.size()); ++row) {
            SCOPED_TRACE(testing::Message() << "top " << top << ", row " << row);
            const int y = m_tree.GetRowRect(displayed[row], false, -1, false, 0).top;
            // Rows past the bottom of the view keep their true distance: with top 2, row 5 lies 60
            // pixels below the top of the area. Rows above the top one are not given negative
            // places but put at the bottom edge.
            EXPECT_EQ(y, row >= top ? areaTop + (row - top) * kTreeRowHeight : areaBottom);
        }
        EXPECT_EQ(m_tree.GetRowRect(notShown, false, -1, false, 0).top, areaBottom);
        EXPECT_EQ(m_tree.GetRowRect(hiddenParent, false, -1, false, 0).top, areaBottom);
    }
}

// A top row that a merged row above covers is drawn from that row, which lies above the area.
TEST_F(TreeLayoutTest, ATopRowCoveredByAMergedRowStartsAtItsHead)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    AddRows(20);
    // The head holds the number of rows it covers; a covered row holds its distance back to the
    // head as a negative number.
    m_rows[3]->GetItem().SetMergedRows(2);
    m_rows[4]->GetItem().SetMergedRows(-1);
    m_rows[5]->GetItem().SetMergedRows(-2);
    Show(300, 10);
    m_tree.SetTopItemFilled(m_rows[5]);
    const int areaTop = m_tree.GetItemsRect().top;
    const CRect head = m_tree.GetRowRect(m_rows[3], false, -1, false, 2);
    // The head spans three rows, 60 pixels, and just the last 20 of them lie inside the area.
    EXPECT_EQ(head.top, areaTop - 2 * kTreeRowHeight) << head.bottom;
    EXPECT_EQ(head.bottom, areaTop + kTreeRowHeight);
    EXPECT_EQ(m_tree.GetRowRect(m_rows[6], false, -1, false, 0).top, areaTop + kTreeRowHeight);
    // Row 2 is above the top as well, but covers nothing in view, so it is treated as not shown.
    EXPECT_GE(m_tree.GetRowRect(m_rows[2], false, -1, false, 0).top, m_tree.GetItemsRect().bottom);
}

// A row that grows with its text takes empty rows below it, as many as its wrapped text needs in its
// column, and gives them back as the column widens; the second pass of the layout counts them.
TEST_F(TreeLayoutTest, ARowGrowingWithItsTextMergesTheRowsItNeeds)
{
    m_model.AddColumn(1, L"Name", 0, -1, 1);
    Node* const grows = Add(L"A text long enough to wrap over several lines in a narrow column", TVI_ROOT);
    grows->GetItem().SetAutoSpan(true);
    Node* const after = Add(L"After", TVI_ROOT);
    // Set before Show, so that the layout run there finds the merging still to be done.
    m_tree.m_bMergePending = true;
    Show(120, 4);
    const int merged = grows->GetItem().GetMergedRows();
    // The exact number depends on the font, so the checks below are all written in terms of it.
    EXPECT_GE(merged, 2);
    int covered = 0;
    // The rows between the two were put in by the layout. They must be empty and count -1, -2 and
    // so on away from the row that grows.
    for (const Node* node = grows->GetNext(); node != after; node = node->GetNext()) {
        ++covered;
        EXPECT_EQ(node->GetItem().GetMergedRows(), -covered);
        EXPECT_TRUE(node->GetItem().GetText().IsEmpty());
    }
    EXPECT_EQ(covered, merged);
    // The row itself and its covered rows lie above this one: with 3 merged rows it starts at 24 +
    // 4 * 20 = 104.
    EXPECT_EQ(m_tree.GetRowRect(after, false, -1, false, 0).top, kHeaderHeight + (merged + 1) * kTreeRowHeight);
    // The rows added in the first pass give the scroll bar its range in the second.
    EXPECT_TRUE(m_tree.HasVerticalScrollBar());
    // The model now has merged + 2 rows, so the last index is merged + 1.
    EXPECT_EQ(ScrollInfo(SB_VERT).nMax, merged + 1);

    // Resizing alone has to run the layout again: at 800 pixels the text fits on one line and the
    // added rows are removed.
    m_tree.MoveWindow(0, 0, 800, kHeaderHeight + 4 * kTreeRowHeight);
    EXPECT_EQ(grows->GetItem().GetMergedRows(), 0);
    EXPECT_EQ(grows->GetNext(), after);
    EXPECT_FALSE(m_tree.HasVerticalScrollBar());
}

// The three UI sizes: boxes of 15, 17 and 19 pixels beside buttons of 13, 15 and 17, for a row one
// level down under a parent with children, in both directions.
TEST_F(TreeLayoutTest, CheckBoxesAndButtonsOfEverySize)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    Node* const parent = Add(L"Parent", TVI_ROOT);
    Node* const child = Add(L"Child", parent);
    Add(L"Grandchild", child);
    child->GetItem().SetStyle(2);
    m_model.SetExpanded(parent, true);
    Show(300, 10);
    for (const int box : {15, 17, 19}) {
        const ScopedValue<CSize> boxSize(UiCheckBoxSize, CSize(box, box));
        const ScopedValue<CSize> buttonSize(UiSmallCheckSize, CSize(box - 2, box - 2));
        // One level is the button, two pixels smaller than the box, plus a gap of 2.
        const int step = box - 2 + 2;
        for (const bool rightToLeft : {false, true}) {
            SCOPED_TRACE(testing::Message() << box << (rightToLeft ? " right to left" : ""));
            const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
            const int top = kHeaderHeight + kTreeRowHeight;
            // For a box of 17 the step is 17: the box runs from 35 to 52 and, with (20 - 17) / 2 =
            // 1, from 45 to 62. The button runs from 19 to 34 and starts one pixel lower, at 46.
            // The full head is 2 * 17 + 2 + 17 = 53 wide.
            const CRect check(step + 1 + step, top + (kTreeRowHeight - box) / 2, step + 1 + step + box,
                top + (kTreeRowHeight - box) / 2 + box);
            const CRect button(step + 2, top + (kTreeRowHeight - box) / 2 + 1, step + 2 + box - 2,
                top + (kTreeRowHeight - box) / 2 + 1 + box - 2);
            EXPECT_EQ(m_tree.GetCheckBoxRect(child), Mirrored(check, 300, rightToLeft));
            EXPECT_EQ(m_tree.GetExpandButtonRect(child), Mirrored(button, 300, rightToLeft));
            EXPECT_EQ(m_tree.GetItemHeadRect(child, true).Width(), 2 * step + 2 + box);
        }
    }
}

// Shares make a cell's text, with the head in column 0, the share of the width it asks; a later
// column asks at most 650; fixed widths add up; rows that grow with their text or are merged, and
// editable path cells, ask only fixed widths. The widest row counts hidden and collapsed ones too.
TEST_F(TreeLayoutTest, AnItemNeedsTheWidthItsSharedTextsAndFixedColumnsAsk)
{
    m_model.AddColumn(1, L"Name", 0, -1, 50);
    m_model.AddColumn(2, L"Fixed", 0, 80, -1);
    m_model.AddColumn(3, L"Note", 0, -1, 10);
    const auto row = [&](const wchar_t* name, const wchar_t* note) {
        Node* const node = Add(name, TVI_ROOT);
        // Cell 2 is the Note column; the fixed column between keeps no text.
        node->GetItem().SetCellText(2, note);
        return node;
    };
    Node* const plain = row(L"Name", L"ab");
    Node* const longNote = row(L"Name", L"A note long enough to ask for more than the most");
    Node* const grows = row(L"Name", L"ab");
    grows->GetItem().SetAutoSpan(true);
    Node* const path = row(L"C:\\Schools\\North", L"");
    path->GetItem().SetCellEditKind(true, 9, 0);
    Node* const parent = row(L"Parent", L"");
    Node* const hidden = Add(L"A hidden child with a name wider than any other row's", parent);
    m_model.SetHidden(hidden, true);
    Show(300, 10);
    // Measured in the control's own cell font, so the expected widths hold whatever font is in
    // use.
    const CGrfxFontDesc& font = m_tree.GetCellFont(0)->desc;
    const auto text = [&](const wchar_t* s) {
        return static_cast<int>(MeasureTextInFont(font.size, font.face, s, -1, false).cx);
    };
    const int head = m_tree.GetItemHeadRect(plain, true).Width();
    // A column with a share of 50 gets half the width, so its text, a padding of 6 and the head
    // need twice their size in all.
    const int name = (text(L"Name") + 6 + head) * 100 / 50;

    // The widest demand of the shared columns counts, not their sum, and the fixed 80 is added to
    // it. A note 14 pixels wide would ask (14 + 6) * 10 = 200.
    EXPECT_EQ(m_tree.GetItemWidth(plain), std::max(name, (text(L"ab") + 6) * 100 / 10) + 80);
    EXPECT_EQ(m_tree.GetItemWidth(longNote), std::max(name, 650) + 80);
    EXPECT_EQ(m_tree.GetItemWidth(grows), 80);
    // The path in column 0 asks nothing, but the Note column still counts with its padding.
    EXPECT_EQ(m_tree.GetItemWidth(path), (text(L"") + 6) * 100 / 10 + 80);
    EXPECT_EQ(m_tree.GetItemWidth(nullptr), 0);
    EXPECT_EQ(m_tree.GetMaxItemWidth(), m_tree.GetItemWidth(hidden));
    // Makes sure the hidden row's name is wide enough to exceed even the capped note.
    EXPECT_GT(m_tree.GetItemWidth(hidden), m_tree.GetItemWidth(longNote));
}

// A view of 4 rows: P's children fill it, then the last of them and Q share it.
TEST_F(TreeLayoutTest, WhatTheRowsInViewShow)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    Node* const p = Add(L"P", TVI_ROOT);
    std::vector<Node*> children;
    for (int i = 0; i < 6; ++i)
        children.push_back(Add(L"Child", p));
    Node* const q = Add(L"Q", TVI_ROOT);
    m_model.SetExpanded(p, true);
    Show(300, 4);
    m_tree.SetFirstVisibleItem(children[0]);
    EXPECT_EQ(m_tree.GetSingleExpandedParentInView(), p);
    m_tree.SetFirstVisibleItem(children[4]);  // Child, Child, Q: two parents
    // Eight rows in a view of four allow top index 4 at most, which is children[3]; the item asked
    // for has index 5.
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), children[3]);
    EXPECT_EQ(m_tree.GetSingleExpandedParentInView(), nullptr);

    m_tree.SelectItem(children[5], CCtrlTree::kSelectAdd, true, false, false, false);
    EXPECT_EQ(m_tree.GetFirstVisibleSelectedItem(), children[5]);
    // The selection rectangle leaves out the head and is given in screen coordinates.
    CRect expected = m_tree.GetRowRect(children[5], true, -1, false, 0);
    m_tree.ClientToScreen(&expected);
    EXPECT_EQ(m_tree.GetSelectionScreenRect(), expected);
    m_tree.SelectItem(q, CCtrlTree::kSelectAdd, true, false, false, false);
    EXPECT_EQ(m_tree.GetFirstVisibleSelectedItem(), nullptr);  // Q is no sibling of the top row
    CRect window;
    m_tree.GetWindowRect(&window);
    // With no item found, the whole window stands in for the selection.
    EXPECT_EQ(m_tree.GetSelectionScreenRect(), window);
}

// A changed item repaints its row when the painting reaches it, the merged row over the top row
// included, and nothing when it lies above, below or inside a collapsed row.
TEST_F(TreeLayoutTest, AChangedItemRepaintsOnlyARowInView)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    AddRows(200);
    Node* const inCollapsed = Add(L"Not shown", m_rows[52]);
    m_rows[49]->GetItem().SetMergedRows(1);
    m_rows[50]->GetItem().SetMergedRows(-1);
    Show(300, 10);
    m_tree.SetTopItemFilled(m_rows[50]);
    const HWND window = m_tree.GetSafeHwnd();
    const auto repainted = [&](HTREEITEM item) {
        ::ValidateRect(window, nullptr);
        // Validating first clears older updates, so the update rectangle read next comes from this
        // call alone.
        m_tree.InvalidateItem(item);
        CRect update;
        ::GetUpdateRect(window, &update, FALSE);
        return update;
    };
    const auto inClient = [&](CRect row) {
        CRect client;
        m_tree.GetClientRect(&client);
        // Windows clips the update area to the client area, so the expected row is cut in the same
        // way.
        row.IntersectRect(row, client);
        return row;
    };
    // Rows 50 to 59 are in view. Two cases lie above, two below, and the last under row 52, which
    // is in view but closed.
    Node* const outside[] = {m_rows[10], m_rows[48], m_rows[61], m_rows[199], inCollapsed};
    for (size_t i = 0; i < std::size(outside); ++i)
        EXPECT_TRUE(repainted(outside[i]).IsRectEmpty()) << "case " << i;
    EXPECT_EQ(repainted(m_rows[55]), inClient(m_tree.GetRowRect(m_rows[55], false, -1, false, 0)));
    // The last row in view is the tenth, 9 * 20 pixels below the first.
    EXPECT_EQ(repainted(m_rows[59]).top, m_tree.GetItemsRect().top + 9 * kTreeRowHeight);
    // The merged row reaches from one row above the area to the end of row 50, from 4 to 44. The
    // part behind the header stays in the result, because the cut is made at the client area and
    // not at the item area.
    EXPECT_EQ(repainted(m_rows[49]), inClient(m_tree.GetRowRect(m_rows[49], false, -1, false, 1)));
}
