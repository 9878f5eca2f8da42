/*
 * Pins down how fonts are cached, described and measured, mostly by comparing the answers with
 * what GDI itself reports. Fonts are requested by value and compared by pointer, because equal
 * descriptions must yield the same object until the cache is emptied. The vocabulary is loaded
 * before each test and the cache emptied after it, so no font pointer may be carried from one test
 * to the next. Other checks cover printer resolutions, threads, text measuring and the XML form of
 * a description.
 */
#include "graphics/GrfxFont.h"

#include "graphics/GrfxTextSize.h"
#include "platform/gdi/DrawText.h"
#include "platform/win/MulDiv.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/gdi/TestPrinters.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

CString VocabularyPath(const char* name)
{
    return CString(TestDataPath("graphics").append(name).wstring().c_str());
}

// Reads the description back from GDI, so the checks see what the font was really created with.
LOGFONTW LogFontOf(const CFont& font)
{
    LOGFONTW description{};
    font.GetLogFont(&description);
    return description;
}

class GrfxFontTest : public testing::Test {
protected:
    void SetUp() override { g_programLanguage.LoadVocabulary(VocabularyPath("vocabulary.xml"), true); }
    void TearDown() override { DeleteAllFonts(); }
};

TEST_F(GrfxFontTest, EqualDescriptionsShareOneFontAndTheFlagsReachTheLogFont)
{
    CGrfxFont* font = GetGrfxFont(100, L"Tahoma", true, false, false, true, 0);
    EXPECT_EQ(GetGrfxFontByDesc(CGrfxFontDesc(100, L"Tahoma", true, false, true, false, 0)), font)
        << "the fifth argument is strike-out, the sixth italic";
    EXPECT_NE(GetGrfxFont(100, L"Tahoma", true, false, false, true, 45), font);
    EXPECT_EQ(font->GetScaledFont(0), font);
    EXPECT_EQ(font->GetScaledFont(20)->desc.size, 120);
    EXPECT_EQ(font->GetScaledFont(20), GetGrfxFont(120, L"Tahoma", true, false, false, true, 0));
    const LOGFONTW bold = LogFontOf(font->screenFont);
    EXPECT_EQ(bold.lfWeight, 900);
    EXPECT_TRUE(bold.lfItalic);
    EXPECT_FALSE(bold.lfStrikeOut);
    // Escapement counts tenths of a degree, so 45 degrees must arrive as 450.
    EXPECT_EQ(LogFontOf(GetGrfxFont(100, L"Tahoma", false, true, true, false, 45)->screenFont).lfEscapement, 450);
    EXPECT_GT(font->screenFont.metrics.tmHeight, 0);
    EXPECT_EQ(GetUIFont(false), GetGrfxFont(100, L"Tahoma", false, false, false, false, 0));
}

// The UI fonts are kept between calls, yet follow a change of the language's size and are made again
// once the cache has let its fonts go.
TEST_F(GrfxFontTest, TheUIFontFollowsTheLanguagesSizeAndOutlivesNoEmptiedCache)
{
    CGrfxFont* const regular = GetUIFont(false);
    CGrfxFont* const bold = GetUIFont(true);
    EXPECT_NE(regular, bold);
    EXPECT_TRUE(bold->desc.bold);
    EXPECT_EQ(GetUIFont(false), regular);
    {
        // The size percentage is restored at the end of the block, so the same call afterwards
        // must find the first font again.
        const ScopedValue larger(g_nFontSizePercent, g_nFontSizePercent + 20);
        CGrfxFont* const scaled = GetUIFont(false);
        EXPECT_EQ(scaled->desc.size, regular->desc.size + 20);
        EXPECT_EQ(scaled, GetGrfxFontByDesc(CGrfxFontDesc()));
        EXPECT_EQ(GetUIFont(true)->desc.size, regular->desc.size + 20);
    }
    EXPECT_EQ(GetUIFont(false), regular);

    DeleteAllFonts();
    // Made where the fonts just let go stood: the UI font must be none of them.
    std::set<CGrfxFont*> others;
    // Eight italic fonts, sizes 60 to 130, may well take over the freed memory. A UI font pointer
    // kept from before could then equal one of them, while a properly remade UI font is upright
    // and cannot.
    for (int size = 60; size < 140; size += 10)
        others.insert(GetGrfxFont(size, L"Tahoma", false, false, false, true, 0));
    CGrfxFont* const again = GetUIFont(false);
    EXPECT_FALSE(others.contains(again));
    EXPECT_EQ(again, GetGrfxFontByDesc(CGrfxFontDesc()));
}

