// The rich edit as the program prints and exports with it: pictures inserted as static objects made
// of a framework data source, and the text formatted into a metafile that is played on the page
// through the record filter that takes its background away.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/gdi/images/PngCodec.h"
#include "platform/mfc/OleDataSource.h"
#include "platform/ole/StaticObject.h"
#include "platform/gdi/Bitmap.h"
#include "platform/richedit/RichEditOle.h"
#include "platform/ui/shell/Clipboard.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/win/MulDiv.h"
#include "tests/platform/gdi/ImageFixtures.h"
#include "tests/platform/richedit/MemoryOleCallback.h"
#include "tests/platform/richedit/RtfStreams.h"
#include "tests/platform/ui/controls/EditFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/gdi/BackgroundFilter.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Paper, control background and black text all differ, so a pixel's colour tells where it came
// from.
constexpr COLORREF kPrintedPaper = RGB(0, 0, 255);
constexpr COLORREF kPrintedBackground = RGB(255, 255, 0);

// The program's drawing of the whole text into the rectangle of dc, aligned as DrawText's flags
// say (0 top, 4 centre, 8 bottom); the height of the text in dc's units.
int DrawRichText(HWND rich, HDC dc, const RECT& rect, int alignment)
{
    // Keeps the clipping and background mode changed below from leaking into the caller's next
    // drawing.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, 0, alignment != 0 ? rect.top : 0, rect.right, rect.bottom);
    const int pixelsX = GetDeviceCaps(dc, LOGPIXELSX);
    const int pixelsY = GetDeviceCaps(dc, LOGPIXELSY);
    // The frame is in hundredths of a millimetre, 2540 to the inch: 600 pixels at 600 per inch
    // give 2540.
    const RECT frame{0, 0, MulDiv(rect.right - rect.left, 2540, pixelsX), MulDiv(rect.bottom - rect.top, 2540, pixelsY)};
    const HDC metafile = CreateEnhMetaFileW(dc, nullptr, &frame, nullptr);
    SetBkMode(metafile, TRANSPARENT);
    // Formatting works in twips, 1440 to the inch, so the same 600 pixels become 1440.
    const LONG width = MulDiv(rect.right - rect.left, 1440, pixelsX);
    FORMATRANGE range;
    range.hdc = metafile;
    range.hdcTarget = metafile;
    // Far taller than the text, so that everything is formatted in one pass; the control then sets
    // the bottom to where the text ends.
    range.rc = RECT{0, 0, width, 100000};
    range.rcPage = range.rc;
    range.chrg = CHARRANGE{0, -1};
    // A wParam of 0 only measures; the drawing comes from EM_DISPLAYBAND.
    SendMessage(rich, EM_FORMATRANGE, 0, reinterpret_cast<LPARAM>(&range));
    RECT band{0, 0, width, 100000};
    SendMessage(rich, EM_DISPLAYBAND, 0, reinterpret_cast<LPARAM>(&band));
    // A null range frees what the control cached while formatting, so it must come after the band
    // has been drawn.
    SendMessage(rich, EM_FORMATRANGE, 0, 0);
    // Ends the recording and the device context with it; the handle returned must be deleted
    // separately.
    const HENHMETAFILE played = CloseEnhMetaFile(metafile);
    SetBkMode(dc, TRANSPARENT);
    // Back from twips to the units of dc: 480 twips are 32 pixels at 96 per inch.
    const int height = MulDiv(range.rc.bottom, pixelsY, 1440) - MulDiv(range.rc.top, pixelsY, 1440);
    RECT target = rect;
    if (alignment == 8 || alignment == 4) {
        // Text taller than its room starts at 0 instead of above the page: with a bottom of 12 and
        // a height of 32 the top would be -20. Centred between 20 and 180, the same text starts at
        // 84.
        target.top = std::max<LONG>(0, alignment == 8 ? rect.bottom - height : (rect.top + rect.bottom - height) / 2);
        // The target keeps the height of rect, from which the metafile's frame was made; another
        // height would stretch the text.
        target.bottom = target.top + (rect.bottom - rect.top);
    }
    if (alignment == 0 || alignment == 4 || alignment == 8)
        EnumEnhMetaFile(dc, played, WithoutBackgrounds, nullptr, &target);
    DeleteEnhMetaFile(played);
    RestoreDC(dc, saved);
    return height;
}

