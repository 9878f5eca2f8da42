/*
 * Draws through CDC and its window variants onto small canvases or a real window, then compares
 * pixels and the attributes read back. A CDC holds two handles, m_hDC to draw with and m_hAttribDC
 * to ask; a FrameworkCanvas has them equal, while the mapping test gives them different contexts
 * to see which one answers. The tests share no state, but those that lend a canvas's handle to a
 * CDC of their own have to take it back before that CDC is destroyed.
 */
#include "platform/mfc/DC.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kLightSide = RGB(250, 250, 0);
constexpr COLORREF kDarkSide = RGB(0, 0, 90);

// Paints its client area in one colour through CPaintDC.
class CPaintedWnd : public CWnd {
public:
    explicit CPaintedWnd(COLORREF colour)
        : m_colour(colour)
    {
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Painting is not passed on to CWnd, since CPaintDC already begins and ends it. Its
        // destructor ends the painting; without that pair the area would stay invalid and WM_PAINT
        // would come again and again.
        if (message != WM_PAINT)
            return CWnd::WindowProc(message, wParam, lParam);
        CPaintDC dc(this);
        dc.FillSolidRect(&dc.m_ps.rcPaint, m_colour);
        return 0;
    }

private:
    const COLORREF m_colour;
};

}  // namespace

TEST(DC, Draw3dRectPutsEachColourOnItsTwoSides)
{
    FrameworkCanvas canvas(7, 6);
    // Right and bottom are exclusive, so the frame covers columns 1 to 5 and rows 1 to 4. The
    // light colour has the top and left sides, the dark one the right and bottom, and the two
    // corners where they meet, top right and bottom left, are dark.
    const RECT rect{1, 1, 6, 5};
    canvas.dc.Draw3dRect(&rect, kLightSide, kDarkSide);
    EXPECT_EQ(canvas.Rows({{'L', kLightSide}, {'D', kDarkSide}}), (std::vector<std::string>{
                                                                    ".......",
                                                                    ".LLLLD.",
                                                                    ".L...D.",
                                                                    ".L...D.",
                                                                    ".DDDDD.",
                                                                    "......."}));
    EXPECT_EQ(canvas.dc.GetBkColor(), kDarkSide) << "filled last";
}

TEST(DC, FillSolidRectFillsInTheColourThatBecomesTheBackground)
{
    FrameworkCanvas canvas(5, 5);
    // The first two rectangles cover (4 - 1) * (3 - 1) = 6 pixels, whichever corner comes first.
    // The third is 0 wide and paints nothing, yet its colour still has to become the background.
    const struct {
        const char* rect;
        RECT given;
        int pixels;
    } cases[] = {
        {"a rectangle", {1, 1, 4, 3}, 6},
        {"one given the other way round", {4, 3, 1, 1}, 6},
        {"an empty one", {2, 2, 2, 4}, 0},
    };
    for (const auto& c : cases) {
        // The left edges 1, 4 and 2 give the red values 50, 200 and 100, so pixels left by an
        // earlier case are not counted again.
        const COLORREF colour = RGB(static_cast<BYTE>(c.given.left * 50), 1, 2);
        canvas.dc.FillSolidRect(&c.given, colour);
        EXPECT_EQ(canvas.Count(colour), c.pixels) << c.rect;
        EXPECT_EQ(canvas.dc.GetBkColor(), colour) << c.rect;
    }
    // This overload takes a width and a height instead of a right and bottom edge: 2 * 5 = 10
    // pixels.
    canvas.dc.FillSolidRect(0, 0, 2, 5, kLightSide);
    EXPECT_EQ(canvas.Count(kLightSide), 10) << "by width and height";
}

