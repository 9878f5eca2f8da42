/*
 * Tests the life of a font from description to metrics: creating it from points or a LOGFONT,
 * reading the description back, selecting and deleting it, and the metrics a context then reports.
 * What was asked for and what is drawn are checked separately, because the description must come
 * back unchanged even when another face or weight does the drawing. MetricsOf answers for the
 * drawn side and LogFontOf for the asked side.
 */
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

// The canvas is declared before the font, so the selection object is destroyed first, while its
// canvas still exists.
TEXTMETRICW MetricsOf(const LOGFONTW& description)
{
    const MemoryCanvas canvas(1, 1);
    const SelectedFont font(canvas.Dc(), description);
    TEXTMETRICW metrics;
    EXPECT_TRUE(GetTextMetricsW(canvas.Dc(), &metrics));
    return metrics;
}

// GetObject returns the number of bytes it copied, so a full structure confirms that every field
// was filled.
LOGFONTW LogFontOf(HGDIOBJ font)
{
    LOGFONTW description;
    EXPECT_EQ(GetObject(font, sizeof description, &description), static_cast<int>(sizeof description));
    return description;
}

// Sizes are in tenths of a point and become pixels as tenths x 96 / 720, rounded to nearest: 90
// gives 12, 80 gives 10.67 and so 11, 100 gives 13.33 and so 13. The stored height is negative
// because it is a character height.
TEST(FontTest, PointFontsBecomeCharacterHeightsThroughTheScreensDotsPerInch)
{
    struct PointFontCase {
        int tenths;
        const wchar_t* face;
        LONG height;
    };
    for (const PointFontCase& test : {PointFontCase{90, L"Georgia", -12}, PointFontCase{80, L"Tahoma", -11},
             PointFontCase{60, L"Marlett", -8}, PointFontCase{100, L"Arial", -13}}) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(test.tenths, test.face));
        LOGFONT description;
        ASSERT_EQ(font.GetLogFont(&description), static_cast<int>(sizeof description));
        EXPECT_EQ(description.lfHeight, test.height) << test.tenths;
        EXPECT_STREQ(description.lfFaceName, test.face);
    }
}

TEST(FontTest, PointFontsFollowTheMappingOfTheContextGiven)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // The mapping mode must be set before the extents, which GDI ignores in modes with a fixed
    // scale.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(1, 1);
    // CreatePointFontIndirect reads lfHeight as tenths of a point, so 90 means 9 points here and
    // not 90 units.
    LOGFONT description = TestLogFont(L"Georgia", 90, FW_BOLD, true);
    CFont font;
    ASSERT_TRUE(font.CreatePointFontIndirect(&description, &dc));
    LOGFONT made;
    font.GetLogFont(&made);
    // Nine points are 12 pixels, and with a window extent of 2 to a viewport extent of 1 each
    // pixel spans two logical units, hence 24.
    EXPECT_EQ(made.lfHeight, -24);
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_EQ(made.lfItalic, 1);
}

// Covers an installed face, a face list and two names that are not installed. Each name must be
// returned as given, not replaced by the face chosen for drawing.
TEST(FontTest, TheDescriptionComesBackAsGivenWhateverDrawsIt)
{
    for (const wchar_t* face : {L"Tahoma", L"Trebuchet MS, Segoe UI, Tahoma", L"Segoe UI", L"No Such Face"}) {
        LOGFONTW description = TestLogFont(face, -15, 900, true, 2700);
        description.lfUnderline = 1;
        description.lfQuality = CLEARTYPE_QUALITY;
        description.lfCharSet = ANSI_CHARSET;
        const HFONT font = CreateFontIndirectW(&description);
        const LOGFONTW back = LogFontOf(font);
        EXPECT_STREQ(back.lfFaceName, face);
        EXPECT_EQ(back.lfHeight, -15);
        EXPECT_EQ(back.lfWeight, 900);
        // The angle is in tenths of a degree, so 2700 is 270 degrees, and it is expected in both
        // escapement and orientation.
        EXPECT_EQ(back.lfEscapement, 2700);
        EXPECT_EQ(back.lfOrientation, 2700);
        EXPECT_EQ(back.lfItalic, 1);
        EXPECT_EQ(back.lfUnderline, 1);
        EXPECT_EQ(back.lfQuality, CLEARTYPE_QUALITY);
        EXPECT_EQ(back.lfCharSet, ANSI_CHARSET);
        EXPECT_TRUE(DeleteObject(font));
    }
}

