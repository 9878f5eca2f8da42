/*
 * Paints grids and reads single pixels back at points worked out from the cell sizes. The window
 * tests style a few cells in SetUp, change a parameter, and let Painted redraw the view and
 * capture its host; the mirrored fixture runs the same points through a mapping. The windowless
 * tests call OnGridDraw on a memory context, which needs a bitmap selected before the drawing and
 * the earlier one put back before that bitmap is destroyed. Beside the pixels, the tests cover
 * fonts kept per style, bitmaps registered by name and how often a paint asks for sizes.
 */
#include "platform/gdi/pixels/PixelImage.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/SystemColors.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "tests/platform/grid/GridViewFixture.h"
#include "tests/platform/grid/TwentyByTenGrid.h"
#include "platform/mfc/DC.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace {

// The view as a program makes one, by the public constructor of a class of its own.
class PaintedGridView : public CGXGridView {
public:
    PaintedGridView() = default;
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kHeader = RGB(192, 192, 192);
constexpr COLORREF kHeaderLine = RGB(128, 128, 128);
// A colour that no cell or header here uses, so a pixel of the area beyond cannot be taken for one
// of the grid's own.
constexpr COLORREF kBeyond = RGB(0, 96, 160);

// The area beyond the cells lies from x 256 and y 80. Cell (2, 2) is red, (2, 3)
// hollow, (1, 2) has a solid blue right border, (1, 3) a dotted green bottom border; (3, 1) is the
// current cell.
class GridDrawingTest : public GridViewFixture<PaintedGridView> {
protected:
    void SetUp() override
    {
        // A fatal failure in the base only returns from the base, so the wrapper is what stops
        // this SetUp before it uses a view that was not made.
        ASSERT_NO_FATAL_FAILURE(GridViewFixture::SetUp());
        m_view->GetProperties().SetColor(kGridColourBackground, kBeyond);
        CGXStyle red;
        red.m_interior = CGXInterior{kRed};
        ASSERT_TRUE(m_view->SetStyleRange(CGXRange(2, 2), red));
        CGXStyle hollow;
        // The same red as its neighbour but marked hollow, so any red found in (2, 3) would mean
        // that the flag was ignored.
        hollow.m_interior = CGXInterior{kRed, true};
        ASSERT_TRUE(m_view->SetStyleRange(CGXRange(2, 3), hollow));
        CGXStyle right;
        right.m_borders[kGridBorderRight] = CGXPen{PS_SOLID, kBlue};
        ASSERT_TRUE(m_view->SetStyleRange(CGXRange(1, 2), right));
        CGXStyle dotted;
        dotted.m_borders[kGridBorderBottom] = CGXPen{kGridPenDotted, kGreen};
        ASSERT_TRUE(m_view->SetStyleRange(CGXRange(1, 3), dotted));
        ASSERT_TRUE(m_view->SetValueRange(CGXRange(3, 2), CString(L"Wg")));
        ASSERT_TRUE(m_view->SetCurrentCell(3, 1));
    }
    PixelImage Painted()
    {
        // Invalidates and paints at once, so the capture shows the parameters as they stand now
        // and no paint is left pending.
        m_view->RedrawWindow();
        return PixelsOf(m_host);
    }
};

// The pixels at the points of the grid's coordinates, through the mapping into the window's.
void ExpectCellsHeadersBordersAndTheAreaBeyond(const PixelImage& pixels, int (*x)(int))
{
    struct Case {
        int x;
        int y;
        COLORREF colour;
        const char* what;
    };
    // Columns are 64 wide and rows 20 high, headers included: cell (2, 2) covers x 128 to 191 and
    // y 40 to 59. A border takes the cell's last pixel, hence x 191 for the right one of (1, 2)
    // and y 39 for the bottom one of (1, 3). The dots fall on every second pixel from the cell's
    // left edge at 192.
    const Case cases[] = {
        {70, 5, kHeader, "column header"},
        {5, 25, kHeader, "row header"},
        {127, 5, kHeaderLine, "header's right line"},
        {70, 19, kHeaderLine, "header's bottom line"},
        {70, 25, kWhite, "standard interior"},
        {135, 45, kRed, "interior colour"},
        {200, 45, GetSysColor(COLOR_WINDOW), "hollow interior"},
        {191, 25, kBlue, "solid right border"},
        {190, 25, kWhite, "inside the border"},
        {192, 39, kGreen, "dotted bottom border"},
        {193, 39, kWhite, "dotted border's gap"},
        {194, 39, kGreen, "dotted border's next dot"},
        {280, 50, kBeyond, "beyond the last column"},
        {100, 90, kBeyond, "below the last row"},
        {64, 60, kWhite, "current cell without the focus"},
    };
    for (const Case& expected : cases)
        EXPECT_EQ(pixels.At(x(expected.x), expected.y), PixelOf(expected.colour)) << expected.what;
    int inked = 0;
    // Scans cell (3, 2) one pixel inside its edges, so that lines around the cell do not count as
    // text. The glyphs depend on the font, so the check asks for some ink and not for an amount.
    for (int y = 61; y < 79; ++y)
        for (int at = 129; at < 191; ++at)
            inked += pixels.At(x(at), y) != PixelOf(kWhite) ? 1 : 0;
    EXPECT_GT(inked, 0) << "the value's text";
}

TEST_F(GridDrawingTest, CellsHeadersBordersAndTheAreaBeyond)
{
    ExpectCellsHeadersBordersAndTheAreaBeyond(Painted(), [](int x) { return x; });
}

// Right to left the grid's coordinates run from the window's right edge.
class MirroredGridDrawingTest : public GridDrawingTest {
protected:
    // Set in the constructor because it must be in place before SetUp makes the host window.
    MirroredGridDrawingTest() { m_hostExStyle = WS_EX_LAYOUTRTL; }
};

TEST_F(MirroredGridDrawingTest, ThePixelsAreTheLeftToRightOnesFlipped)
{
    // Both paths must mirror alike: drawing straight to the window, and drawing to a bitmap that
    // is then copied to it.
    for (const bool offScreen : {false, true}) {
        SCOPED_TRACE(offScreen ? "off screen" : "direct");
        m_view->GetParam().m_bDrawOffScreen = offScreen;
        // The host is 300 pixels wide, so pixel 0 swaps with pixel 299; the blue border at 191 is
        // looked for at 108.
        ExpectCellsHeadersBordersAndTheAreaBeyond(Painted(), [](int x) { return 299 - x; });
    }
}

TEST_F(GridDrawingTest, TheCurrentCellFrameFollowsTheHideValue)
{
    struct Case {
        int hide;
        bool focus;
        COLORREF frame;
    };
    // The first two rows give each fixed value the focus state that speaks against it: a shown
    // frame without the focus, a hidden one with it. Only the last value may follow the focus.
    const Case cases[] = {
        {kGridShowCurrentCell, false, kBlack},
        {kGridHideCurrentCell, true, kWhite},
        {kGridHideCurrentCellWithoutFocus, false, kWhite},
        {kGridHideCurrentCellWithoutFocus, true, kBlack},
    };
    for (const Case& expected : cases) {
        m_view->GetParam().m_hideCurrentCell = expected.hide;
        // Set for each case, since the focus stays where the previous case left it; giving it to
        // the host takes it from the view.
        if (expected.focus)
            m_view->SetFocus();
        else
            ::SetFocus(m_host);
        const PixelImage pixels = Painted();
        // The frame is two pixels thick. Cell (3, 1) begins at (64, 60), so the first two diagonal
        // points lie in the frame and (66, 62) already lies in the white interior.
        EXPECT_EQ(pixels.At(64, 60), PixelOf(expected.frame)) << expected.hide << " " << expected.focus;
        EXPECT_EQ(pixels.At(65, 61), PixelOf(expected.frame)) << expected.hide << " " << expected.focus;
        EXPECT_EQ(pixels.At(66, 62), PixelOf(kWhite)) << expected.hide << " " << expected.focus;
    }
}

TEST_F(GridDrawingTest, TheOffScreenModeGivesTheSamePixels)
{
    // Makes the frame part of both pictures, though the view may lack the focus.
    m_view->GetParam().m_hideCurrentCell = kGridShowCurrentCell;
    const PixelImage direct = Painted();
    m_view->GetParam().m_bDrawOffScreen = true;
    const PixelImage offScreen = Painted();
    // The loops below take their bounds from the direct picture, so the sizes have to agree before
    // the other one is read.
    ASSERT_EQ(offScreen.Width(), direct.Width());
    ASSERT_EQ(offScreen.Height(), direct.Height());
    for (int y = 0; y < direct.Height(); ++y)
        for (int x = 0; x < direct.Width(); ++x)
            ASSERT_EQ(offScreen.At(x, y), direct.At(x, y)) << x << "," << y;
}

TEST_F(GridDrawingTest, TransparentAndLeftBackgroundsKeepWhatLiesThere)
{
    m_view->GetParam().m_bTransparentBackground = true;
    m_view->GetParam().m_bLeaveBackground = true;
    const PixelImage pixels = Painted();
    // The red of cell (2, 2) is not painted, so the window's colour shows through; the point at x
    // 280 checks the same for the area beyond the cells.
    EXPECT_EQ(pixels.At(135, 45), PixelOf(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(pixels.At(280, 50), PixelOf(GetSysColor(COLOR_WINDOW)));
    // Transparency drops the interiors only; a border is still drawn.
    EXPECT_EQ(pixels.At(191, 25), PixelOf(kBlue));
}

TEST_F(GridDrawingTest, APrintingContextGetsNoCurrentCellFrame)
{
    // With the frame asked for regardless of the focus, only the printing flag can be what keeps
    // it away.
    m_view->GetParam().m_hideCurrentCell = kGridShowCurrentCell;
    CClientDC screen(m_view);
    CDC printer;
    ASSERT_TRUE(printer.CreateCompatibleDC(&screen));
    CBitmap page;
    ASSERT_TRUE(page.CreateCompatibleBitmap(&screen, 300, 100));
    CBitmap* const before = printer.SelectObject(&page);
    // Marks the memory context as a printing one, so the test needs no printer.
    printer.m_bPrinting = TRUE;
    m_view->OnGridDraw(&printer);
    EXPECT_EQ(printer.GetPixel(64, 60), kWhite);
    EXPECT_EQ(printer.GetPixel(135, 45), kRed);
    // A bitmap must not be selected when it is deleted, and page is destroyed before printer.
    printer.SelectObject(before);
}

TEST_F(MirroredGridDrawingTest, AClickAtAMirroredPointSelectsTheCellShownThere)
{
    // Cell (2, 1) shows from x 172 to 236 of the screen, the host lying at the screen's origin;
    // left to right, column 3 would lie there.
    const POINT screen{300 - 1 - 70, 50};
    // Clears what making the window left in the queue, so that the click is handled on its own.
    DrainMessages();
    // The press has to reach the view itself and not the host around it.
    EXPECT_EQ(PostMouseInput(WM_LBUTTONDOWN, screen, MK_LBUTTON), m_view->m_hWnd);
    PostMouseInput(WM_LBUTTONUP, screen, 0);
    // The posted click takes effect only when the queue is worked off, so the current cell must
    // not be read earlier.
    DrainMessages();
    int row = -1;
    int col = -1;
    ASSERT_TRUE(m_view->GetCurrentCell(row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 1);
}

// Counts how often the drawing asks for a size, which a walk over the rows for every cell makes
// grow with the square of the rows that show.
class SizeCountingGrid : public CGXGridCore {
public:
    int GetRowHeight(int row) const override
    {
        ++asked;
        return CGXGridCore::GetRowHeight(row);
    }
    int GetColWidth(int col) const override
    {
        ++asked;
        return CGXGridCore::GetColWidth(col);
    }
    // Mutable because the size getters are const and still have to count.
    mutable int asked = 0;
};

TEST(GridDrawingSizesTest, APaintAsksForSizesInProportionToTheLinesThatShow)
{
    // Each call builds a new grid and returns the number of size queries of one paint at the given
    // height, the width staying the same.
    const auto askedToPaint = [](int height) {
        SizeCountingGrid grid;
        EXPECT_TRUE(grid.SetRowCount(500));
        EXPECT_TRUE(grid.SetColCount(20));
        grid.SetGridRect(CRect(0, 0, 1000, height));
        CDC dc;
        CBitmap bitmap;
        CClientDC screen(nullptr);
        EXPECT_TRUE(dc.CreateCompatibleDC(&screen));
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 1000, height));
        CBitmap* const before = dc.SelectObject(&bitmap);
        // Shaping the grid may ask for sizes as well; from here on only the paint counts.
        grid.asked = 0;
        grid.OnGridDraw(&dc);
        dc.SelectObject(before);
        return grid.asked;
    };
    // Four times the rows, four times the cells: a walk per cell asks about sixteen times as often.
    const int few = askedToPaint(200);
    const int many = askedToPaint(800);
    // Five leaves some room above the fourfold growth of a linear walk and stays far below
    // sixteen: 100 queries at height 200 allow fewer than 500 at 800.
    EXPECT_LT(many, 5 * few) << few << " then " << many;
}

}  // namespace


namespace {

// A memory context of 300 x 200 for a grid without a window.
class GridContextTest : public testing::Test {
protected:
    void SetUp() override
    {
        CClientDC screen(nullptr);
        ASSERT_TRUE(m_dc.CreateCompatibleDC(&screen));
        // Made to match the screen; a bitmap compatible with a new memory context would be
        // monochrome and lose the colours.
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&screen, 300, 200));
        m_before = m_dc.SelectObject(&m_bitmap);
    }
    // Runs before the members are destroyed, where the bitmap goes before the context and must no
    // longer be selected in it.
    void TearDown() override { m_dc.SelectObject(m_before); }

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_before = nullptr;
};