TEST(DC, FillSolidRectFillsLongRowsToTheirLastPixelAndNoFurther)
{
    // 15, 16 and 17 lie around a multiple of 16, where a fill that works in blocks would go wrong
    // at its end. The canvas is two pixels wider than the row, which leaves a free column on each
    // side: the fill has to run from x = 1 to x = width.
    for (const int width : {15, 16, 17, 33, 200}) {
        FrameworkCanvas canvas(width + 2, 3);
        canvas.dc.FillSolidRect(1, 1, width, 1, kDarkSide);
        EXPECT_EQ(canvas.Count(kDarkSide), width) << width;
        EXPECT_EQ(canvas.Where(kDarkSide).begin()->first, 1) << width;
        EXPECT_EQ(canvas.Where(kDarkSide).rbegin()->first, width) << width;
    }
}

TEST(DC, SelectObjectHandsBackTheObjectSelectedBefore)
{
    FrameworkCanvas canvas(4, 4);
    EXPECT_EQ(canvas.dc.m_hAttribDC, canvas.dc.m_hDC);
    EXPECT_FALSE(canvas.dc.IsPrinting());
    CPen pen(PS_SOLID, 1, kDarkSide);
    // A new context has the stock pen selected, so that is what the first selection hands back,
    // wrapped in an object.
    CPen* const stock = canvas.dc.SelectObject(&pen);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(canvas.dc.SelectObject(stock), &pen);
    CBrush brush(kLightSide);
    CBrush* const white = canvas.dc.SelectObject(&brush);
    EXPECT_EQ(white->m_hObject, GetStockObject(WHITE_BRUSH));
    // Selecting a stock brush also releases the local one, which must not be destroyed while the
    // context still uses it.
    EXPECT_EQ(canvas.dc.SelectStockObject(NULL_BRUSH), &brush);
    CGdiObject* const generic = &pen;
    // Through the base class the kind of object is known only at run time; the stock pen coming
    // back shows that the pen was replaced and not the brush.
    EXPECT_EQ(canvas.dc.SelectObject(generic)->m_hObject, GetStockObject(BLACK_PEN));
    canvas.dc.SelectObject(stock);
    // For a handle that belongs to an existing CDC the lookup gives that very object, not a
    // temporary one.
    EXPECT_EQ(CDC::FromHandle(canvas.Dc()), &canvas.dc);
}

TEST(DC, ATemporaryObjectOfAHandleReadsItsAttributesFromIt)
{
    MemoryCanvas canvas(20, 10);
    // Both attributes are set through the plain API before the object exists, so the object can
    // know them only by asking the handle.
    SetLayout(canvas.Dc(), LAYOUT_RTL);
    SetTextColor(canvas.Dc(), kDarkSide);
    CDC* const temporary = CDC::FromHandle(canvas.Dc());
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->GetLayout(), static_cast<DWORD>(LAYOUT_RTL));
    EXPECT_EQ(temporary->GetTextColor(), kDarkSide);
    EXPECT_GT(temporary->GetTextExtent(CString(L"Wide")).cx, 0);
    // Drops the temporary objects while the canvas is still alive; the pointer above must not be
    // used after this.
    CDC::DeleteTempMap();
}

TEST(DC, TheHalftoneBrushInvertsACheckerThatASecondDrawingRemoves)
{
    FrameworkCanvas canvas(8, 8);
    canvas.dc.FillSolidRect(0, 0, 8, 8, RGB(0x40, 0x80, 0xC0));
    CBrush* const halftone = CDC::GetHalftoneBrush();
    ASSERT_EQ(halftone, CDC::GetHalftoneBrush()) << "made once";
    CBrush* const previous = canvas.dc.SelectObject(halftone);
    // PATINVERT combines brush and target by exclusive or: white brush pixels turn 0x40, 0x80,
    // 0xC0 into 0xBF, 0x7F, 0x3F and black ones change nothing. Half of the 64 pixels are
    // inverted, and the same drawing once more restores them.
    canvas.dc.PatBlt(0, 0, 8, 8, PATINVERT);
    EXPECT_EQ(canvas.Count(RGB(0xBF, 0x7F, 0x3F)), 32) << "every second pixel inverted";
    EXPECT_NE(canvas.At(0, 0), canvas.At(1, 0));
    canvas.dc.PatBlt(0, 0, 8, 8, PATINVERT);
    EXPECT_EQ(canvas.Count(RGB(0x40, 0x80, 0xC0)), 64);
    // The halftone brush is shared by its callers, so it is taken out of the context and not
    // deleted.
    canvas.dc.SelectObject(previous);
}