// The rows of the page that hold anything but paper, and whether any pixel is the control's
// background.
struct Drawn {
    // Stays -1 when nothing but paper was found.
    int top = -1;
    // One past the last drawn row, so it can be compared directly with a rectangle's bottom.
    int bottom = -1;
    bool background = false;
};

Drawn DrawnOn(HDC dc, SIZE page)
{
    Drawn drawn;
    for (int y = 0; y < page.cy; ++y) {
        for (int x = 0; x < page.cx; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            drawn.background = drawn.background || pixel == kPrintedBackground;
            if (pixel != kPrintedPaper) {
                // Rows are walked downwards, so the first hit fixes the top and each later one
                // moves the bottom.
                drawn.top = drawn.top < 0 ? y : drawn.top;
                drawn.bottom = y + 1;
            }
        }
    }
    return drawn;
}

void FillPaper(HDC dc, SIZE page)
{
    const RECT whole{0, 0, page.cx, page.cy};
    const HBRUSH brush = CreateSolidBrush(kPrintedPaper);
    FillRect(dc, &whole, brush);
    DeleteObject(brush);
}

}  // namespace

// Repeats the same checks on a bitmap and on a printer context, with all distances scaled, so a
// mistake in converting units shows on at least one of them. The page is painted over before each
// drawing, because DrawnOn sees whatever an earlier one left.
TEST(RichEditPrinting, TheTextStandsOnThePageWithoutItsBackgroundPlacedByTheAlignment)
{
    EditHost host;
    const LOGFONTW description = TestLogFont(L"Tahoma", -13);
    const HFONT font = CreateFontIndirectW(&description);
    const HWND rich =
        host.AddEdit(ES_MULTILINE, 0, L"Header of the week\rpage 1", RECT{10, 10, 210, 90}, 100, kRichEditClassName);
    SendMessage(rich, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // A colour found nowhere else on the page, so a single background pixel that gets through the
    // filter is noticed.
    SendMessage(rich, EM_SETBKGNDCOLOR, 0, kPrintedBackground);

    const HDC screen = CreateCompatibleDC(nullptr);
    // Holds the page of 288 by 192 pixels that the loop works out for 96 per inch.
    const HBITMAP bitmap = CreateBitmap(300, 200, 1, 32, nullptr);
    const HGDIOBJ before = SelectObject(screen, bitmap);
    const HDC printer = CreatePrinterResolutionDC(600, 600, 600 * 3, 600 * 2);
    for (const HDC dc : {screen, printer}) {
        const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
        SCOPED_TRACE(dpi);
        const SIZE page{dpi * 3, dpi * 2};
        // Turns a distance at 96 per inch into the units of dc: 20 becomes 125 at 600 per inch.
        const auto scaled = [&](int pixels) { return MulDiv(pixels, dpi, 96); };

        // Two lines of a 13-pixel font: about 32 pixels at 96 per inch.
        FillPaper(dc, page);
        const int height = DrawRichText(rich, dc, RECT{0, scaled(20), page.cx, scaled(180)}, 0);
        EXPECT_NEAR(height, scaled(32), scaled(6));
        Drawn drawn = DrawnOn(dc, page);
        EXPECT_FALSE(drawn.background);
        EXPECT_GE(drawn.top, scaled(20));
        EXPECT_LE(drawn.top, scaled(26));
        EXPECT_LE(drawn.bottom, scaled(20) + height);

        // Bottom: ending at the rectangle's bottom; taller than the rectangle: from the top of dc.
        FillPaper(dc, page);
        DrawRichText(rich, dc, RECT{0, scaled(20), page.cx, scaled(180)}, 8);
        drawn = DrawnOn(dc, page);
        EXPECT_FALSE(drawn.background);
        EXPECT_GE(drawn.top, scaled(180) - height);
        EXPECT_LE(drawn.bottom, scaled(180));
        EXPECT_GE(drawn.bottom, scaled(180) - scaled(8));
        FillPaper(dc, page);
        // Only 12 pixels high for about 32 pixels of text, which forces the case where the top is
        // held at 0.
        DrawRichText(rich, dc, RECT{0, 0, page.cx, scaled(12)}, 8);
        drawn = DrawnOn(dc, page);
        EXPECT_GE(drawn.top, 0);
        EXPECT_LE(drawn.top, scaled(6)) << "the first line starts at the top, not above it";

        // Centre.
        FillPaper(dc, page);
        DrawRichText(rich, dc, RECT{0, scaled(20), page.cx, scaled(180)}, 4);
        drawn = DrawnOn(dc, page);
        const int top = (scaled(20) + scaled(180) - height) / 2;
        EXPECT_GE(drawn.top, top);
        EXPECT_LE(drawn.top, top + scaled(6));
        EXPECT_LE(drawn.bottom, top + height);

        // Any other alignment draws nothing.
        FillPaper(dc, page);
        DrawRichText(rich, dc, RECT{0, scaled(20), page.cx, scaled(180)}, 2);
        EXPECT_EQ(DrawnOn(dc, page).top, -1);
    }
    DeleteDC(printer);
    // A bitmap cannot be deleted while it is selected into a device context, so the earlier one
    // goes back first.
    SelectObject(screen, before);
    DeleteObject(bitmap);
    DeleteDC(screen);
    DestroyWindow(rich);
    DeleteObject(font);
}

// Follows a picture from a file through the data source and the static object into the control,
// then out again as RTF and onto a printed page.
TEST(RichEditPrinting, APictureOnWhiteIsInsertedAsAStaticObjectWrittenAsPngAndEveryObjectReleased)
{
    // Taken before the control or the callback exists, and compared once the window is gone.
    const std::size_t objects = ComObjectsInUse();
    EditHost host;
    const HWND rich = host.AddEdit(ES_MULTILINE, 0, L"Cover", RECT{10, 10, 210, 90}, 100, kRichEditClassName);
    auto* const callback = new MemoryOleCallback;
    SendMessage(rich, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(callback));
    // The control keeps its own reference, so the pointer stays usable below while the control
    // lives.
    callback->Release();

    // Transparent, half transparent and opaque pixels.
    ArgbImage picture(3, 1);
    picture.pixels = {0x00000000u, 0x80FF0000u, 0xFF00FF00u};
    const ScratchFolder folder;
    const std::wstring path = WritePlusImageFile(folder, "picture.png", *EncodePng(picture));
    const std::unique_ptr<Gdiplus::Bitmap> loaded(Gdiplus::Bitmap::FromFile(path.c_str()));
    ASSERT_TRUE(loaded);
    HBITMAP opaque = nullptr;
    // Blends the transparency over white, since the bitmap passed on as CF_BITMAP is to be opaque.
    ASSERT_EQ(loaded->GetHBITMAP(Gdiplus::Color(255, 255, 255, 255), &opaque), Gdiplus::Ok);
    {
        COleDataSource source;
        STGMEDIUM medium;
        medium.tymed = TYMED_GDI;
        medium.hBitmap = opaque;
        // The data source takes over the medium and the bitmap in it, so neither is freed here.
        source.CacheData(CF_BITMAP, &medium);
        // GetInterface adds no reference, so data is not released and must not be used after
        // source leaves this block.
        auto* const data = static_cast<IDataObject*>(source.GetInterface(&IID_IDataObject));
        // Says that the data holds no embeddable object, only a picture that can become a static
        // one.
        ASSERT_EQ(OleQueryCreateFromData(data), OLE_S_STATIC);
        IRichEditOle* ole = nullptr;
        ASSERT_TRUE(SendMessage(rich, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole)));
        IOleClientSite* site = nullptr;
        ASSERT_EQ(ole->GetClientSite(&site), S_OK);
        IStorage* storage = nullptr;
        ASSERT_EQ(callback->GetNewStorage(&storage), S_OK);
        FORMATETC format{.cfFormat = CF_BITMAP, .ptd = nullptr, .dwAspect = DVASPECT_CONTENT, .lindex = -1, .tymed = TYMED_GDI};
        IOleObject* object = nullptr;
        ASSERT_EQ(OleCreateStaticFromData(data, IID_IOleObject, OLERENDER_FORMAT, &format, site, storage,
                      reinterpret_cast<void**>(&object)),
            S_OK);
        REOBJECT record;
        ASSERT_EQ(object->GetUserClassID(&record.clsid), S_OK);
        // In front of the text, which puts the picture at the left edge when it is printed.
        record.cp = 0;
        record.poleobj = object;
        record.pstg = storage;
        record.polesite = site;
        // A size of zero leaves the extent to the object itself.
        record.sizel = SIZEL{0, 0};
        record.dvaspect = DVASPECT_CONTENT;
        record.dwFlags = REO_RESIZABLE;
        record.dwUser = 0;
        EXPECT_EQ(ole->InsertObject(&record), S_OK);
        // The control holds references of its own by now. Each one obtained here has to go, or the
        // count at the end would be too high.
        object->Release();
        storage->Release();
        site->Release();
        ole->Release();
    }
    // The five letters of "Cover" and one character that stands for the object.
    EXPECT_EQ(SendMessage(rich, WM_GETTEXTLENGTH, 0, 0), 6);

    const std::string rtf = RtfOf(rich);
    const std::size_t blip = rtf.find("\\pngblip");
    ASSERT_NE(blip, std::string::npos) << rtf;
    std::vector<BYTE> png;
    // Starts 8 characters on, past the word itself, and reads pairs of hex digits up to the
    // closing brace, passing over characters that are not hex digits. The bound keeps a second
    // digit within the string.
    for (std::size_t at = blip + 8; at + 1 < rtf.size() && rtf[at] != '}'; ++at) {
        if (std::isxdigit(static_cast<unsigned char>(rtf[at])) == 0)
            continue;
        png.push_back(static_cast<BYTE>(std::stoi(rtf.substr(at, 2), nullptr, 16)));
        // Passes the second digit of the pair; the loop's own step then moves on to the next pair.
        ++at;
    }
    const std::optional<ArgbImage> read = DecodePng(png);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width, 3);
    ASSERT_EQ(read->height, 1);
    // On white: transparent is white, half transparent red is pink, green stays green.
    EXPECT_EQ(read->pixels[0], 0xFFFFFFFFu);
    // An alpha of 0x80, or 128, lets 127 of white's 255 through in green and blue, which is 0x7F,
    // while red stays full.
    EXPECT_EQ(read->pixels[1], 0xFFFF7F7Fu);
    EXPECT_EQ(read->pixels[2], 0xFF00FF00u);

    // Printed, the picture comes through the metafile as its pixels.
    const HDC printer = CreatePrinterResolutionDC(600, 600, 600, 300);
    FillPaper(printer, SIZE{600, 300});
    DrawRichText(rich, printer, RECT{0, 0, 600, 300}, 0);
    int green = 0;
    for (int y = 0; y < 300; ++y) {
        // The picture is about 19 columns wide at this resolution and stands first, so 60 columns
        // hold it all.
        for (int x = 0; x < 60; ++x)
            green += GetPixel(printer, x, y) == RGB(0, 255, 0) ? 1 : 0;
    }
    // One pixel at 96 per inch stands for about 6 by 6 at 600.
    EXPECT_GE(green, 25);
    // The bounds are 5 by 5 and 7 by 7, one step either side of the expected size.
    EXPECT_LE(green, 49);
    DeleteDC(printer);

    // Destroying the window makes the control drop the callback, the object and its storage, which
    // the count then confirms.
    DestroyWindow(rich);
    EXPECT_EQ(ComObjectsInUse(), objects);
}