// A cell control that leaves the context as it drew.
class CarelessControlGrid : public CGXGridCore {
protected:
    void DrawCellValue(CDC* dc, int row, int col, const CRect& inner, const CGXStyle& style) override
    {
        CGXGridCore::DrawCellValue(dc, row, col, inner, style);
        // Neither this colour nor the transparent mode is what the test sets beforehand, so a leak
        // out of the drawing would be seen.
        dc->SetTextColor(RGB(1, 2, 3));
        dc->SetBkMode(TRANSPARENT);
    }
};

}  // namespace

TEST_F(GridContextTest, TheContextGetsBackWhatTheCellsLeft)
{
    CarelessControlGrid grid;
    ASSERT_NO_FATAL_FAILURE(ShapeTwentyByTen(grid));
    // Nine cells with text, so the control disturbs the context several times in one paint.
    ASSERT_TRUE(grid.SetValueRange(CGXRange(1, 1, 3, 3), CString(L"text")));
    m_dc.SetTextColor(kBlue);
    m_dc.SetBkMode(OPAQUE);
    grid.OnGridDraw(&m_dc);
    EXPECT_EQ(m_dc.GetTextColor(), kBlue);
    EXPECT_EQ(m_dc.GetBkMode(), OPAQUE);
}

TEST_F(GridContextTest, AStylesFontIsMadeOnceAtTheZoom)
{
    CGXGridCore grid;
    CGXStyle style;
    style.m_fontFace = CString(L"Sans");
    style.m_fontSize = 10;
    style.m_fontWeight = FW_BOLD;
    style.m_fontOrientation = 900;
    // Selects the style's font twice and returns the font object with its description. Comparing
    // the pointers of two calls tells whether the grid made the font anew.
    const auto selected = [&] {
        grid.SelectFontForStyle(&m_dc, style);
        // What the next selection gives back is the font the first one selected.
        CFont* const font = grid.SelectFontForStyle(&m_dc, style);
        LOGFONT description{};
        EXPECT_TRUE(font && font->GetLogFont(&description));
        return std::pair{font, description};
    };
    const auto [font, description] = selected();
    EXPECT_EQ(selected().first, font) << "the same font for the same style";
    EXPECT_EQ(std::wstring(description.lfFaceName), L"Sans");
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    // Escapement counts tenths of a degree, so 900 is a quarter turn anticlockwise.
    EXPECT_EQ(description.lfEscapement, 900);
    ASSERT_TRUE(grid.SetZoom(150));
    const auto [zoomed, larger] = selected();
    EXPECT_NE(zoomed, font);
    // A font height is negative when it means the character height, so the sizes are compared
    // without their sign.
    EXPECT_GT(std::abs(larger.lfHeight), std::abs(description.lfHeight));
}