TEST(DC, WindowContextsDrawIntoTheWindowForTheirLife)
{
    CPaintedWnd window(kLightSide);
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_VISIBLE | WS_BORDER, 10, 10, 30, 20, nullptr, nullptr));
    DrainMessages();
    const auto image = RenderWindow(window.m_hWnd);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(15, 10), PixelOf(kLightSide)) << "painted through CPaintDC";
    {
        // The block ends the life of both contexts before the surface is copied. With a border one
        // pixel wide, the client's (0, 0) is the window's (1, 1), so the two fills mark different
        // pixels and (2, 2) keeps the painted colour.
        CClientDC client(&window);
        client.FillSolidRect(0, 0, 1, 1, kDarkSide);
        CWindowDC whole(&window);
        whole.FillSolidRect(0, 0, 1, 1, kDarkSide);
    }
    const PixelImage drawn = BackEnd::Current().Surface(window.m_hWnd)->Copy(RECT{0, 0, 3, 3});
    EXPECT_EQ(drawn.At(0, 0), PixelOf(kDarkSide)) << "the window's corner, in its border";
    EXPECT_EQ(drawn.At(1, 1), PixelOf(kDarkSide)) << "the client area's corner";
    EXPECT_EQ(drawn.At(2, 2), PixelOf(kLightSide));
    window.DestroyWindow();
}

TEST(DC, TheMappingIsSetOnBothContextsAndConversionsAskTheAttributeContext)
{
    MemoryCanvas drawing(4, 4);
    MemoryCanvas attributes(4, 4);
    CDC dc;
    dc.m_hDC = drawing.Dc();
    dc.m_hAttribDC = attributes.Dc();
    // The setters return the previous value. The mode has to come first, because extents are
    // ignored in MM_TEXT.
    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    dc.SetWindowExt(600, 600);
    dc.SetViewportExt(96, -96);
    EXPECT_EQ(dc.SetViewportOrg(5, 200), (POINT{}));
    EXPECT_EQ(dc.OffsetViewportOrg(5, 0), (POINT{5, 200}));
    EXPECT_EQ(dc.GetViewportOrg(), (POINT{10, 200}));
    EXPECT_EQ(dc.GetWindowExt(), (SIZE{600, 600}));
    SIZE drawingExtent{};
    GetViewportExtEx(drawing.Dc(), &drawingExtent);
    EXPECT_EQ(drawingExtent, (SIZE{96, -96})) << "the drawing context follows";
    RECT rect{0, 0, 600, 300};
    // x: 600 * 96 / 600 + 10 = 106. y: 300 * -96 / 600 + 200 = 152, while 0 becomes 200. The
    // negative extent puts top below bottom, so the rectangle's edges are swapped into order
    // afterwards.
    dc.LPtoDP(&rect);
    EXPECT_EQ(rect, (RECT{10, 152, 106, 200})) << "ordered, y upward";
    dc.DPtoLP(&rect);
    EXPECT_EQ(rect, (RECT{0, 0, 600, 300}));
    // Only the attribute context loses its origin here. The drawing context would still turn the
    // point into (106, 200), so (96, 0) shows which one was asked.
    SetViewportOrgEx(attributes.Dc(), 0, 0, nullptr);
    POINT point{600, 0};
    dc.LPtoDP(&point);
    EXPECT_EQ(point, (POINT{96, 0})) << "the attribute context answers";
    EXPECT_EQ(dc.SetLayout(LAYOUT_RTL), 0u);
    EXPECT_EQ(GetLayout(drawing.Dc()), LAYOUT_RTL);
    EXPECT_EQ(GetLayout(attributes.Dc()), LAYOUT_RTL);
    EXPECT_EQ(GetMapMode(drawing.Dc()), MM_ANISOTROPIC);
    EXPECT_EQ(GetMapMode(attributes.Dc()), MM_ANISOTROPIC);
    dc.SetTextAlign(TA_RIGHT);
    EXPECT_EQ(GetTextAlign(drawing.Dc()), UINT{TA_RIGHT});
    EXPECT_EQ(dc.GetTextAlign(), UINT{TA_RIGHT}) << "the attribute context follows";
    // The canvases own these contexts; with the handles left in place, the destructor of CDC would
    // delete them.
    dc.m_hDC = nullptr;
    dc.m_hAttribDC = nullptr;
}