TEST_F(GrfxFontTest, EachPrinterResolutionKeepsItsOwnDeviceFontFromTwoThreadsAtOnce)
{
    const TestPrinter fine(600);
    const TestPrinter coarse(300);
    CGrfxFont* font = GetGrfxFont(110, L"Arial", false, false, false, false, 0);
    CDataFont* first = nullptr;
    CDataFont* second = nullptr;
    std::thread fineThread([&] {
        // Each thread wraps the printer's context in a CDC of its own. Detach must come before the
        // wrapper is destroyed, as its destructor would otherwise delete a context that the test
        // uses again further down.
        CDC dc;
        dc.Attach(fine.Dc());
        ASSERT_TRUE(dc.IsPrinting());
        first = font->GetFontForDC(&dc);
        dc.Detach();
    });
    std::thread coarseThread([&] {
        CDC dc;
        dc.Attach(coarse.Dc());
        second = font->GetFontForDC(&dc);
        dc.Detach();
    });
    fineThread.join();
    coarseThread.join();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->dpiY, 600);
    EXPECT_EQ(second->dpiY, 300);
    // 600 * 110 / 960 is 68.75, rounded to 69; at 300 it is 34.375, rounded to 34. The minus sign
    // makes GDI take the value as character height rather than cell height.
    EXPECT_EQ(LogFontOf(*first).lfHeight, -MulDiv(600, 110, 960));
    EXPECT_EQ(LogFontOf(*second).lfHeight, -MulDiv(300, 110, 960));
    CDC dc;
    dc.Attach(fine.Dc());
    EXPECT_EQ(font->GetFontForDC(&dc), first) << "still the same font after the other resolution";
    EXPECT_EQ(font->GetScaledFontForDC(0, &dc), first);
    EXPECT_EQ(font->GetFontForDC(nullptr), &font->screenFont);
    // With the printed size measured first, a single stored size per character would come back for
    // the screen as well and fail the comparison below.
    const CSize printed = font->GetCharSize(&dc, L'W');
    dc.Detach();
    FrameworkCanvas canvas(10, 10);
    const CSize screen = font->GetCharSize(&canvas.dc, L'W');
    EXPECT_GT(printed.cy, 3 * screen.cy) << "each kind and resolution measures in its own font";
    EXPECT_EQ(font->GetCharSize(nullptr, L'W'), screen);
}

// A thread that still measures text as the process ends finds its fonts whole while the statics go.
TEST_F(GrfxFontTest, AThreadStillMeasuringAsTheProcessEndsFindsItsFontsWhole)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the binary afresh for the child process. Exit code 0 is reached
    // only if static destruction completes while the detached thread goes on measuring; a crash
    // would end the child differently.
    EXPECT_EXIT(
        {
            std::atomic<bool> measured = false;
            std::thread([&measured] {
                for (;;) {
                    GetGrfxFont(110, L"Arial", true, false, false, false, 0)->GetCharSize(nullptr, L'x');
                    // Set after a full measurement, so exit is not called before the thread has
                    // fetched and used a font.
                    measured = true;
                }
            }).detach();
            while (!measured)
                std::this_thread::yield();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(GrfxFontTest, CalcTextSizeIsDrawTextsRectangle)
{
    CGrfxFont* font = GetGrfxFont(100, L"Tahoma", false, false, false, false, 0);
    const CString text = L"Two words and a few more to wrap";
    FrameworkCanvas canvas(10, 10);
    CFont* previous = canvas.dc.SelectObject(&font->screenFont);
    CRect line(0, 0, 0, 0);
    canvas.dc.DrawText(text, &line, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    CRect wrapped(0, 0, 80, 0);
    canvas.dc.DrawText(text, &wrapped, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    canvas.dc.SelectObject(previous);
    EXPECT_EQ(CalcTextSize(&font->screenFont, text, -1, &canvas.dc), line.Size());
    EXPECT_EQ(CalcTextSize(&font->screenFont, text, 80, nullptr), wrapped.Size());
    EXPECT_GT(wrapped.Height(), line.Height());
    EXPECT_EQ(MeasureTextInFont(100, L"Tahoma", text, -1, false), line.Size());
}

TEST_F(GrfxFontTest, TheXmlFormReadsBackFieldByFieldFromTheDefaults)
{
    CDataXml::xml_parser parser;
    CDataXml::xml_node font = parser.create_document().append_child(CDataXml::node_element);
    font.set_name(L"font");
    const CGrfxFontDesc defaults;
    EXPECT_EQ(defaults.face, CString(L"Tahoma"));
    EXPECT_EQ(defaults.size, 100);
    defaults.WriteXml(font);
    const wchar_t* names[] = {L"font-size", L"font-name", L"bold", L"underline", L"italic", L"strikeout", L"angle"};
    const wchar_t* values[] = {L"100", L"Tahoma", L"0", L"0", L"0", L"0", L"0"};
    ASSERT_EQ(font.child_count(), 7u);
    for (unsigned i = 0; i < 7; ++i) {
        EXPECT_STREQ(font.child_at(i).name_or_empty(), names[i]);
        EXPECT_STREQ(font.child_at(i).child_at(0).value_or_empty(), values[i]);
    }
    CDataXml::xml_parser partial;
    // Size, bold, underline and strikeout are missing and the name has no text. They must fall
    // back to the defaults and not keep the 120, Arial and true that the object held before, and
    // italic 2 must be read as plain true.
    partial.parse_string(L"<font><font-name></font-name><italic>2</italic><angle>30</angle></font>");
    CGrfxFontDesc read(120, L"Arial", true, true, false, true, 5);
    read.ReadXml(partial.document_node().child_at(0));
    EXPECT_EQ(read.GetKey(), CString(L"100\nTahoma\n0010\n30"));
}

TEST_F(GrfxFontTest, AFaceIsUsableWhenInstalledAndCoveringTheWordForDay)
{
    EXPECT_TRUE(IsFontUsable(L"Tahoma"));
    EXPECT_FALSE(IsFontUsable(L"No Such Face"));
    // Only the vocabulary changes here, so the different answer for the same installed face shows
    // that no earlier result is reused.
    g_programLanguage.LoadVocabulary(VocabularyPath("vocabulary-missing-glyph.xml"), true);
    EXPECT_FALSE(IsFontUsable(L"Tahoma"));
}

}  // namespace
