/*
 * Checks that a printer context works at its own resolution, from the page size it reports to the
 * fonts and unit conversions that depend on it. Printers of 600 and 300 dots per inch are set
 * against each other and against a 96-dot screen context. Contexts are lent to CDC wrappers with
 * Attach and taken back with Detach before the wrapper goes.
 */
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/win/MulDiv.h"
#include "tests/support/gdi/TestFonts.h"
#include "tests/support/gdi/TestPrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(PrinterResolution, APrintersContextAnswersItsResolutionAndPage)
{
    struct PrinterCase {
        int dotsPerInch;
        SIZE page;
    };
    // Both pages are 210 x 297 mm: 210 / 25.4 * 600 = 4960.6 rounds to 4961, and at 300 dots it is
    // 2480.3, so 2480.
    for (const PrinterCase& c : {PrinterCase{600, SIZE{4961, 7016}}, PrinterCase{300, SIZE{2480, 3508}}}) {
        SCOPED_TRACE(c.dotsPerInch);
        const TestPrinter printer(c.dotsPerInch);
        const HDC dc = printer.Dc();
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.dotsPerInch);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dotsPerInch);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.page.cx);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.page.cy);
        // The physical page equals the printable one, so these printers have no unprintable
        // margin.
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.page.cx);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.page.cy);
        EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 210);
        EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 297);
        RECT clip;
        EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
        EXPECT_EQ(clip.right, c.page.cx);
        EXPECT_EQ(clip.bottom, c.page.cy);
        EXPECT_EQ(GetPixel(dc, c.page.cx - 1, c.page.cy - 1), RGB(255, 255, 255)) << "white paper";

        const HDC compatible = CreateCompatibleDC(dc);
        EXPECT_EQ(GetDeviceCaps(compatible, LOGPIXELSY), c.dotsPerInch) << "a memory context for the printer";
        DeleteDC(compatible);
    }
    // A memory context made from no other context follows the screen and has no physical page.
    const HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(memory, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(memory, PHYSICALWIDTH), 0);
    DeleteDC(memory);
    EXPECT_EQ(CreatePrinterResolutionDC(0, 600, 100, 100), nullptr);
}

TEST(PrinterResolution, AnAttachedPrintersContextIsPrinting)
{
    const TestPrinter printer(600);
    CDC printing;
    printing.Attach(printer.Dc());
    EXPECT_TRUE(printing.IsPrinting());
    // The context belongs to the test printer, and a CDC deletes what is still attached when it is
    // destroyed, so it is taken back first.
    printing.Detach();
    EXPECT_FALSE(printing.IsPrinting());

    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    EXPECT_FALSE(memory.IsPrinting());
}

// A font of the size in tenths of a point made for the device, as a device font is: minus the
// device's resolution times the size over the screen's 96 times 10.
LONG DeviceFontHeight(int dotsPerInch, int size)
{
    // Negative heights ask for the character height without internal leading. At 600 dots and size
    // 100 the quotient is 62.5, which MulDiv rounds to 63; at 300 it is 31.25, giving 31.
    return -MulDiv(dotsPerInch, size, 96 * 10);
}

TEST(PrinterResolution, FontsMadeForAPrinterMeasureAtItsPixels)
{
    const TestPrinter fine(600);
    const TestPrinter coarse(300);
    constexpr int kSize = 100;
    TEXTMETRICW metrics[2];
    SIZE extents[2];
    int index = 0;
    for (const TestPrinter* printer : {&fine, &coarse}) {
        const LONG height = DeviceFontHeight(GetDeviceCaps(printer->Dc(), LOGPIXELSY), kSize);
        // The font stays selected until the end of the loop body, so the metrics and the extent
        // have to be read before then.
        SelectedFont font(printer->Dc(), L"Tahoma", height);
        ASSERT_TRUE(GetTextMetricsW(printer->Dc(), &metrics[index]));
        EXPECT_EQ(metrics[index].tmHeight - metrics[index].tmInternalLeading, -height);
        ASSERT_TRUE(GetTextExtentPoint32W(printer->Dc(), L"Timetable", 9, &extents[index]));
        ++index;
    }
    EXPECT_EQ(DeviceFontHeight(600, kSize), -63);
    EXPECT_EQ(DeviceFontHeight(300, kSize), -31);
    // The heights asked for are 63 and 31, not an exact double, so a small difference is allowed.
    EXPECT_NEAR(metrics[0].tmHeight, 2 * metrics[1].tmHeight, 2);
    // Hinting rounds each glyph's advance at each size.
    EXPECT_NEAR(extents[0].cx, 2 * extents[1].cx, extents[0].cx / 25);
    EXPECT_EQ(extents[0].cy, metrics[0].tmHeight);

    // A point font on the printer's context goes through its resolution.
    CDC printing;
    printing.Attach(fine.Dc());
    CFont pointFont;
    ASSERT_TRUE(pointFont.CreatePointFont(kSize, L"Tahoma", &printing));
    LOGFONT description;
    pointFont.GetLogFont(&description);
    // Tenths of a point at 72 points to the inch make 720, so the height here is 600 * 100 / 720 =
    // 83, unlike the 63 of DeviceFontHeight.
    EXPECT_EQ(description.lfHeight, -MulDiv(600, kSize, 720));
    printing.Detach();
}

TEST(PrinterResolution, HimetricConversionsGoBothWaysOnTheScreenAndThePrinter)
{
    const TestPrinter printer(600);
    CDC printing;
    printing.Attach(printer.Dc());
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    struct HimetricCase {
        CDC* dc;
        SIZE pixels;
        SIZE himetric;
    };
    // An inch is 2540 HIMETRIC units, so one screen pixel is 2540 / 96 = 26.46, rounded to 26, and
    // 7 printer pixels are 29.63, rounded to 30.
    const HimetricCase cases[] = {
        {&screen, {0, 0}, {0, 0}},
        {&screen, {1, 1}, {26, 26}},
        {&screen, {96, 48}, {2540, 1270}},
        {&screen, {500, 120}, {13229, 3175}},
        {&printing, {600, 300}, {2540, 1270}},
        {&printing, {1, 7}, {4, 30}},
        {&printing, {4961, 7016}, {21002, 29701}},
    };
    for (const HimetricCase& c : cases) {
        SIZE size = c.pixels;
        c.dc->DPtoHIMETRIC(&size);
        EXPECT_EQ(size.cx, c.himetric.cx) << c.pixels.cx;
        EXPECT_EQ(size.cy, c.himetric.cy) << c.pixels.cy;
        // Converts the rounded result back in place. Rounding to nearest matters: 26 * 96 / 2540
        // is 0.98, which truncation would turn into 0. The trip is exact because a unit is smaller
        // than a pixel at both resolutions.
        c.dc->HIMETRICtoDP(&size);
        EXPECT_EQ(size.cx, c.pixels.cx) << "back";
        EXPECT_EQ(size.cy, c.pixels.cy) << "back";
    }
    printing.Detach();
}

}  // namespace