TEST_F(GridContextTest, ATurnedFontDrawsItsTextAlongTheCellFromTheAlignedEnd)
{
    struct Case {
        int orientation;
        UINT alignment;
        bool turned;
        // Where the ink lies along the cell's height: -1 in its upper half, 1 in its lower one.
        int half;
    };
    // At 900 the text runs upwards, so its left end lies at the bottom of the cell; at 2700 it
    // runs downwards and starts at the top. Right alignment swaps the halves. The level text is
    // the counterpart for the shape check, and its 0 skips the check of the half.
    const Case cases[] = {
        {0, DT_LEFT, false, 0},
        {900, DT_LEFT, true, 1},
        {900, DT_RIGHT, true, -1},
        {2700, DT_LEFT, true, -1},
        {2700, DT_RIGHT, true, 1},
    };
    for (const Case& test : cases) {
        CGXGridCore grid;
        ASSERT_TRUE(grid.SetRowCount(1));
        ASSERT_TRUE(grid.SetColCount(1));
        // Much taller than wide, so that the short turned text can sit clearly in one half.
        ASSERT_TRUE(grid.SetRowHeight(1, 1, 150));
        ASSERT_TRUE(grid.SetColWidth(1, 1, 40));
        grid.SetGridRect(CRect(0, 0, 300, 200));
        CGXStyle style;
        style.m_value = CString(L"WWWWW");
        style.m_fontOrientation = test.orientation;
        style.m_horizontalAlignment = test.alignment;
        ASSERT_TRUE(grid.SetStyleRange(CGXRange(1, 1), style));
        // The bitmap still holds the previous case's text, so this drawing also has to paint over
        // it.
        grid.OnGridDraw(&m_dc);
        const CRect cell = grid.GetCellRect(1, 1);
        // Starts inside out, so the first inked pixel sets all four edges: one at (70, 30) gives
        // 70, 30, 71, 31. Without any ink the rectangle stays empty.
        CRect ink(cell.right, cell.bottom, cell.left, cell.top);
        // Leaves out the outermost pixels of the cell, where grid lines would count as ink.
        for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
            for (int x = cell.left + 1; x < cell.right - 1; ++x) {
                if (m_dc.GetPixel(x, y) != kWhite)
                    ink = CRect(std::min<int>(ink.left, x), std::min<int>(ink.top, y), std::max<int>(ink.right, x + 1),
                        std::max<int>(ink.bottom, y + 1));
            }
        }
        ASSERT_FALSE(ink.IsRectEmpty()) << test.orientation;
        EXPECT_EQ(ink.Height() > ink.Width(), test.turned)
            << test.orientation << " " << ink.Width() << " x " << ink.Height();
        if (test.half != 0) {
            // y grows downwards, so a larger centre means the lower half.
            EXPECT_EQ(ink.CenterPoint().y > cell.CenterPoint().y ? 1 : -1, test.half)
                << test.orientation << " " << test.alignment;
        }
    }
}

