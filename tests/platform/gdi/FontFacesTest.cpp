/*
 * Tests how face names are resolved: which families an enumeration reports, which face a single
 * name or a comma-separated list draws with, which characters count as covered, and whether symbol
 * codes have real glyphs. The listing, drawing and glyph helpers build a fresh memory canvas on
 * each call, so no selected font carries over between calls. Drawing is judged by comparing whole
 * pixel buffers, coverage by the glyph indices returned. Segoe UI shows the difference between the
 * two: it draws with a substitute, yet it is neither listed nor covered.
 */
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontFamilies.h"
#include "platform/gdi/TextOutput.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The LPARAM carries a pointer to the caller's vector, which must outlive the enumeration.
// Returning nonzero asks for the next family.
int ListFamilyInto(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data)
{
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    reinterpret_cast<std::vector<std::wstring>*>(data)->emplace_back(font->lfFaceName);
    return 1;
}

// Returning zero ends the enumeration, so the counter behind the LPARAM shows whether the callback
// is called again after that.
int StopAtFirstFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data)
{
    ++*reinterpret_cast<int*>(data);
    return 0;
}

std::vector<std::wstring> ListedFamilies(const wchar_t* face)
{
    const MemoryCanvas canvas(1, 1);
    std::vector<std::wstring> families;
    // The enumeration returns the callback's last value, here 1. The same 1 is expected when no
    // family matches and the callback never runs, as for Segoe UI.
    EXPECT_EQ(EnumFontFamiliesW(canvas.Dc(), face, ListFamilyInto, reinterpret_cast<LPARAM>(&families)), 1);
    return families;
}

// The comparison is exact, so a family reported in another spelling or letter case counts as
// absent.
bool Listed(const std::vector<std::wstring>& families, const wchar_t* face)
{
    return std::find(families.begin(), families.end(), face) != families.end();
}

TEST(FontFacesTest, TheFamiliesAreTheStandInsFacesWithoutTheFacesThatHaveNone)
{
    const std::vector<std::wstring> families = ListedFamilies(nullptr);
    for (const wchar_t* face : {L"Tahoma", L"Arial", L"Georgia", L"Marlett", L"Wingdings", L"Webdings"})
        EXPECT_TRUE(Listed(families, face)) << face;
    for (const wchar_t* face : {L"Segoe UI", L"Trebuchet MS", L"MS Shell Dlg"})
        EXPECT_FALSE(Listed(families, face)) << face;
    // The lookup ignores case but reports the family's own spelling: asking for "tahoma" gives one
    // entry, "Tahoma".
    EXPECT_EQ(ListedFamilies(L"tahoma"), std::vector<std::wstring>{L"Tahoma"});
    EXPECT_TRUE(ListedFamilies(L"Segoe UI").empty());

    const MemoryCanvas canvas(1, 1);
    int calls = 0;
    LOGFONTW all;
    all.lfCharSet = DEFAULT_CHARSET;
    EXPECT_EQ(EnumFontFamiliesExW(canvas.Dc(), &all, StopAtFirstFamily, reinterpret_cast<LPARAM>(&calls), 0), 0);
    EXPECT_EQ(calls, 1);
}

// Draws Latin and Hebrew letters in one line, so the returned pixels depend on the face used for
// both scripts. Two names resolve alike when their buffers are equal.
std::vector<std::uint32_t> DrawnIn(const wchar_t* face)
{
    const MemoryCanvas canvas(200, 20);
    const SelectedFont font(canvas.Dc(), face, -11);
    RECT rect{0, 0, 200, 20};
    DrawTextW(canvas.Dc(), L"Timetable \x05E9\x05DC\x05D5\x05DD", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    return canvas.Pixels();
}

TEST(FontFacesTest, AFaceListDrawsWithItsFirstInstalledFace)
{
    const auto tahoma = DrawnIn(L"Tahoma");
    // Names that are not installed are passed over, and the blank after a comma is not part of the
    // next name. The list below has no blank and must work as well.
    EXPECT_TRUE(DrawnIn(L"Trebuchet MS, Segoe UI, Tahoma") == tahoma);
    EXPECT_TRUE(DrawnIn(L"Segoe UI,Arial") == DrawnIn(L"Arial"));
    // Without this difference the equalities above would also hold if every name drew the same
    // face.
    EXPECT_FALSE(DrawnIn(L"Arial") == tahoma);
    // A face that is not installed draws as GDI maps it: with the dialogs' face.
    EXPECT_TRUE(DrawnIn(L"Segoe UI") == tahoma);
}

// Returns one index for each UTF-16 unit of the text. With GGI_MARK_NONEXISTING_GLYPHS a missing
// character gives 0xFFFF; with flags 0 it gives index 0.
std::vector<WORD> GlyphsOf(const wchar_t* face, const std::wstring& text, DWORD flags)
{
    const MemoryCanvas canvas(1, 1);
    const SelectedFont font(canvas.Dc(), face, -11);
    std::vector<WORD> glyphs(text.size());
    EXPECT_EQ(GetGlyphIndicesW(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), glyphs.data(), flags),
        text.size());
    return glyphs;
}

