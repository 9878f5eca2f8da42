/*
 * Checks the state a device context carries: its defaults, the stack behind SaveDC and RestoreDC,
 * and the hold it has on selected objects. That hold runs through most tests: an object cannot be
 * deleted while a context or one of its saved levels uses it, and it is released when it is
 * replaced there or the context is deleted. Other tests cover calls on deleted handles, device
 * capabilities, palettes and the descriptions that GetObject gives. Pixels are read through a
 * memory canvas where drawing matters.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/StockObjects.h"
#include "platform/ui/painting/Painting.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

// Everything SaveDC keeps that a test can read back.
struct SavedDcState {
    COLORREF background;
    COLORREF text;
    int backgroundMode;
    int fillMode;
    // The current position, which MoveToEx sets.
    LONG x;
    LONG y;
    // Objects are compared by handle, so an equal-looking copy would not count as restored.
    HGDIOBJ pen;
    HGDIOBJ brush;
    HGDIOBJ bitmap;

    bool operator==(const SavedDcState&) const = default;
};

SavedDcState ReadDcState(HDC dc)
{
    POINT position;
    GetCurrentPositionEx(dc, &position);
    return SavedDcState{GetBkColor(dc), GetTextColor(dc), GetBkMode(dc), GetPolyFillMode(dc), position.x, position.y,
        GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_BRUSH), GetCurrentObject(dc, OBJ_BITMAP)};
}

// Setting the state through the public calls needs live objects, and a bitmap that no other
// context holds at the time. It discards the return values, so the caller reads the state back to
// confirm it.
void WriteDcState(HDC dc, const SavedDcState& state)
{
    SetBkColor(dc, state.background);
    SetTextColor(dc, state.text);
    SetBkMode(dc, state.backgroundMode);
    SetPolyFillMode(dc, state.fillMode);
    MoveToEx(dc, state.x, state.y, nullptr);
    SelectObject(dc, state.pen);
    SelectObject(dc, state.brush);
    SelectObject(dc, state.bitmap);
}

constexpr COLORREF kStateRed = RGB(200, 0, 0);

}  // namespace

TEST(DcState, SaveDcAndRestoreDcPutBackEverythingOfTheLevel)
{
    const HPEN pens[] = {CreatePen(PS_SOLID, 1, RGB(1, 1, 1)), CreatePen(PS_SOLID, 3, RGB(2, 2, 2))};
    const HBRUSH brushes[] = {CreateSolidBrush(RGB(3, 3, 3)), CreateSolidBrush(RGB(4, 4, 4))};
    const HBITMAP bitmaps[] = {CreateBitmap(2, 2, 1, 32, nullptr), CreateBitmap(3, 3, 1, 32, nullptr)};
    // The two states differ in every field, so a setting that SaveDC left out would show. The
    // second has the default modes OPAQUE and ALTERNATE, which leaves it to the first to prove
    // that the modes are restored.
    const SavedDcState first{RGB(10, 0, 0), RGB(0, 10, 0), TRANSPARENT, WINDING, 1, 2, pens[0], brushes[0], bitmaps[0]};
    const SavedDcState second{RGB(20, 0, 0), RGB(0, 20, 0), OPAQUE, ALTERNATE, 3, 4, pens[1], brushes[1], bitmaps[1]};
    const struct {
        const char* restore;
        std::vector<int> levels;
        const SavedDcState* expected;  // null: the state after the last save, unchanged
        // How many saved levels must remain after the restores: going back to level 1 also drops
        // level 2, and a refused restore leaves both.
        int levelsLeft;
    } cases[] = {
        {"the latest", {-1}, &second, 1},
        {"level 2", {2}, &second, 1},
        {"level 1", {1}, &first, 0},
        {"two back", {-2}, &first, 0},
        {"level 1, then level 2, which went with it", {1, 2}, &first, 0},
        {"a level above the saved ones", {3}, nullptr, 2},
        {"level 0", {0}, nullptr, 2},
        {"three back", {-3}, nullptr, 2},
    };
    for (const auto& c : cases) {
        const HDC dc = CreateCompatibleDC(nullptr);
        // Includes the default bitmap and the stock pen and brush, so writing this state back
        // later releases the objects under test from the current state.
        const SavedDcState initial = ReadDcState(dc);
        WriteDcState(dc, first);
        ASSERT_EQ(ReadDcState(dc), first) << "every setting takes";
        EXPECT_EQ(SaveDC(dc), 1);
        WriteDcState(dc, second);
        EXPECT_EQ(SaveDC(dc), 2);
        // Moves away from both saved states, so that a restore which did nothing could not pass
        // for success.
        WriteDcState(dc, initial);
        // Just the first restore of a list may succeed: in {1, 2} the first one removes level 2,
        // and the second call must fail without changing the state.
        for (std::size_t index = 0; index < c.levels.size(); ++index)
            EXPECT_EQ(RestoreDC(dc, c.levels[index]), c.expected && index == 0) << c.restore;
        EXPECT_EQ(ReadDcState(dc), c.expected ? *c.expected : initial) << c.restore;
        // SaveDC answers the number of the new level, so one more save reveals the depth: with 1
        // level left it returns 2.
        EXPECT_EQ(SaveDC(dc), c.levelsLeft + 1) << c.restore << ": the levels left";
        // Some cases end with levels still saved. Deleting the context must release what these
        // hold, or the next case could not select the bitmaps and the deletions after the loop
        // would fail.
        DeleteDC(dc);
    }
    for (const HGDIOBJ object : {HGDIOBJ(pens[0]), HGDIOBJ(pens[1]), HGDIOBJ(brushes[0]), HGDIOBJ(brushes[1]),
             HGDIOBJ(bitmaps[0]), HGDIOBJ(bitmaps[1])})
        EXPECT_TRUE(DeleteObject(object)) << "released by the contexts' end";
}

TEST(DcState, ANewContextHoldsTheStockObjectsAndTheDefaultColours)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
    BITMAP bitmap;
    // The default bitmap is 1 x 1, which is also the whole drawing area until another one is
    // selected.
    ASSERT_EQ(GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap), static_cast<int>(sizeof bitmap));
    EXPECT_EQ(bitmap.bmWidth, 1);
    EXPECT_EQ(bitmap.bmHeight, 1);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetPolyFillMode(dc), ALTERNATE);

    // The setters answer the previous value, so 0, which is no valid mode, can stand for failure.
    EXPECT_EQ(SetBkMode(dc, 7), 0) << "no such mode";
    EXPECT_EQ(SetPolyFillMode(dc, 0), 0);
    EXPECT_EQ(SetBkColor(dc, kStateRed), RGB(255, 255, 255)) << "the colour before";
    EXPECT_EQ(SetTextColor(dc, kStateRed), RGB(0, 0, 0));
    // Starts at a value other than the expected (0, 0), which shows that MoveToEx really wrote the
    // old position.
    POINT previous{9, 9};
    EXPECT_TRUE(MoveToEx(dc, 4, 5, &previous));
    EXPECT_EQ(std::tie(previous.x, previous.y), std::make_tuple(0, 0));
    DeleteDC(dc);
}

TEST(DcState, ABitmapIsSelectedIntoOneContextAtATime)
{
    const HDC first = CreateCompatibleDC(nullptr);
    const HDC second = CreateCompatibleDC(first);
    const HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    const HGDIOBJ initial = SelectObject(first, bitmap);
    ASSERT_NE(initial, nullptr);
    // The refusal leaves the bitmap with the first context, as the next call confirms by answering
    // it as the previous object.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr) << "held by the first";
    EXPECT_EQ(SelectObject(first, bitmap), bitmap) << "selected again into its own context";
    // The default bitmap came out of the first context and may still go into the second, so it is
    // exempt from the rule for ordinary bitmaps.
    EXPECT_EQ(SelectObject(second, initial), GetCurrentObject(second, OBJ_BITMAP)) << "the default goes anywhere";
    // Replacing the bitmap in the first context is what frees it for the second.
    SelectObject(first, initial);
    EXPECT_NE(SelectObject(second, bitmap), nullptr) << "free again";

    const HDC screen = GetDC(nullptr);
    const HBITMAP other = CreateBitmap(1, 1, 1, 32, nullptr);
    EXPECT_EQ(SelectObject(screen, other), nullptr) << "a window context has no bitmap";
    ReleaseDC(nullptr, screen);
    DeleteObject(other);
    DeleteDC(first);
    // The second context still has the bitmap selected; deleting the context ends that hold, and
    // the bitmap can then be deleted.
    DeleteDC(second);
    EXPECT_TRUE(DeleteObject(bitmap)) << "released when its context went";
}

TEST(DcState, AnObjectThatAContextHoldsCannotBeDeleted)
{
    MemoryCanvas canvas(4, 4);
    const HBRUSH brush = CreateSolidBrush(kStateRed);
    const HGDIOBJ previous = SelectObject(canvas.Dc(), brush);
    // Cleared so that ERROR_BUSY can come from the deletion and not from an earlier call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetLastError(), ERROR_BUSY);
    EXPECT_TRUE(PatBlt(canvas.Dc(), 0, 0, 4, 4, PATCOPY)) << "the brush is still there";
    EXPECT_EQ(canvas.Count(kStateRed), 16);

    // The saved level takes its own hold on the brush, so replacing it in the current state is not
    // enough to free it.
    SaveDC(canvas.Dc());
    SelectObject(canvas.Dc(), previous);
    EXPECT_FALSE(DeleteObject(brush)) << "a saved state holds it";
    // The restore uses up the level and makes the brush current again, which leaves one hold to
    // undo.
    RestoreDC(canvas.Dc(), -1);
    EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_BRUSH), brush);
    SelectObject(canvas.Dc(), previous);
    EXPECT_TRUE(DeleteObject(brush)) << "no longer held";
    // A successful deletion also removes the handle from the table.
    EXPECT_EQ(GdiHandleTable::FindAny(brush), nullptr);
}

TEST(DcState, DeletedHandlesFailEveryCallAndDrawNothing)
{
    MemoryCanvas canvas(6, 6);
    const HPEN pen = CreatePen(PS_SOLID, 1, kStateRed);
    const HBRUSH brush = CreateSolidBrush(kStateRed);
    const HBITMAP bitmap = CreateBitmap(6, 6, 1, 32, nullptr);
    const HDC dead = CreateCompatibleDC(nullptr);
    // None of these is selected anywhere, so the deletions must succeed before the dead handles
    // can be tried.
    for (const HGDIOBJ object : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(bitmap)})
        ASSERT_TRUE(DeleteObject(object));
    ASSERT_TRUE(DeleteDC(dead));
    const HDC dc = canvas.Dc();
    const RECT all{0, 0, 6, 6};
    const POINT points[] = {{0, 0}, {5, 0}, {5, 5}};
    // The calls signal failure with different values, such as null, 0, FALSE or CLR_INVALID, and
    // the lambdas reduce them to one question. Live and dead handles are mixed on purpose: dead
    // objects go to the live canvas context, and live points or stock objects go to the dead
    // context.
    const struct {
        const char* call;
        std::function<bool()> succeeded;
    } cases[] = {
        {"selecting the pen", [&] { return SelectObject(dc, pen) != nullptr; }},
        {"selecting the brush", [&] { return SelectObject(dc, brush) != nullptr; }},
        {"selecting the bitmap", [&] { return SelectObject(dc, bitmap) != nullptr; }},
        {"filling with the brush", [&] { return FillRect(dc, &all, brush) != 0; }},
        {"framing with the brush", [&] { return FrameRect(dc, &all, brush) != 0; }},
        {"a pattern of the bitmap", [&] { return CreatePatternBrush(bitmap) != nullptr; }},
        {"describing the pen", [&] { return GetObject(pen, 0, nullptr) != 0; }},
        {"reading the bitmap", [&] {
             BITMAPINFO info{};
             return GetDIBits(dc, bitmap, 0, 6, nullptr, &info, DIB_RGB_COLORS) != 0;
         }},
        {"deleting the brush again", [&] { return DeleteObject(brush) != FALSE; }},
        {"copying from the context", [&] { return BitBlt(dc, 0, 0, 6, 6, dead, 0, 0, SRCCOPY) != FALSE; }},
        {"copying into the context", [&] { return BitBlt(dead, 0, 0, 6, 6, dc, 0, 0, SRCCOPY) != FALSE; }},
        {"a pattern fill", [&] { return PatBlt(dead, 0, 0, 6, 6, PATCOPY) != FALSE; }},
        {"a rectangle", [&] { return Rectangle(dead, 0, 0, 6, 6) != FALSE; }},
        {"an ellipse", [&] { return Ellipse(dead, 0, 0, 6, 6) != FALSE; }},
        {"a pie", [&] { return Pie(dead, 0, 0, 6, 6, 6, 3, 3, 0) != FALSE; }},
        {"a polygon", [&] { return Polygon(dead, points, 3) != FALSE; }},
        {"a polyline", [&] { return Polyline(dead, points, 3) != FALSE; }},
        {"a line", [&] { return LineTo(dead, 5, 5) != FALSE; }},
        {"a pixel", [&] { return SetPixel(dead, 1, 1, kStateRed) != CLR_INVALID; }},
        {"reading a pixel", [&] { return GetPixel(dead, 1, 1) != CLR_INVALID; }},
        {"a focus frame", [&] { return DrawFocusRect(dead, &all) != FALSE; }},
        {"selecting into the context", [&] { return SelectObject(dead, GetStockObject(BLACK_PEN)) != nullptr; }},
        {"saving the context", [&] { return SaveDC(dead) != 0; }},
        {"a colour of the context", [&] { return SetBkColor(dead, kStateRed) != CLR_INVALID; }},
        {"a bitmap for the context", [&] { return CreateCompatibleBitmap(dead, 2, 2) != nullptr; }},
        {"a context like it", [&] { return CreateCompatibleDC(dead) != nullptr; }},
        {"deleting the context again", [&] { return DeleteDC(dead) != FALSE; }},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.succeeded()) << c.call;
        // A new canvas holds 0 and no opaque black, so a count of black pixels exposes a drawing
        // made with the default black pen, and red exposes the deleted pen or brush.
        EXPECT_EQ(canvas.Count(RGB(0, 0, 0)), 0) << c.call << " drew";
        EXPECT_EQ(canvas.Count(kStateRed), 0) << c.call << " drew";
    }
}

TEST(DcState, StockObjectsSurviveDeleteObject)
{
    for (const int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, DEFAULT_PALETTE}) {
        const HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, nullptr) << index;
        // Deleting a stock object reports success but leaves it in place, so the handle must still
        // be found afterwards.
        EXPECT_TRUE(DeleteObject(stock)) << index;
        EXPECT_NE(GdiHandleTable::FindAny(stock), nullptr) << index;
    }
}

TEST(DcState, TheDeviceIsTheScreensWithoutAPalette)
{
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const struct {
        int index;
        int value;
    } cases[] = {
        {LOGPIXELSX, 96},
        {LOGPIXELSY, 96},
        {BITSPIXEL, 32},
        {PLANES, 1},
        {TECHNOLOGY, DT_RASDISPLAY},
    };
    // The memory context was made from the screen's and must report the same capabilities.
    for (const HDC dc : {screen, memory}) {
        for (const auto& c : cases)
            EXPECT_EQ(GetDeviceCaps(dc, c.index), c.value) << c.index;
        EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
        // Both bits must be set; comparing with 0 would accept either one alone.
        EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & (RC_BITBLT | RC_STRETCHBLT), RC_BITBLT | RC_STRETCHBLT);
        EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
        EXPECT_GT(GetDeviceCaps(dc, VERTRES), 0);
    }
    // Without a context the answer is 0 and not the screen's value.
    EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 0);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST(DcState, PalettesAreKeptAndChangeNothing)
{
    LOGPALETTE palette;
    palette.palNumEntries = 1;
    palette.palPalEntry[0] = PALETTEENTRY{1, 2, 3, 0};
    const HPALETTE made = CreatePalette(&palette);
    ASSERT_NE(made, nullptr);
    WORD entries = 0;
    // For a palette GetObject gives just the number of entries, in one WORD.
    EXPECT_EQ(GetObject(made, sizeof entries, &entries), static_cast<int>(sizeof entries));
    EXPECT_EQ(entries, 1);
    palette.palVersion = 0x200;
    EXPECT_EQ(CreatePalette(&palette), nullptr) << "another version";

    MemoryCanvas canvas(2, 1);
    EXPECT_EQ(SelectObject(canvas.Dc(), made), nullptr) << "palettes have their own call";
    EXPECT_EQ(SelectPalette(canvas.Dc(), made, FALSE), GetStockObject(DEFAULT_PALETTE));
    // 0 means that no entries were remapped, while GDI_ERROR below is the failure value.
    EXPECT_EQ(RealizePalette(canvas.Dc()), 0u);
    EXPECT_EQ(RealizePalette(nullptr), GDI_ERROR);
    EXPECT_FALSE(DeleteObject(made)) << "selected";
    // PALETTERGB marks the colour with a flag in its high byte, and the pixel must read back as
    // the plain RGB value without it.
    SetPixel(canvas.Dc(), 0, 0, PALETTERGB(10, 20, 30));
    EXPECT_EQ(GetPixel(canvas.Dc(), 0, 0), RGB(10, 20, 30));
    // Selecting the stock palette answers the one it replaces and frees it for deletion.
    EXPECT_EQ(SelectPalette(canvas.Dc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE), made);
    EXPECT_TRUE(DeleteObject(made));
}

TEST(DcState, ObjectsDescribeThemselves)
{
    const HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
    LOGPEN logPen;
    ASSERT_EQ(GetObject(pen, sizeof logPen, &logPen), static_cast<int>(sizeof logPen));
    EXPECT_EQ(logPen.lopnWidth.x, 3);
    EXPECT_EQ(logPen.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(GetObject(pen, 2, &logPen), 0) << "too small";
    EXPECT_EQ(CreatePen(3, 1, 0), nullptr) << "a dashed style is not made";

    const HBITMAP plain = CreateBitmap(5, 3, 1, 32, nullptr);
    // The section has the same size as the plain bitmap, so the differences in their descriptions
    // come from their kind.
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 5;
    info.bmiHeader.biHeight = -3;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    EXPECT_NE(bits, nullptr);
    DIBSECTION description;
    // The buffer has room for a DIBSECTION, yet a plain bitmap fills in just the BITMAP at its
    // start. A row is 5 pixels of 4 bytes, hence the width of 20 bytes.
    EXPECT_EQ(GetObject(plain, sizeof description, &description), static_cast<int>(sizeof(BITMAP)))
        << "a plain bitmap is no section";
    EXPECT_EQ(description.dsBm.bmBits, nullptr);
    EXPECT_EQ(std::tie(description.dsBm.bmWidth, description.dsBm.bmHeight, description.dsBm.bmWidthBytes,
                  description.dsBm.bmBitsPixel),
        std::make_tuple(5, 3, 20, WORD{32}));
    EXPECT_EQ(GetObject(section, sizeof description, &description), static_cast<int>(sizeof description));
    // The description gives the same address that CreateDIBSection handed out.
    EXPECT_EQ(description.dsBm.bmBits, bits);
    EXPECT_EQ(description.dsBmih.biBitCount, 32);
    EXPECT_EQ(description.dsBmih.biHeight, -3) << "top down";
    EXPECT_EQ(CreateBitmap(2, 2, 1, 24, nullptr), nullptr) << "only 32 bits per pixel";
    // Changes the depth alone, so the refusal below is about the 24 bits and not the size.
    info.bmiHeader.biBitCount = 24;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    for (const HGDIOBJ object : {HGDIOBJ(pen), HGDIOBJ(plain), HGDIOBJ(section)})
        DeleteObject(object);
}

// One loop puts the same three questions to each kind of object: its size without a buffer, a
// buffer one byte short, and one with room to spare.
TEST(DcState, FixedSizeDescriptionsTellTheirSizeAndRefuseASmallBuffer)
{
    LOGPALETTE palette{0x300, 1, {PALETTEENTRY{1, 2, 3, 0}}};
    LOGFONTW font{};
    font.lfHeight = -12;
    const struct {
        const char* name;
        HGDIOBJ object;
        int size;
    } cases[] = {
        {"pen", CreatePen(PS_SOLID, 1, 0), sizeof(LOGPEN)},
        {"brush", CreateSolidBrush(RGB(4, 5, 6)), sizeof(LOGBRUSH)},
        {"palette", CreatePalette(&palette), sizeof(WORD)},
        {"font", CreateFontIndirectW(&font), sizeof(LOGFONTW)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.object, nullptr);
        // Sized and aligned for LOGFONTW, the largest of the four structures.
        alignas(LOGFONTW) unsigned char buffer[sizeof(LOGFONTW)] = {};
        EXPECT_EQ(GetObject(c.object, 0, nullptr), c.size);
        // A short buffer is refused as a whole and not filled in part.
        EXPECT_EQ(GetObject(c.object, c.size - 1, buffer), 0);
        // The answer is the size of the structure and not that of the larger buffer.
        EXPECT_EQ(GetObject(c.object, sizeof buffer, buffer), c.size);
        DeleteObject(c.object);
    }
    LOGBRUSH brush;
    const HBRUSH solid = CreateSolidBrush(RGB(4, 5, 6));
    ASSERT_EQ(GetObject(solid, sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(std::tie(brush.lbStyle, brush.lbColor), std::make_tuple(UINT{BS_SOLID}, RGB(4, 5, 6)));
    DeleteObject(solid);
}

TEST(DcState, AMemoryContextDrawsOnlyOnItsSelectedBitmap)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(std::tie(box.left, box.top, box.right, box.bottom), std::make_tuple(0, 0, 1, 1)) << "the default";
    // Saved while the default bitmap is selected, so restoring this level also takes the new
    // bitmap out of the context.
    const int level = SaveDC(dc);
    MemoryCanvas canvas(7, 5);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 7, 5);
    SelectObject(dc, bitmap);
    // The clip box follows the selected bitmap without any clip call.
    GetClipBox(dc, &box);
    EXPECT_EQ(std::tie(box.left, box.top, box.right, box.bottom), std::make_tuple(0, 0, 7, 5));
    const HBRUSH brush = CreateSolidBrush(kStateRed);
    const RECT beyond{-3, -3, 20, 20};
    FillRect(dc, &beyond, brush);
    // Copies the result to a canvas whose pixels can be counted: 7 x 5 gives 35, so the oversized
    // fill covered the whole bitmap.
    BitBlt(canvas.Dc(), 0, 0, 7, 5, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Count(kStateRed), 35);
    // Here the level is given by its number; -1 would name the same one.
    RestoreDC(dc, level);
    GetClipBox(dc, &box);
    EXPECT_EQ(std::tie(box.left, box.top, box.right, box.bottom), std::make_tuple(0, 0, 1, 1)) << "restored";
    EXPECT_TRUE(DeleteObject(bitmap)) << "no longer selected";
    DeleteObject(brush);
    DeleteDC(dc);
}