TEST_F(GridDrawingTest, AMarkLineShowsInItsKindsColourOverTheCellsUntilItGoes)
{
    constexpr COLORREF kTracking = RGB(200, 0, 200);
    constexpr COLORREF kDragging = RGB(0, 200, 200);
    m_view->GetProperties().SetColor(kGridColourTrackingLine, kTracking);
    m_view->GetProperties().SetColor(kGridColourDraggingLine, kDragging);
    // Leaves the whole window painted and valid, so the updates below can draw nothing but what
    // SetMarkLine invalidates.
    Painted();
    struct Case {
        GridMarkLine kind;
        bool vertical;
        int at;
        // A point on the line, and its colour once the line is set.
        int x;
        int y;
        COLORREF colour;
    };
    // The order matters: each case replaces the line of the one before. The last removes the line
    // at y 30, so the same point must be white again.
    const Case cases[] = {
        {GridMarkLine::tracking, true, 100, 100, 50, kTracking},
        {GridMarkLine::dragging, false, 30, 150, 30, kDragging},
        {GridMarkLine::none, false, 30, 150, 30, kWhite},
    };
    for (const Case& test : cases) {
        m_view->SetMarkLine(test.kind, test.vertical, test.at);
        // Only what the change invalidated is painted.
        m_view->UpdateWindow();
        const PixelImage pixels = PixelsOf(m_host);
        EXPECT_EQ(pixels.At(test.x, test.y), PixelOf(test.colour)) << test.x << "," << test.y;
        // The point lies on the vertical line's x but below y 80, where the cells end, so the line
        // must not reach it.
        EXPECT_EQ(pixels.At(100, 90), PixelOf(kBeyond)) << "not beyond the cells";
    }
    // Nothing repainted this point on request, so replacing the line must have invalidated its old
    // place.
    EXPECT_EQ(PixelsOf(m_host).At(100, 50), PixelOf(kWhite)) << "the first line gone with the second";
}