TEST(FontTest, AFaceNameTooLongIsCutAndANullDescriptionMakesNoFont)
{
    LOGFONTW description;
    // Fills the whole array and leaves no room for a terminator. The font must keep LF_FACESIZE -
    // 1 characters and end the name itself.
    std::wmemset(description.lfFaceName, L'x', LF_FACESIZE);
    const HFONT font = CreateFontIndirectW(&description);
    EXPECT_EQ(std::wcslen(LogFontOf(font).lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));
    DeleteObject(font);
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

// SelectObject returns the font it replaces, and that one must be selected again before the new
// font can be deleted. Until then DeleteObject has to fail and leave the font usable.
TEST(FontTest, AFontSelectedIsTheContextsCurrentOneAndCannotBeDeleted)
{
    const MemoryCanvas canvas(1, 1);
    const LOGFONTW description = TestLogFont(L"Tahoma", -11);
    const HFONT font = CreateFontIndirectW(&description);
    const HGDIOBJ before = SelectObject(canvas.Dc(), font);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_FONT), font);
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_EQ(SelectObject(canvas.Dc(), before), font);
    EXPECT_TRUE(DeleteObject(font));
}

TEST(FontTest, WeightsFromSixHundredDrawTheBoldFace)
{
    struct WeightCase {
        LONG weight;
        LONG drawn;
    };
    // Only two weights are ever drawn: 0 and 400 report 400, while 600, 700, 800 and 900 all
    // report 700.
    for (const WeightCase& test : {WeightCase{FW_DONTCARE, FW_NORMAL}, WeightCase{FW_NORMAL, FW_NORMAL},
             WeightCase{FW_SEMIBOLD, FW_BOLD}, WeightCase{FW_BOLD, FW_BOLD}, WeightCase{FW_EXTRABOLD, FW_BOLD},
             WeightCase{FW_HEAVY, FW_BOLD}}) {
        const TEXTMETRICW metrics = MetricsOf(TestLogFont(L"Tahoma", -11, test.weight));
        EXPECT_EQ(metrics.tmWeight, test.drawn) << test.weight;
    }
    // The reported weight alone does not prove that bold glyphs are used, so the same word is also
    // measured in both weights and must come out wider in the heavy one.
    const MemoryCanvas canvas(1, 1);
    SIZE regular{};
    SIZE heavy{};
    {
        // The inner block ends this selection before the heavy font is selected into the same
        // context.
        const SelectedFont font(canvas.Dc(), L"Tahoma", -11, FW_NORMAL);
        GetTextExtentPoint32W(canvas.Dc(), L"Timetable", 9, &regular);
    }
    {
        const SelectedFont font(canvas.Dc(), L"Tahoma", -11, FW_HEAVY);
        GetTextExtentPoint32W(canvas.Dc(), L"Timetable", 9, &heavy);
    }
    EXPECT_GT(heavy.cx, regular.cx);
}

TEST(FontTest, MetricsComeFromTheFacesWindowsAscentAndDescent)
{
    struct MetricsCase {
        const wchar_t* face;
        LONG height;
        LONG cell;
        LONG ascent;
        LONG descent;
    };
    // A negative height fixes the character height and lets the cell grow, a positive one fixes
    // the cell itself. Tahoma at -13 and at 16 therefore both give a cell of 16, made of ascent 13
    // and descent 3.
    for (const MetricsCase& test : {MetricsCase{L"Tahoma", -11, 13, 11, 2}, MetricsCase{L"Tahoma", -13, 16, 13, 3},
             MetricsCase{L"Arial", -12, 14, 11, 3}, MetricsCase{L"Tahoma", 16, 16, 13, 3}}) {
        const TEXTMETRICW metrics = MetricsOf(TestLogFont(test.face, test.height));
        EXPECT_EQ(metrics.tmHeight, test.cell) << test.height;
        EXPECT_EQ(metrics.tmAscent, test.ascent) << test.height;
        EXPECT_EQ(metrics.tmDescent, test.descent) << test.height;
        // For a negative height, internal leading is the part of the cell beyond the character
        // height: Tahoma at -11 has a cell of 13, which leaves 2.
        EXPECT_EQ(metrics.tmInternalLeading, test.cell - (test.height < 0 ? -test.height : metrics.tmHeight - metrics.tmInternalLeading));
    }
}

TEST(FontTest, MetricsCarryTheStyleAsked)
{
    LOGFONTW description = TestLogFont(L"Georgia", -12, FW_NORMAL, true);
    description.lfUnderline = 1;
    description.lfStrikeOut = 1;
    const TEXTMETRICW metrics = MetricsOf(description);
    EXPECT_EQ(metrics.tmItalic, 1);
    EXPECT_EQ(metrics.tmUnderlined, 1);
    EXPECT_EQ(metrics.tmStruckOut, 1);
    EXPECT_NE(metrics.tmPitchAndFamily & TMPF_TRUETYPE, 0);
    // TMPF_FIXED_PITCH works opposite to its name: the bit is set for a variable-pitch face such
    // as Georgia and clear for a monospaced one, as checked below.
    EXPECT_NE(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    EXPECT_GT(metrics.tmMaxCharWidth, metrics.tmAveCharWidth);
    EXPECT_EQ(MetricsOf(TestLogFont(L"DejaVu Sans Mono", -12)).tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    EXPECT_EQ(MetricsOf(TestLogFont(L"Wingdings", -12)).tmCharSet, SYMBOL_CHARSET);
}

}  // namespace
