/*
 * Records GDI and GDI+ drawing into in-memory enhanced metafiles, plays or enumerates them onto a
 * coloured canvas, and checks the pixels, the records and the answers to damaged input. A drawing
 * goes in as a callback, comes back as a metafile handle that the test must delete, and is then
 * played into a rectangle of the recorded size or twice that size. The main comparison runs over a
 * table of drawings, each made once directly and once through a metafile. Tests that look at
 * single records pass an enumeration callback and hand it their own local state through the LPARAM
 * argument, so that state has to outlive the enumeration.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/AlphaBlend.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/GradientFill.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusText.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/gdi/Paths.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/TextOutput.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/MulDiv.h"
#include "tests/support/gdi/BackgroundFilter.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/gdi/SmoothedShapes.h"
#include "tests/support/gdi/TestFonts.h"
#include "tests/support/gdi/TestPrinters.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// In pixels. HimetricFrame turns this size into the metafile's frame, so playing into a rectangle
// of 60 by 40 gives a scale of one, which the exact pixel comparisons rely on.
constexpr int kFrameWidth = 60;
constexpr int kFrameHeight = 40;
// InkOnPage takes this colour for empty page, so a drawing in exactly this green would count as no
// ink.
constexpr COLORREF kPage = RGB(0, 160, 0);

// The frame of the recordings: the canvas's pixels in 0.01 mm at the screen's 96 dots per inch.
RECT HimetricFrame(int width, int height)
{
    // An inch is 2540 hundredths of a millimetre. MulDiv rounds to the nearest: 60 pixels come to
    // 1587.5 and give 1588, 40 pixels come to 1058.33 and give 1058.
    return RECT{0, 0, MulDiv(width, 2540, 96), MulDiv(height, 2540, 96)};
}

// Runs the drawing between creating and closing a recording context and returns the finished
// metafile, which the caller owns and releases with DeleteEnhMetaFile. Closing ends the recording
// context, so the callback must not keep it, and a Graphics or selected font made on it has to be
// gone when the callback returns.
HENHMETAFILE Record(HDC reference, const std::function<void(HDC)>& draw)
{
    const RECT frame = HimetricFrame(kFrameWidth, kFrameHeight);
    // The null file name keeps the metafile in memory; a name is refused, as a later test checks.
    const HDC recording = CreateEnhMetaFileW(reference, nullptr, &frame, L"Vantor test");
    draw(recording);
    return CloseEnhMetaFile(recording);
}

struct RecordedCall {
    const char* name;
    std::function<void(HDC, int)> draw;  // the scale of fonts, for the direct drawing at twice the size
    // Set for entries that draw glyphs with GDI: their scaled playing is compared by the bounds of
    // the ink instead of pixel by pixel. At the recorded size they are still compared exactly.
    bool text = false;
    bool scales = true;  // GDI+ draws in device pixels, which a scaled playing stretches
};

// Takes ownership of the object: the caller passes a freshly created pen or brush and must not use
// it afterwards. The earlier object goes back in before the deletion, because GDI does not free a
// pen or brush that is still selected. Calls may nest, as the inner one restores its own slot
// first.
void SelectAndDelete(HDC dc, HGDIOBJ object, const std::function<void()>& draw)
{
    const HGDIOBJ previous = SelectObject(dc, object);
    draw();
    SelectObject(dc, previous);
    DeleteObject(object);
}

// The table is built on the first call and shared afterwards. Each entry is drawn several times on
// different contexts, so it has to create what it needs on each run and depend on nothing from an
// earlier entry.
const std::vector<RecordedCall>& RecordedCalls()
{
    static const std::vector<RecordedCall> calls = {
        {"FillRect", [](HDC dc, int) {
             const HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
             const RECT rect{5, 4, 30, 20};
             FillRect(dc, &rect, brush);
             DeleteObject(brush);
         }},
        {"Rectangle with a pen and a brush", [](HDC dc, int) {
             SelectAndDelete(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 200)), [dc] {
                 SelectAndDelete(dc, CreateSolidBrush(RGB(250, 250, 0)), [dc] { Rectangle(dc, 3, 3, 41, 29); });
             });
         }},
        {"stock objects", [](HDC dc, int) {
             // Stock objects belong to the system, so nothing here is deleted. The selection stays
             // on the context, which the entry does not share with the next one.
             SelectObject(dc, GetStockObject(NULL_PEN));
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             Rectangle(dc, 10, 10, 50, 30);
         }},
        {"MoveToEx and LineTo", [](HDC dc, int) {
             MoveToEx(dc, 2, 2, nullptr);
             // Each line starts at the current position, which the call before it left. The second
             // line therefore starts at (50, 30) only if the playing carries that position from
             // record to record.
             LineTo(dc, 50, 30);
             LineTo(dc, 50, 5);
         }},
        {"PatBlt", [](HDC dc, int) {
             SelectAndDelete(dc, CreateSolidBrush(RGB(10, 20, 30)), [dc] {
                 PatBlt(dc, 4, 4, 20, 10, PATCOPY);
                 // PATINVERT combines the brush with what is already there by exclusive or, so the
                 // result depends on the order. Where both blocks overlap, x 14 to 24 and y 8 to
                 // 14, equal colours cancel to black; on the bare page RGB(0, 160, 0) becomes
                 // RGB(10, 180, 30).
                 PatBlt(dc, 14, 8, 20, 10, PATINVERT);
             });
         }},
        {"SaveDC, IntersectClipRect and RestoreDC", [](HDC dc, int) {
             const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 250));
             const RECT all{0, 0, kFrameWidth, kFrameHeight};
             const int level = SaveDC(dc);
             IntersectClipRect(dc, 10, 10, 20, 20);
             FillRect(dc, &all, brush);
             // Lifts the clip again. The strip that follows, at y 30 to 34, lies wholly outside
             // the clip of 10 to 20, so it appears only if the restore is played too.
             RestoreDC(dc, level);
             const RECT strip{0, 30, kFrameWidth, 34};
             FillRect(dc, &strip, brush);
             DeleteObject(brush);
         }},
        {"SelectClipRgn", [](HDC dc, int scale) {
             // In device pixels, which a scaled playing scales as well.
             const HRGN region = CreateRectRgn(5 * scale, 5 * scale, 25 * scale, 15 * scale);
             SelectClipRgn(dc, region);
             // SelectClipRgn works with a copy of the region, so the handle can go at once while
             // the clip stays in force.
             DeleteObject(region);
             const HBRUSH brush = CreateSolidBrush(RGB(250, 0, 250));
             const RECT all{0, 0, kFrameWidth, kFrameHeight};
             FillRect(dc, &all, brush);
             // A null region removes the clip. The corner at (50, 30) is outside the old region
             // and shows that the removal was recorded.
             SelectClipRgn(dc, nullptr);
             const RECT corner{50, 30, 60, 40};
             FillRect(dc, &corner, brush);
             DeleteObject(brush);
         }},
        {"the mapping calls", [](HDC dc, int scale) {
             // A scaled playing maps the metafile's mapping onto twice the pixels, as the scale does.
             SetMapMode(dc, MM_ANISOTROPIC);
             // Two logical units make one pixel at scale 1, so the first rectangle covers x 4 to
             // 24 and y 2 to 17. At scale 2 the ratio is one to one and the origin (8, 4), which
             // gives x 8 to 48 and y 4 to 34, exactly double.
             SetWindowExtEx(dc, 2, 2, nullptr);
             SetViewportExtEx(dc, scale, scale, nullptr);
             SetViewportOrgEx(dc, 4 * scale, 2 * scale, nullptr);
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             Rectangle(dc, 0, 0, 40, 30);
             // Moves the window origin to -30, so logical x 0 lands at (0 + 30) / 2 + 4 = 19. At
             // scale 1 the second rectangle covers x 19 to 29 and y 22 to 32.
             OffsetWindowOrgEx(dc, -30, 0, nullptr);
             Rectangle(dc, 0, 40, 20, 60);
             SetMapMode(dc, MM_TEXT);
         }},
        {"StretchDIBits", [](HDC dc, int) {
             std::array<std::uint32_t, 4> bits = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
             BITMAPINFO info{};
             info.bmiHeader.biWidth = 2;
             // A negative height means the rows run from the top down: red and green above, blue
             // and white below. Stretched to 20 by 12, each source pixel becomes a block of 10 by
             // 6.
             info.bmiHeader.biHeight = -2;
             info.bmiHeader.biBitCount = 32;
             StretchDIBits(dc, 10, 5, 20, 12, 0, 0, 2, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
         }},
        {"BitBlt of a bitmap", [](HDC dc, int) {
             // The source canvas ends with this callback, before any playing starts, so the
             // metafile has to carry the pixels itself and cannot refer back to the source
             // context.
             MemoryCanvas source(8, 6);
             source.Fill(RGB(30, 60, 90));
             SetPixel(source.Dc(), 2, 3, RGB(255, 255, 0));
             BitBlt(dc, 20, 10, 8, 6, source.Dc(), 0, 0, SRCCOPY);
             StretchBlt(dc, 40, 10, 16, 12, source.Dc(), 0, 0, 8, 6, SRCCOPY);
         }},
        {"Polygon and Polyline in the winding fill mode", [](HDC dc, int) {
             SelectAndDelete(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 200)), [dc] {
                 SelectAndDelete(dc, CreateSolidBrush(RGB(250, 250, 0)), [dc] {
                     // The star crosses itself, and its middle is filled only in the winding mode;
                     // the default alternate mode would leave a hole there. The difference shows
                     // whether the mode reached the playing.
                     SetPolyFillMode(dc, WINDING);
                     const std::array<POINT, 5> star{{{30, 2}, {42, 36}, {10, 14}, {50, 14}, {18, 36}}};
                     Polygon(dc, star.data(), static_cast<int>(star.size()));
                     const std::array<POINT, 4> zigzag{{{2, 38}, {12, 28}, {22, 38}, {32, 28}}};
                     Polyline(dc, zigzag.data(), static_cast<int>(zigzag.size()));
                 });
             });
         }},
        {"PolyBezier and PolyBezierTo, drawn and in a path", [](HDC dc, int) {
             const std::array<POINT, 4> arch{{{2, 30}, {10, 2}, {30, 2}, {40, 30}}};
             PolyBezier(dc, arch.data(), static_cast<DWORD>(arch.size()));
             // PolyBezier neither uses nor moves the current position, so it is set by hand to the
             // arch's end. PolyBezierTo starts from it and leaves it at (56, 20), where the next
             // line begins.
             MoveToEx(dc, 40, 30, nullptr);
             const std::array<POINT, 3> dip{{{44, 40}, {52, 40}, {56, 20}}};
             PolyBezierTo(dc, dip.data(), static_cast<DWORD>(dip.size()));
             LineTo(dc, 56, 4);
             // Up to EndPath the calls build the path and draw nothing. The curve starts at the
             // position set inside the path, and CloseFigure joins its end (32, 34) back to (12,
             // 34) before the path is painted.
             BeginPath(dc);
             MoveToEx(dc, 12, 34, nullptr);
             const std::array<POINT, 3> bowl{{{16, 40}, {28, 40}, {32, 34}}};
             PolyBezierTo(dc, bowl.data(), static_cast<DWORD>(bowl.size()));
             CloseFigure(dc);
             EndPath(dc);
             StrokeAndFillPath(dc);
         }},
        {"paths filled, outlined and both", [](HDC dc, int) {
             SelectAndDelete(dc, CreateSolidBrush(RGB(0, 200, 100)), [dc] {
                 const std::array<POINT, 3> wedge{{{4, 4}, {30, 4}, {4, 30}}};
                 BeginPath(dc);
                 Polygon(dc, wedge.data(), static_cast<int>(wedge.size()));
                 EndPath(dc);
                 // Painting a path uses it up, as FillPath and StrokePath do below, so each of the
                 // three needs its own BeginPath and EndPath.
                 StrokeAndFillPath(dc);
                 BeginPath(dc);
                 MoveToEx(dc, 34, 4, nullptr);
                 LineTo(dc, 56, 4);
                 LineTo(dc, 56, 30);
                 CloseFigure(dc);
                 EndPath(dc);
                 FillPath(dc);
                 BeginPath(dc);
                 const std::array<POINT, 3> hook{{{2, 36}, {50, 36}, {50, 32}}};
                 Polyline(dc, hook.data(), static_cast<int>(hook.size()));
                 EndPath(dc);
                 StrokePath(dc);
             });
         }},
        {"a path as the clip", [](HDC dc, int) {
             const int level = SaveDC(dc);
             const std::array<POINT, 3> wedge{{{4, 4}, {50, 4}, {4, 36}}};
             BeginPath(dc);
             Polygon(dc, wedge.data(), static_cast<int>(wedge.size()));
             EndPath(dc);
             // Uses the path up and intersects the clip with its inside, so the fill of the whole
             // frame shows as a triangle. The RestoreDC that follows takes the clip away again.
             SelectClipPath(dc, RGN_AND);
             const RECT all{0, 0, kFrameWidth, kFrameHeight};
             FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
             RestoreDC(dc, level);
         }},
        {"a right-to-left layout", [](HDC dc, int) {
             SetLayout(dc, LAYOUT_RTL);
             SelectAndDelete(dc, CreateSolidBrush(RGB(0, 120, 250)), [dc] { Rectangle(dc, 3, 3, 21, 19); });
             const std::array<POINT, 3> wedge{{{30, 5}, {50, 5}, {30, 25}}};
             Polygon(dc, wedge.data(), static_cast<int>(wedge.size()));
             // Back to left to right. The last rectangle lands near the left edge only if this
             // second change of layout is recorded as well as the first.
             SetLayout(dc, 0);
             const RECT unmirrored{5, 30, 15, 36};
             FillRect(dc, &unmirrored, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         }},
        {"a smoothed GDI+ ellipse and a gradient on a Bezier path", [](HDC dc, int) {
             DrawSmoothedShapes(dc, RECT{4, 4, 34, 24}, {{{20, 36}, {30, 0}, {40, 40}, {56, 10}}});
         }, false, false},
        {"a GDI+ ellipse in a gradient and a string", [](HDC dc, int) {
             // Lives on the stack of the callback, so it is destroyed before Record closes the
             // context it draws on.
             Gdiplus::Graphics graphics(dc);
             graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
             const Gdiplus::LinearGradientBrush gradient(Gdiplus::Point(2, 0), Gdiplus::Point(40, 0),
                 Gdiplus::Color(255, 200, 0, 0), Gdiplus::Color(128, 0, 0, 255));
             graphics.FillEllipse(&gradient, 2, 2, 40, 20);
             const Gdiplus::Font font(L"Arial", 9);
             const Gdiplus::SolidBrush ink(Gdiplus::Color(255, 0, 0, 0));
             graphics.DrawString(L"Wed", -1, &font, Gdiplus::PointF(20, 20), &ink);
         }, false, false},
        {"a bitmap blended through its own alpha and the blend's", [](HDC dc, int) {
             const HDC source = CreateCompatibleDC(nullptr);
             BITMAPINFO info{};
             info.bmiHeader.biWidth = 2;
             info.bmiHeader.biHeight = -2;
             info.bmiHeader.biBitCount = 32;
             void* bits = nullptr;
             const HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
             // The colours are already multiplied by their alpha, as AC_SRC_ALPHA requires, so no
             // channel exceeds its alpha: 0x80004000 holds alpha 128 and green 64. The last pixel
             // is fully transparent and leaves the page as it is.
             const std::array<std::uint32_t, 4> pixels{0xFFC00000u, 0x80004000u, 0x40000040u, 0x00000000u};
             std::memcpy(bits, pixels.data(), sizeof pixels);
             const HGDIOBJ previous = SelectObject(source, bitmap);
             // The constant alpha of 200 scales each pixel's own alpha: 255 becomes 200, and 128
             // becomes 128 * 200 / 255, about 100. Both kinds of alpha have to survive the
             // recording for the results to match.
             AlphaBlend(dc, 6, 4, 40, 22, source, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 200, AC_SRC_ALPHA});
             // The bitmap has to leave the context before it can be deleted, and the context goes
             // last.
             SelectObject(source, previous);
             DeleteObject(bitmap);
             DeleteDC(source);
         }, false, false},
        {"gradients across, down and over triangles, under a mirrored mapping", [](HDC dc, int) {
             // The colour channels have 16 bits, of which the high byte counts: 0xFF00 is full
             // strength and 0x8000 about half. The rectangles below name their corners by index,
             // so {0, 1} runs from red at (2, 2) to blue at (30, 14).
             const std::array<TRIVERTEX, 4> corners{{{2, 2, 0xFF00, 0, 0, 0}, {30, 14, 0, 0, 0xFF00, 0},
                 {30, 2, 0, 0xFF00, 0, 0}, {56, 30, 0x8000, 0x8000, 0, 0}}};
             const std::array<GRADIENT_RECT, 2> across{{{0, 1}, {2, 3}}};
             GradientFill(dc, corners.data(), 4, across.data(), 2, GRADIENT_FILL_RECT_H);
             const GRADIENT_RECT down{0, 1};
             // Covers the same rectangle as the first horizontal gradient and paints over it, so
             // the order of the records shows in the result.
             GradientFill(dc, corners.data(), 2, &down, 1, GRADIENT_FILL_RECT_V);
             const int level = SaveDC(dc);
             SetMapMode(dc, MM_ANISOTROPIC);
             // With a window extent of -1 and an origin of 58, x is mirrored to 58 - x: the
             // corners at 4, 40 and 10 land at 54, 18 and 48. RestoreDC brings the earlier mapping
             // back.
             SetWindowExtEx(dc, -1, 1, nullptr);
             SetWindowOrgEx(dc, 58, 0, nullptr);
             const std::array<TRIVERTEX, 3> wedge{{{4, 16, 0xFF00, 0xFF00, 0, 0}, {40, 18, 0, 0x8000, 0xFF00, 0},
                 {10, 30, 0xFF00, 0, 0xFF00, 0}}};
             const GRADIENT_TRIANGLE triangle{0, 1, 2};
             GradientFill(dc, wedge.data(), 3, &triangle, 1, GRADIENT_FILL_TRIANGLE);
             RestoreDC(dc, level);
         }},
        {"text in colours with an alignment", [](HDC dc, int scale) {
             SelectedFont font(dc, L"Tahoma", -11 * scale);
             SetTextColor(dc, RGB(0, 0, 128));
             SetBkMode(dc, TRANSPARENT);
             // The y of 20 then names the baseline and not the top of the text, so a playing that
             // lost the alignment would put the glyphs lower.
             SetTextAlign(dc, TA_BASELINE);
             TextOutW(dc, 4, 20, L"Period 3", 8);
         }, true},
        {"opaque text", [](HDC dc, int scale) {
             SelectedFont font(dc, L"Arial", -12 * scale);
             SetBkColor(dc, RGB(255, 255, 0));
             const RECT box{2, 2, 56, 30};
             ExtTextOutW(dc, 6, 8, ETO_OPAQUE | ETO_CLIPPED, &box, L"Room 12", 7, nullptr);
         }, true},
        {"text laid out in a rectangle whatever the alignment", [](HDC dc, int scale) {
             SelectedFont font(dc, L"Tahoma", -11 * scale);
             SetBkMode(dc, TRANSPARENT);
             SetTextAlign(dc, TA_BASELINE | TA_RIGHT);
             RECT box{2, 2, 58, 34};
             DrawTextW(dc, L"Mon Tue Wed", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
         }, true},
    };
    return calls;
}

// A canvas of the page colour, twice the frame's size so that a scaled playing fits.
class PageCanvas : public MemoryCanvas {
public:
    PageCanvas()
        : MemoryCanvas(2 * kFrameWidth, 2 * kFrameHeight)
    {
        Fill(kPage);
    }
};

// The bounds start inside out, so the first pixel sets all four sides: a pixel at (5, 7) gives 5,
// 7, 6, 8. Right and bottom are exclusive. With no ink the left stays at 1 << 20 and the right at
// -1, so check the count before trusting the bounds.
struct Ink {
    int pixels = 0;
    RECT bounds{1 << 20, 1 << 20, -1, -1};
};

// The pixels of neither the page's colour nor the background's: what text put there.
Ink InkOnPage(const MemoryCanvas& canvas, COLORREF background = kPage)
{
    Ink ink;
    for (int y = 0; y < 2 * kFrameHeight; ++y) {
        for (int x = 0; x < 2 * kFrameWidth; ++x) {
            const std::uint32_t pixel = canvas.At(x, y);
            // Only exact matches are skipped, so the blended edge of a smoothed glyph counts as
            // ink. With the default argument both tests are against the page's colour.
            if (pixel == OpaquePixel(kPage) || pixel == OpaquePixel(background))
                continue;
            ++ink.pixels;
            ink.bounds = RECT{std::min<LONG>(ink.bounds.left, x), std::min<LONG>(ink.bounds.top, y),
                std::max<LONG>(ink.bounds.right, x + 1), std::max<LONG>(ink.bounds.bottom, y + 1)};
        }
    }
    return ink;
}

// Expects a canvas of PageCanvas's size, 120 by 80: the image is allocated for that many pixels,
// and the copy takes as many as the canvas has.
PixelImage ImageOf(const MemoryCanvas& canvas)
{
    PixelImage image(2 * kFrameWidth, 2 * kFrameHeight);
    const std::vector<std::uint32_t> pixels = canvas.Pixels();
    std::copy(pixels.begin(), pixels.end(), image.Data());
    return image;
}

// Each entry is drawn directly, then recorded and played at the same size, and unless it is marked
// as not scaling, played once more at twice the size.
TEST(EnhMetaFile, EachRecordedCallPlaysAsTheCallDrawsDirectlyAlsoScaledToTwiceTheFrame)
{
    for (const RecordedCall& call : RecordedCalls()) {
        SCOPED_TRACE(call.name);
        PageCanvas direct;
        call.draw(direct.Dc(), 1);
        // Without this check an entry that draws nothing would pass, since two empty pages are
        // equal.
        ASSERT_GT(ComparePixelMaps(ImageOf(direct), ImageOf(PageCanvas()), 0).pixels, 0) << "the call draws";
        PageCanvas played;
        const HENHMETAFILE metafile = Record(played.Dc(), [&](HDC dc) { call.draw(dc, 1); });
        ASSERT_NE(metafile, nullptr);
        const RECT frame{0, 0, kFrameWidth, kFrameHeight};
        EXPECT_TRUE(PlayEnhMetaFile(played.Dc(), metafile, &frame));
        EXPECT_EQ(ComparePixelMaps(ImageOf(played), ImageOf(direct), 0).pixels, 0);

        // Leaves the loop body early, so the metafile has to be deleted here as well as at the
        // end.
        if (!call.scales) {
            EXPECT_TRUE(DeleteEnhMetaFile(metafile));
            continue;
        }
        PageCanvas scaledDirect;
        SetMapMode(scaledDirect.Dc(), MM_ANISOTROPIC);
        // The window extent stays at one, so each logical unit covers two pixels, and the entry's
        // coordinates reach the places the doubled playing should fill. The scale of 2 passed to
        // the entry covers what the mapping leaves alone, such as clip regions in device pixels.
        SetViewportExtEx(scaledDirect.Dc(), 2, 2, nullptr);
        call.draw(scaledDirect.Dc(), 2);
        SetMapMode(scaledDirect.Dc(), MM_TEXT);
        PageCanvas scaled;
        const RECT twice{0, 0, 2 * kFrameWidth, 2 * kFrameHeight};
        EXPECT_TRUE(PlayEnhMetaFile(scaled.Dc(), metafile, &twice));
        if (call.text) {
            // The glyphs of the larger font take the recorded advances, doubled: the ink lies where
            // the larger font's own puts it, give or take the hinting of a few glyphs.
            const RECT expected = InkOnPage(scaledDirect, RGB(255, 255, 0)).bounds;
            const RECT got = InkOnPage(scaled, RGB(255, 255, 0)).bounds;
            EXPECT_NEAR(got.left, expected.left, 1);
            EXPECT_NEAR(got.top, expected.top, 1);
            EXPECT_NEAR(got.right, expected.right, 4);
            EXPECT_NEAR(got.bottom, expected.bottom, 1);
        } else {
            EXPECT_EQ(ComparePixelMaps(ImageOf(scaled), ImageOf(scaledDirect), 0).pixels, 0);
        }
        EXPECT_TRUE(DeleteEnhMetaFile(metafile));
    }
}

TEST(EnhMetaFile, PlayingLeavesTheContextAsItWasAndDeletesTheObjectsItMade)
{
    PageCanvas canvas;
    const HENHMETAFILE metafile = Record(canvas.Dc(), [](HDC dc) {
        SetTextColor(dc, RGB(1, 2, 3));
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, 3, 3, nullptr);
        SelectObject(dc, CreatePen(PS_SOLID, 3, RGB(9, 9, 9)));
        // No matching RestoreDC is recorded, so the end of the playing has to unwind this level
        // along with the colour, the mapping and the pen.
        SaveDC(dc);
    });
    const HGDIOBJ pen = GetCurrentObject(canvas.Dc(), OBJ_PEN);
    const RECT frame{0, 0, kFrameWidth, kFrameHeight};
    HGDIOBJ made = nullptr;
    EXPECT_TRUE(EnumEnhMetaFile(canvas.Dc(), metafile,
        [](HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count, LPARAM data) {
            PlayEnhMetaFileRecord(dc, handles, record, static_cast<UINT>(count));
            // Slot 0 of the handle table belongs to the metafile itself, and objects it creates
            // start at 1. The count is checked first, because a table without created objects has
            // no slot 1. The handle is noted during the playing, since it should no longer exist
            // afterwards.
            if (count > 1 && handles->objectHandle[1])
                *reinterpret_cast<HGDIOBJ*>(data) = handles->objectHandle[1];
            return 1;
        },
        &made, &frame));
    EXPECT_EQ(GetTextColor(canvas.Dc()), RGB(0, 0, 0));
    EXPECT_EQ(GetMapMode(canvas.Dc()), MM_TEXT);
    EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_PEN), pen);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GdiHandleTable::FindAny(made), nullptr) << "the pen the metafile made is gone";
    DeleteEnhMetaFile(metafile);
}

struct EnumeratedRecord {
    DWORD type;
    DWORD size;
};

// Notes type and size by value, so nothing points into the metafile once the callback returns.
// Returning nonzero asks for the next record; the LPARAM must be the address of a vector of
// EnumeratedRecord.
int CollectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    reinterpret_cast<std::vector<EnumeratedRecord>*>(data)->push_back({record->iType, record->nSize});
    return 1;
}

TEST(EnhMetaFile, EnumerationHandsTheRecordsInOrderWithTheHeaderFirstAndTheEndLast)
{
    PageCanvas canvas;
    const HENHMETAFILE metafile = Record(canvas.Dc(), [](HDC dc) {
        SetBkColor(dc, RGB(255, 255, 0));
        ExtTextOutW(dc, 2, 2, 0, nullptr, L"Mon", 3, nullptr);
        SetBkColor(dc, RGB(0, 255, 255));
    });
    std::vector<EnumeratedRecord> records;
    // Neither a context nor a rectangle is needed here, because the callback only reads the
    // records and plays none.
    EXPECT_TRUE(EnumEnhMetaFile(nullptr, metafile, CollectRecord, &records, nullptr));
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].type, EMR_HEADER);
    EXPECT_EQ(records[1].type, EMR_SETBKCOLOR);
    EXPECT_EQ(records[1].size, sizeof(EMRSETBKCOLOR));
    EXPECT_EQ(records[2].type, EMR_EXTTEXTOUTW);
    EXPECT_EQ(records[3].type, EMR_SETBKCOLOR);
    EXPECT_EQ(records[4].type, EMR_EOF);

    ENHMETAHEADER header;
    // Without a buffer the call answers the size it needs; the second call then fills the header.
    ASSERT_EQ(GetEnhMetaFileHeader(metafile, 0, nullptr), sizeof header);
    ASSERT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), sizeof header);
    EXPECT_EQ(header.dSignature, ENHMETA_SIGNATURE);
    EXPECT_EQ(header.nRecords, 5u);
    const RECT frame = HimetricFrame(kFrameWidth, kFrameHeight);
    EXPECT_EQ(header.rclFrame.right, frame.right);
    EXPECT_EQ(header.rclFrame.bottom, frame.bottom);
    // The bounds are in pixels and inclusive, so a width of 60 ends at 59. They are expected to
    // span the frame here, not merely the ink of the short text.
    EXPECT_EQ(header.rclBounds.right, kFrameWidth - 1);
    DWORD total = 0;
    for (const EnumeratedRecord& record : records)
        total += record.size;
    // The records follow one another without gaps, header and end included, so their sizes add up
    // to the size of the whole metafile.
    EXPECT_EQ(header.nBytes, total);
    DeleteEnhMetaFile(metafile);
}

TEST(EnhMetaFile, TheTextRecordHoldsItsOptionsRectangleTextAndAdvances)
{
    PageCanvas canvas;
    const std::array<INT, 3> advances = {7, 8, 9};
    const RECT box{1, 2, 30, 20};
    const HENHMETAFILE metafile = Record(canvas.Dc(), [&](HDC dc) {
        ExtTextOutW(dc, 3, 4, ETO_OPAQUE, &box, L"Tue", 3, advances.data());
    });
    // Copies the text record out, at most 256 bytes, which is the size of the buffer passed in. If
    // no such record comes, the buffer stays zero and the checks on the reference point fail.
    const auto find = [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
        if (record->iType == EMR_EXTTEXTOUTW)
            std::memcpy(reinterpret_cast<std::vector<std::byte>*>(data)->data(), record,
                std::min<std::size_t>(record->nSize, 256));
        return 1;
    };
    std::vector<std::byte> bytes(256);
    EnumEnhMetaFile(nullptr, metafile, find, &bytes, nullptr);
    EMREXTTEXTOUTW text;
    // Copying the fixed part into a real structure avoids reading it through a pointer into a byte
    // buffer.
    std::memcpy(static_cast<void*>(&text), bytes.data(), sizeof text);
    EXPECT_EQ(text.emrtext.ptlReference.x, 3);
    EXPECT_EQ(text.emrtext.ptlReference.y, 4);
    EXPECT_EQ(text.emrtext.fOptions, ETO_OPAQUE);
    EXPECT_EQ(text.emrtext.rcl.right, 30);
    ASSERT_EQ(text.emrtext.nChars, 3u);
    std::wstring characters(3, L'\0');
    // The offset counts from the start of the whole record, not from the text part within it. The
    // same holds for the offset of the advances below.
    std::memcpy(characters.data(), bytes.data() + text.emrtext.offString, 3 * sizeof(wchar_t));
    EXPECT_EQ(characters, L"Tue");
    std::array<INT, 3> recorded{};
    std::memcpy(recorded.data(), bytes.data() + text.emrtext.offDx, sizeof recorded);
    EXPECT_EQ(recorded, advances);
    DeleteEnhMetaFile(metafile);
}

TEST(EnhMetaFile, PlayedTextIsPlacedByItsRecordedAdvances)
{
    PageCanvas own;
    PageCanvas spaced;
    // Builds the callback for one set of advances. The pointer alone is captured, so the array
    // must live until Record returns; null lets the font's own widths apply.
    const auto draw = [](const INT* advances) {
        return [advances](HDC dc) {
            SelectedFont font(dc, L"Tahoma", -11);
            SetBkMode(dc, TRANSPARENT);
            ExtTextOutW(dc, 2, 2, 0, nullptr, L"iiii", 4, advances);
        };
    };
    const std::array<INT, 4> wide = {12, 12, 12, 12};
    const RECT frame{0, 0, kFrameWidth, kFrameHeight};
    for (auto [canvas, advances] : {std::pair{&own, static_cast<const INT*>(nullptr)}, std::pair{&spaced, wide.data()}}) {
        const HENHMETAFILE metafile = Record(canvas->Dc(), draw(advances));
        PlayEnhMetaFile(canvas->Dc(), metafile, &frame);
        DeleteEnhMetaFile(metafile);
    }
    const RECT ownInk = InkOnPage(own).bounds;
    const RECT spacedInk = InkOnPage(spaced).bounds;
    EXPECT_EQ(spacedInk.left, ownInk.left);
    // The first glyph's ink, then three more steps of 12.
    const int glyph = (ownInk.right - ownInk.left) / 4;
    // The last of four glyphs starts 36 pixels after the first. If the font's own spacing gave 12
    // pixels of ink, glyph would be 3 and the expected width 39, give or take 2.
    EXPECT_NEAR(spacedInk.right - spacedInk.left, 3 * 12 + glyph, 2);
}

// Plays each record unchanged and continues whatever the play answered, so one failing record does
// not end the enumeration.
int AsRecorded(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count, LPARAM)
{
    PlayEnhMetaFileRecord(dc, handles, record, static_cast<UINT>(count));
    return 1;
}

TEST(EnhMetaFile, TheFilterDrawsOpaqueTextWithoutItsBackgroundOnAColouredPage)
{
    struct FilterCase {
        const char* name;
        ENHMFENUMPROC filter;
        bool background;
    };
    for (const FilterCase& c : {FilterCase{"filtered", WithoutBackgrounds, false},
             FilterCase{"as recorded", AsRecorded, true}}) {
        SCOPED_TRACE(c.name);
        PageCanvas canvas;
        const HENHMETAFILE metafile = Record(canvas.Dc(), [](HDC dc) {
            // With a transparent background mode the yellow can come only from the ETO_OPAQUE
            // rectangle, which is filled whatever the mode.
            SetBkMode(dc, TRANSPARENT);
            SelectedFont font(dc, L"Tahoma", -13);
            SetBkColor(dc, RGB(255, 255, 0));
            const RECT box{0, 0, kFrameWidth, 20};
            ExtTextOutW(dc, 2, 2, ETO_OPAQUE, &box, L"Header", 6, nullptr);
        });
        const RECT frame{0, 0, kFrameWidth, kFrameHeight};
        EXPECT_TRUE(EnumEnhMetaFile(canvas.Dc(), metafile, c.filter, nullptr, &frame));
        EXPECT_EQ(canvas.Count(RGB(255, 255, 0)) > 0, c.background);
        // Yellow and the page's green are both left out, so the glyphs themselves have to be there
        // in either case, with the background or without it.
        EXPECT_GT(InkOnPage(canvas, RGB(255, 255, 0)).pixels, 10) << "the text's ink";
        // This pixel lies in the last column of the box, so it shows the box's fill or the page
        // beneath it. The one checked next, at y 30, is below the box, which ends at 20, and must
        // stay page in both cases.
        EXPECT_EQ(canvas.At(kFrameWidth - 1, 1), OpaquePixel(c.background ? RGB(255, 255, 0) : kPage));
        EXPECT_EQ(canvas.At(1, 30), OpaquePixel(kPage));
        DeleteEnhMetaFile(metafile);
    }
}

struct DamagedText {
    const char* name;
    std::function<void(EMREXTTEXTOUTW&)> damage;
};

const std::vector<DamagedText>& DamagedTexts()
{
    // Some values are chosen to wrap in 32-bit sums: 0x40000000 advances of four bytes come to 0,
    // and 0xFFFFFFF0 plus nine advances, 36 bytes, comes to 20. An offset four bytes before the
    // end leaves room for two of the nine characters.
    static const std::vector<DamagedText> damaged = {
        {"no room for the fixed part", [](EMREXTTEXTOUTW& text) { text.emr.nSize = 16; }},
        {"no room for the text", [](EMREXTTEXTOUTW& text) { text.emr.nSize = sizeof(EMREXTTEXTOUTW); }},
        {"a size that is no multiple of four", [](EMREXTTEXTOUTW& text) { text.emr.nSize -= 2; }},
        {"characters beyond the record", [](EMREXTTEXTOUTW& text) { text.emrtext.nChars = 0x40000000; }},
        {"the text beyond the record", [](EMREXTTEXTOUTW& text) { text.emrtext.offString = text.emr.nSize - 4; }},
        {"the advances beyond the record", [](EMREXTTEXTOUTW& text) { text.emrtext.offDx = 0xFFFFFFF0; }},
    };
    return damaged;
}

// Plays each damaged copy of the text record, in a buffer of no more than its size says, and the
// record itself grown in place to run past the metafile's end; what each play answered.
int PlayDamaged(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count, LPARAM data)
{
    auto& answers = *reinterpret_cast<std::vector<BOOL>*>(data);
    const auto handleCount = static_cast<UINT>(count);
    if (record->iType == EMR_EXTTEXTOUTW) {
        for (const DamagedText& text : DamagedTexts()) {
            // A vector of DWORDs keeps the copy aligned as a record must be. The damage goes into
            // the copy, so the metafile's own record stays whole for the play at the end.
            std::vector<DWORD> copy(record->nSize / sizeof(DWORD));
            std::memcpy(copy.data(), record, record->nSize);
            text.damage(*reinterpret_cast<EMREXTTEXTOUTW*>(copy.data()));
            // Done after the damage, because the length comes from the changed header. It rounds
            // up to whole DWORDs: a size of 16 keeps 4 of them, and a size of 94 keeps 24, that is
            // 96 bytes.
            copy.resize((reinterpret_cast<const EMR*>(copy.data())->nSize + 3) / 4);
            answers.push_back(PlayEnhMetaFileRecord(dc, handles, reinterpret_cast<const ENHMETARECORD*>(copy.data()), handleCount));
        }
    }
    if (record->iType == EMR_EOF) {
        auto* const grown = const_cast<ENHMETARECORD*>(record);
        // Changes the metafile's own memory, since the point is a record that reaches past the end
        // of the metafile. The size has to be put back before the record is played again below and
        // before the enumeration goes on.
        grown->nSize += 64;
        answers.push_back(PlayEnhMetaFileRecord(dc, handles, record, handleCount));
        grown->nSize -= 64;
    }
    answers.push_back(PlayEnhMetaFileRecord(dc, handles, record, handleCount));
    return 1;
}

TEST(EnhMetaFile, RecordsThatAreNotWholeAreSkippedWithoutReadingPastThem)
{
    PageCanvas canvas;
    const HENHMETAFILE metafile = Record(canvas.Dc(), [](HDC dc) {
        SetBkMode(dc, TRANSPARENT);
        ExtTextOutW(dc, 2, 2, 0, nullptr, L"Wednesday", 9, nullptr);
    });
    const RECT frame{0, 0, kFrameWidth, kFrameHeight};
    std::vector<BOOL> answers;
    EXPECT_TRUE(EnumEnhMetaFile(canvas.Dc(), metafile, PlayDamaged, &answers, &frame));
    // The header, the background mode, each damaged text then the text, the grown end then the end.
    const std::vector<BOOL> expected = {TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE};
    // That makes 1 + 1 + 6 + 1 + 1 + 1 = 11 answers, compared in order. A new entry in
    // DamagedTexts needs another FALSE in the middle.
    EXPECT_EQ(answers, expected);
    EXPECT_GT(InkOnPage(canvas).pixels, 10) << "the whole text played";
    DeleteEnhMetaFile(metafile);
}

struct VectorPlaying {
    std::vector<BOOL> drawings;  // what each drawing kept as vectors answered
    // Cleared by the first drawing that is damaged, so later ones are played as recorded.
    bool damageFirst = true;
};

// Plays each record, the first drawing kept as vectors with a script said to run past the record.
int PlayFirstVectorsDamaged(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count, LPARAM data)
{
    auto& playing = *reinterpret_cast<VectorPlaying*>(data);
    // Other records pass straight through, and a failed one ends the enumeration, so the test's
    // check of EnumEnhMetaFile covers them too. A failed vector drawing is only noted, and the
    // page continues.
    if (record->iType != EMR_VECTORDRAWING)
        return PlayEnhMetaFileRecord(dc, handles, record, static_cast<UINT>(count)) ? 1 : 0;
    std::vector<DWORD> copy(record->nSize / sizeof(DWORD));
    std::memcpy(copy.data(), record, record->nSize);
    // The script would have to be as long as the whole record, although the record's own header
    // takes up part of that space, so its end falls outside. The exchange reads the flag and
    // clears it in one step.
    if (std::exchange(playing.damageFirst, false))
        reinterpret_cast<MetaVectorDrawing*>(copy.data())->bytes = record->nSize;
    playing.drawings.push_back(
        PlayEnhMetaFileRecord(dc, handles, reinterpret_cast<const ENHMETARECORD*>(copy.data()), static_cast<UINT>(count)));
    return 1;
}

TEST(EnhMetaFile, ADamagedDrawingOfGraphicsIsSkippedAndTheRestOfThePagePlays)
{
    PageCanvas canvas;
    const HENHMETAFILE metafile = Record(canvas.Dc(), [](HDC dc) {
        Gdiplus::Graphics graphics(dc);
        const Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
        graphics.FillEllipse(&red, 2, 2, 20, 20);
        // Plain GDI drawing between the two GDI+ shapes, so the test sees whether records of both
        // kinds after the damaged one still play.
        const RECT block{30, 2, 40, 12};
        FillRect(dc, &block, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const Gdiplus::SolidBrush blue(Gdiplus::Color(255, 0, 0, 255));
        graphics.FillRectangle(&blue, 44, 2, 10, 10);
    });
    const RECT frame{0, 0, kFrameWidth, kFrameHeight};
    VectorPlaying playing;
    EXPECT_TRUE(EnumEnhMetaFile(canvas.Dc(), metafile, PlayFirstVectorsDamaged, &playing, &frame));
    EXPECT_EQ(playing.drawings, (std::vector<BOOL>{FALSE, TRUE}));
    // The middle of the ellipse, which spans 2 to 22 both ways. The next two points lie inside the
    // black block and the blue rectangle.
    EXPECT_EQ(canvas.At(12, 12), OpaquePixel(kPage)) << "the damaged drawing is left out";
    EXPECT_EQ(canvas.At(35, 7), OpaquePixel(RGB(0, 0, 0)));
    EXPECT_EQ(canvas.At(49, 7), OpaquePixel(RGB(0, 0, 255)));
    DeleteEnhMetaFile(metafile);
}

TEST(EnhMetaFile, RecordsNamingObjectsOrKindsThatAreNotThereFail)
{
    PageCanvas canvas;
    const HENHMETAFILE metafile = Record(canvas.Dc(), [](HDC dc) { SelectObject(dc, GetStockObject(BLACK_PEN)); });
    const RECT frame{0, 0, kFrameWidth, kFrameHeight};
    std::vector<BOOL> answers;
    EnumEnhMetaFile(canvas.Dc(), metafile,
        [](HDC dc, HANDLETABLE* handles, const ENHMETARECORD*, int count, LPARAM data) {
            auto& played = *reinterpret_cast<std::vector<BOOL>*>(data);
            const auto handleCount = static_cast<UINT>(count);
            // Records made by hand from three DWORDs: the type, the size of 12 bytes and, for a
            // selection, the index into the handle table.
            const std::array<DWORD, 3> unknown = {200, 12, 0};
            const std::array<DWORD, 3> selectMissing = {37, 12, 5};  // a selection of object 5
            // Index 0 is the metafile's own slot and not an object that can be selected.
            const std::array<DWORD, 3> selectNone = {37, 12, 0};
            for (const auto* bytes : {&unknown, &selectMissing, &selectNone})
                played.push_back(
                    PlayEnhMetaFileRecord(dc, handles, reinterpret_cast<const ENHMETARECORD*>(bytes->data()), handleCount));
            played.push_back(PlayEnhMetaFileRecord(dc, handles, nullptr, handleCount));
            // Ends the enumeration after the first record, so the four plays happen once and
            // exactly four answers are expected. The result of EnumEnhMetaFile is not checked for
            // that reason.
            return 0;
        },
        &answers, &frame);
    EXPECT_EQ(answers, (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE}));
    const std::array<DWORD, 2> end = {EMR_EOF, 8};
    EXPECT_FALSE(PlayEnhMetaFileRecord(canvas.Dc(), nullptr, reinterpret_cast<const ENHMETARECORD*>(end.data()), 1))
        << "outside an enumeration";
    DeleteEnhMetaFile(metafile);
}

TEST(EnhMetaFile, ADeletedMetafileFailsEveryCallAndFileNamesAreRefused)
{
    PageCanvas canvas;
    const HENHMETAFILE metafile = Record(canvas.Dc(), [](HDC) {});
    ASSERT_TRUE(DeleteEnhMetaFile(metafile));
    const RECT frame{0, 0, kFrameWidth, kFrameHeight};
    ENHMETAHEADER header;
    EXPECT_FALSE(DeleteEnhMetaFile(metafile));
    EXPECT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), 0u);
    EXPECT_FALSE(PlayEnhMetaFile(canvas.Dc(), metafile, &frame));
    EXPECT_FALSE(EnumEnhMetaFile(canvas.Dc(), metafile, AsRecorded, nullptr, &frame));
    // Reads the error left by the enumeration just above, so no other call that sets an error may
    // come between them.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(DeleteObject(metafile)) << "a metafile goes with DeleteEnhMetaFile only";

    // Clears the handle error from before, so the code read below has to come from the refused
    // creation.
    SetLastError(0);
    EXPECT_EQ(CreateEnhMetaFileW(canvas.Dc(), L"header.emf", &frame, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(CloseEnhMetaFile(canvas.Dc()), nullptr) << "not a metafile context";
}

TEST(EnhMetaFile, TheRecordingContextAnswersTheReferencesCapabilities)
{
    const TestPrinter printer(600);
    // Without a frame the recording takes the reference's whole page, here that of a printer with
    // 600 dots per inch.
    const HDC recording = CreateEnhMetaFileW(printer.Dc(), nullptr, nullptr, nullptr);
    for (const int index : {LOGPIXELSX, LOGPIXELSY, HORZRES, VERTRES, TECHNOLOGY})
        EXPECT_EQ(GetDeviceCaps(recording, index), GetDeviceCaps(printer.Dc(), index)) << index;
    const HENHMETAFILE metafile = CloseEnhMetaFile(recording);
    ENHMETAHEADER header;
    GetEnhMetaFileHeader(metafile, sizeof header, &header);
    EXPECT_EQ(header.szlDevice.cx, printer.Page().cx);
    EXPECT_EQ(header.szlMillimeters.cx, 210);
    // Pixels to hundredths of a millimetre at the printer's resolution: a page 4960 pixels wide,
    // for instance, would give 20997.
    EXPECT_EQ(header.rclFrame.right, MulDiv(printer.Page().cx, 2540, 600)) << "the whole page by default";
    DeleteEnhMetaFile(metafile);

    // Without a reference the screen's values apply, hence the 96 dots per inch. Deleting the
    // recording context instead of closing it drops the recording, so there is no metafile to
    // delete.
    const HDC discarded = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(discarded, LOGPIXELSY), 96);
    EXPECT_TRUE(DeleteDC(discarded));
}

}  // namespace
