/*
 * Sends EM_FORMATRANGE and EM_DISPLAYBAND to a small rich edit and checks the heights it measures,
 * the character it stops at and the pixels it draws. The fixture makes the control. Each step
 * builds a fresh request with Range, because formatting writes the used height back into
 * rc.bottom, and sends it with Format. The drawing test first paints the page in a colour of its
 * own with FillPage, so that ExpectBandAt can tell drawn pixels from untouched ones.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/richedit/RichEdit.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/win/MulDiv.h"
#include "tests/platform/ui/controls/EditFixture.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr COLORREF kPage = RGB(0, 0, 255);
constexpr COLORREF kControlBackground = RGB(255, 255, 0);
// Four inches, an inch less than the five that the drawing test fills, so page colour must remain
// to the right of the text.
constexpr LONG kWidthTwips = 4 * 1440;

// A rich edit of three paragraphs in a 13-pixel font on a yellow background, and the contexts that
// it is formatted into.
class RichFormatting : public testing::Test {
protected:
    RichFormatting()
    {
        const LOGFONTW description = TestLogFont(L"Tahoma", -13);
        m_font = CreateFontIndirectW(&description);
        m_rich = m_host.AddEdit(ES_MULTILINE, 0, L"First line\rSecond line\rThird", RECT{10, 10, 210, 90}, 100,
            kRichEditClassName);
        SendMessage(m_rich, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        SendMessage(m_rich, EM_SETBKGNDCOLOR, 0, kControlBackground);
    }

    ~RichFormatting() override
    {
        // A null range makes the control drop the formatting it cached. m_host is a member and is
        // destroyed only after this body, so the window can still take the message.
        SendMessage(m_rich, EM_FORMATRANGE, 0, 0);
        DeleteObject(m_font);
    }

    static FORMATRANGE Range(HDC dc, LONG heightTwips)
    {
        FORMATRANGE range;
        range.hdc = dc;
        range.hdcTarget = dc;
        range.rc = RECT{0, 0, kWidthTwips, heightTwips};
        range.rcPage = range.rc;
        // From 0 to -1 is the whole text.
        range.chrg = CHARRANGE{0, -1};
        return range;
    }

    static void FillPage(HDC dc, int width, int height)
    {
        const RECT page{0, 0, width, height};
        const HBRUSH brush = CreateSolidBrush(kPage);
        FillRect(dc, &page, brush);
        DeleteObject(brush);
    }

    LRESULT Format(FORMATRANGE& range, bool render) const
    {
        // A zero wParam only measures. The result is the index of the first character that did not
        // fit.
        return SendMessage(m_rich, EM_FORMATRANGE, render, reinterpret_cast<LPARAM>(&range));
    }

    // The text drawn opaque from the left edge, nothing to its right or below it.
    static void ExpectBandAt(HDC dc, POINT origin, int usedPixels, int width)
    {
        // A failing ASSERT leaves only this helper, and the calling test goes on.
        for (int y = origin.y; y < origin.y + usedPixels; ++y) {
            for (int x = origin.x; x < origin.x + 10; ++x)
                ASSERT_NE(GetPixel(dc, x, y), kPage) << x << ", " << y;
        }
        EXPECT_EQ(GetPixel(dc, origin.x + 2, origin.y + 2), kControlBackground);
        EXPECT_EQ(GetPixel(dc, width - 2, origin.y + 2), kPage);
        EXPECT_EQ(GetPixel(dc, origin.x + 2, origin.y + usedPixels + 2), kPage);
        // With the origin at the top edge there is no row above to look at.
        if (origin.y > 2) {
            EXPECT_EQ(GetPixel(dc, origin.x + 2, origin.y - 2), kPage);
        }
    }

    EditHost m_host;
    HFONT m_font = nullptr;
    HWND m_rich = nullptr;
};

}  // namespace

TEST_F(RichFormatting, MeasuresTheSameTwipsAtEachResolutionAndStopsAtTheFirstLineThatDoesNotFit)
{
    const HDC screen = CreateCompatibleDC(nullptr);
    const HDC printer = CreatePrinterResolutionDC(600, 600, 600 * 5, 600 * 5);
    // A metafile's context measures for its reference.
    const HDC metafile = CreateEnhMetaFileW(printer, nullptr, nullptr, nullptr);
    const std::wstring text = L"First line\rSecond line\rThird";
    LONG screenHeight = 0;
    for (const HDC dc : {screen, printer, metafile}) {
        SCOPED_TRACE(GetDeviceCaps(dc, LOGPIXELSY));
        // Far taller than three lines, so everything fits and rc.bottom comes back as the height
        // used.
        FORMATRANGE range = Range(dc, 100000);
        EXPECT_EQ(Format(range, false), static_cast<LRESULT>(text.size()));
        const LONG allLines = range.rc.bottom;
        // Three lines of a 13-pixel font: about 3 x 16 pixels at 96 per inch, 720 twips.
        EXPECT_GT(allLines, 450);
        EXPECT_LT(allLines, 1000);
        // The screen comes first in the list, so its height is known when the other two are
        // compared with it.
        if (dc == screen)
            screenHeight = allLines;
        else
            EXPECT_LE(std::abs(allLines - screenHeight), screenHeight / 10);

        // Room for one line but not two: of 720 twips this allows 250, and formatting stops at 11,
        // where the second paragraph begins.
        range = Range(dc, allLines / 3 + 10);
        EXPECT_EQ(Format(range, false), static_cast<LRESULT>(text.find(L"Second")));
        EXPECT_NEAR(range.rc.bottom, allLines / 3, allLines / 30 + 15);

        range = Range(dc, 100000);
        // Starting at 23 measures the last line alone, yet the result is still an index into the
        // whole text, 28.
        range.chrg = CHARRANGE{static_cast<LONG>(text.find(L"Third")), -1};
        EXPECT_EQ(Format(range, false), static_cast<LRESULT>(text.size()));
        EXPECT_NEAR(range.rc.bottom, allLines / 3, allLines / 30 + 15);

        // Less than a line high, so no character is taken and no height used.
        range = Range(dc, 20);
        EXPECT_EQ(Format(range, false), 0);
        EXPECT_EQ(range.rc.bottom, 0);
    }
    DeleteEnhMetaFile(CloseEnhMetaFile(metafile));
    DeleteDC(printer);
    DeleteDC(screen);
}

TEST_F(RichFormatting, DrawsEachRunOpaqueOnTheControlsBackgroundIntoPrinterAndScreenContexts)
{
    const HDC screen = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateBitmap(500, 200, 1, 32, nullptr);
    const HGDIOBJ before = SelectObject(screen, bitmap);
    const HDC printer = CreatePrinterResolutionDC(600, 600, 600 * 5, 600 * 2);
    for (const HDC dc : {screen, printer}) {
        const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
        SCOPED_TRACE(pixelsPerInch);
        // 480 pixels on a 96 per inch screen, which the 500-pixel bitmap holds, and 3000 dots on
        // the printer.
        const int width = pixelsPerInch * 5;
        FillPage(dc, width, pixelsPerInch * 2);
        FORMATRANGE range = Range(dc, 100000);
        Format(range, true);
        // Twips to device pixels: 720 become 48 at 96 per inch and 300 at 600.
        const int used = MulDiv(range.rc.bottom, pixelsPerInch, 1440);
        ExpectBandAt(dc, POINT{0, 0}, used, width);

        FillPage(dc, width, pixelsPerInch * 2);
        range = Range(dc, 100000);
        // Measuring must leave the page untouched. The layout it caches is what EM_DISPLAYBAND
        // then draws at the band's corner, a quarter inch in.
        Format(range, false);
        EXPECT_EQ(GetPixel(dc, 2, 2), kPage);
        const RECT band{pixelsPerInch / 4, pixelsPerInch / 4, width, pixelsPerInch * 2};
        EXPECT_TRUE(SendMessage(m_rich, EM_DISPLAYBAND, 0, reinterpret_cast<LPARAM>(&band)));
        ExpectBandAt(dc, POINT{band.left, band.top}, used, width);
    }
    // With the cached layout dropped there is nothing to display, so the next band must fail.
    SendMessage(m_rich, EM_FORMATRANGE, 0, 0);
    const RECT band{0, 0, 100, 100};
    EXPECT_FALSE(SendMessage(m_rich, EM_DISPLAYBAND, 0, reinterpret_cast<LPARAM>(&band)));
    DeleteDC(printer);
    // A bitmap has to be selected out of its context before it is deleted.
    SelectObject(screen, before);
    DeleteObject(bitmap);
    DeleteDC(screen);
}