TEST_F(GridContextTest, TheBitmapPoolGivesBackWhatANameRegistered)
{
    CGXGridCore grid;
    const auto bitmap = [this] {
        auto made = std::make_unique<CBitmap>();
        EXPECT_TRUE(made->CreateCompatibleBitmap(&m_dc, 4, 4));
        return made;
    };
    auto first = bitmap();
    // Kept before the move, which leaves the smart pointer empty.
    CBitmap* const registered = first.get();
    ASSERT_TRUE(grid.RegisterBitmap(CString(L"tick"), std::move(first)));
    EXPECT_EQ(grid.GetRegisteredBitmap(CString(L"tick")), registered);
    EXPECT_EQ(grid.GetRegisteredBitmap(CString(L"cross")), nullptr);

    auto second = bitmap();
    CBitmap* const replacing = second.get();
    // A name that is already registered is accepted and then stands for the new bitmap.
    ASSERT_TRUE(grid.RegisterBitmap(CString(L"tick"), std::move(second)));
    EXPECT_EQ(grid.GetRegisteredBitmap(CString(L"tick")), replacing);

    // Refused are an empty name, a bitmap object without a GDI bitmap and a null pointer; the
    // lookups after them show that the pool did not change.
    EXPECT_FALSE(grid.RegisterBitmap(CString(), bitmap()));
    EXPECT_FALSE(grid.RegisterBitmap(CString(L"empty"), std::make_unique<CBitmap>()));
    EXPECT_FALSE(grid.RegisterBitmap(CString(L"null"), nullptr));
    EXPECT_EQ(grid.GetRegisteredBitmap(CString(L"empty")), nullptr);
    EXPECT_EQ(grid.GetRegisteredBitmap(CString(L"tick")), replacing);
}