TEST(DC, ClipsAndRegionsGoToTheDrawingContext)
{
    MemoryCanvas canvas(8, 2);
    CDC dc;
    dc.Attach(canvas.Dc());
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 6, 2));
    EXPECT_EQ(dc.SelectClipRgn(&region), SIMPLEREGION);
    // Taking out column 1 and then keeping columns 0 to 4 of row 0 leaves the pixels 0, 2, 3 and
    // 4. The clip is a copy, so region itself stays whole and can be filled through it.
    const RECT excluded{1, 0, 2, 2};
    EXPECT_EQ(dc.ExcludeClipRect(&excluded), COMPLEXREGION);
    EXPECT_EQ(dc.IntersectClipRect(0, 0, 5, 1), COMPLEXREGION);
    CBrush brush(RGB(9, 9, 9));
    ASSERT_TRUE(dc.FillRgn(&region, &brush));
    EXPECT_EQ(canvas.Rows({{'#', RGB(9, 9, 9)}}), (std::vector<std::string>{"#.###...", "........"}));
    // A null region lifts the clip. The region is just two rows high, so a frame one pixel thick
    // covers it completely.
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
    ASSERT_TRUE(dc.FrameRgn(&region, &brush, 1, 1));
    EXPECT_EQ(canvas.Rows({{'#', RGB(9, 9, 9)}}), (std::vector<std::string>{"######..", "######.."}));
    dc.Detach();
}

TEST(DC, ACopiedRegionMovesAlone)
{
    CRgn original;
    ASSERT_TRUE(original.CreateRoundRectRgn(20, 10, 60, 40, 12, 10));
    CRgn triangle;
    const POINT corners[] = {{60, 20}, {70, 25}, {60, 30}};
    ASSERT_TRUE(triangle.CreatePolygonRgn(corners, 3, ALTERNATE));
    ASSERT_EQ(original.CombineRgn(&original, &triangle, RGN_OR), COMPLEXREGION);
    CRgn moved;
    // CopyRgn writes into an existing region, so an empty one is made first.
    ASSERT_TRUE(moved.CreateRectRgn(0, 0, 0, 0));
    ASSERT_EQ(moved.CopyRgn(&original), COMPLEXREGION);
    moved.OffsetRgn(-20, -10);
    RECT box{};
    original.GetRgnBox(&box);
    EXPECT_EQ(box, (RECT{20, 10, 69, 40})) << "the triangle's tip holds no pixel centre";
    moved.GetRgnBox(&box);
    EXPECT_EQ(box, (RECT{0, 0, 49, 30}));
    // (61, 25) lies in the triangle, right of the rounded rectangle; moved by (-20, -10) it
    // becomes (41, 15). The old point is beyond the moved box, whose right edge is 49.
    EXPECT_TRUE(moved.PtInRegion(41, 15));
    EXPECT_TRUE(original.PtInRegion(61, 25));
    EXPECT_FALSE(moved.PtInRegion(61, 25));
    EXPECT_NE(CRgn::FromHandle(moved), nullptr);
}