TEST(FontFacesTest, CoverageCountsTheStandInAndItsFallbacksOnly)
{
    struct CoverageCase {
        const wchar_t* face;
        std::wstring text;
        bool covered;
    };
    const std::vector<CoverageCase> cases = {
        {L"Tahoma", L"Day", true},
        {L"Tahoma", L"\x221E", true},
        {L"Tahoma", L"\x05D9\x05D5\x05DD", true},
        {L"Tahoma", L"\x0627\x0644\x064A\x0648\x0645", true},
        {L"Georgia", L"\x0394\x03B5\x03C5", true},
        {L"Tahoma", L"\x4E00", false},
        {L"Segoe UI", L"Day", false},
        {L"Trebuchet MS", L"Day", false},
    };
    for (const CoverageCase& test : cases) {
        for (const WORD glyph : GlyphsOf(test.face, test.text, GGI_MARK_NONEXISTING_GLYPHS))
            EXPECT_EQ(glyph != 0xFFFF, test.covered) << test.face;
    }
    EXPECT_EQ(GlyphsOf(L"Segoe UI", L"D", 0), std::vector<WORD>{0});
}

struct SymbolCase {
    const wchar_t* face;
    std::vector<wchar_t> codes;  // private-use form
};

const std::vector<SymbolCase> kSymbolCases = {
    {L"Wingdings", {0xF095, 0xF04A, 0xF04C, 0xF04B, 0xF0F4, 0xF0F3, 0xF0CA, 0xF0C9, 0xF09F, 0xF0AB, 0xF043, 0xF044,
                       0xF047, 0xF0FB, 0xF0FC, 0xF03A, 0xF08B, 0xF08C, 0xF08D, 0xF08E, 0xF08F, 0xF090, 0xF091, 0xF092,
                       0xF093, 0xF094, 0xF0E7, 0xF0E8, 0xF0E9, 0xF0EA, 0xF0AA, 0xF0C3, 0xF0C4, 0xF072, 0xF038, 0xF052}},
    {L"Webdings", {0xF069, 0xF073, 0xF078, 0xF047, 0xF0CF, 0xF059, 0xF038, 0xF037, 0xF0EB, 0xF0EA}},
};

TEST(FontFacesTest, EverySymbolCodeDrawsARealGlyphInTheTextColour)
{
    constexpr COLORREF kMarkColour = RGB(0, 160, 0);
    for (const SymbolCase& test : kSymbolCases) {
        for (const wchar_t code : test.codes) {
            // Both forms of a code must work: 0xF04A is tried as it stands and as 0x4A, the same
            // code without the private-use offset.
            for (const wchar_t form : {code, static_cast<wchar_t>(code - 0xF000)}) {
                const MemoryCanvas canvas(40, 40);
                const SelectedFont font(canvas.Dc(), test.face, -20);
                // In opaque mode the text cell would be filled with the background colour, and
                // those pixels would be counted as ink.
                SetBkMode(canvas.Dc(), TRANSPARENT);
                SetTextColor(canvas.Dc(), kMarkColour);
                WORD glyph = 0;
                ASSERT_EQ(GetGlyphIndicesW(canvas.Dc(), &form, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS), 1u);
                EXPECT_NE(glyph, 0xFFFF) << test.face << " " << std::hex << static_cast<int>(form);
                // Index 0 is the font's own missing-glyph shape. It can leave ink too, so the
                // pixel count below could not tell it from a real symbol.
                EXPECT_NE(glyph, 0) << test.face << " " << std::hex << static_cast<int>(form);
                TextOutW(canvas.Dc(), 5, 5, &form, 1);
                int inked = 0;
                for (const std::uint32_t pixel : canvas.Pixels()) {
                    if (pixel == 0)
                        continue;
                    ++inked;
                    // Blended from the untouched black towards the colour: no red, no blue.
                    EXPECT_EQ(pixel & 0x00FF00FF, 0u) << std::hex << static_cast<int>(form);
                }
                EXPECT_GT(inked, 8) << test.face << " " << std::hex << static_cast<int>(form);
            }
        }
    }
}

// Asks for each character separately, so a failure names the one that Marlett lacks.
TEST(FontFacesTest, MarlettHasItsCaptionGlyphs)
{
    for (const wchar_t glyph : std::wstring(L"rs012")) {
        const auto glyphs = GlyphsOf(L"Marlett", std::wstring(1, glyph), GGI_MARK_NONEXISTING_GLYPHS);
        EXPECT_NE(glyphs.front(), 0xFFFF) << static_cast<char>(glyph);
    }
}

}  // namespace
