/*
 * Checks how sequences such as :-) are found as symbol characters and which font those are drawn
 * in. FindGrfxSymbol matches at the start of the text and hands back the matched length and the
 * character code beside the symbol. That symbol, together with the font of the text around it,
 * then gives the symbol's own font.
 */
#include "graphics/GrfxSymbols.h"

#include "tests/support/ScopedValue.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

TEST(GrfxSymbols, TheLongestSequenceThatFitsIsFoundFirst)
{
    struct Case {
        const wchar_t* text;
        int length;  // -1: the whole text
        int matched;
        wchar_t code;
        bool rightToLeft;
    };
    // Text after the match is ignored. A length of 2 cuts <-> down to <-, which matches with
    // another code. The circled numbers run on from 0xF08B, so {10} gives 0xF08B + 10 = 0xF095.
    // Under a right-to-left language directional signs change their code: << then gets the one >>
    // has otherwise.
    const Case cases[] = {
        {L":-) ok", -1, 3, 0x004A, false},
        {L":) ok", -1, 2, 0x004A, false},
        {L"{10}", -1, 4, 0xF095, false},
        {L"{3}", -1, 3, 0xF08B + 3, false},
        {L"{0}x", -1, 3, 0xF08B, false},
        {L"<->", -1, 3, 0xF0F3, false},
        {L"<->", 2, 2, 0xF0E7, false},
        {L"<w>", -1, 3, 0xF0CA, false},
        {L"<w>", -1, 3, 0xF0C9, true},
        {L">>", -1, 2, 0x0038, false},
        {L">>", -1, 2, 0x0037, true},
        {L"<<", -1, 2, 0x0038, true},
        {L"<-", -1, 2, 0xF0E8, true},
        {L"->", -1, 2, 0xF0E7, true},
        {L"3>", -1, 2, 0x0059, false},
        {L"(i)", -1, 3, 0x0069, false},
    };
    for (const Case& c : cases) {
        const ScopedValue direction(g_bRightToLeft, c.rightToLeft);
        int matched = 0;
        wchar_t code = 0;
        const int length = c.length == -1 ? static_cast<int>(std::wcslen(c.text)) : c.length;
        const GrfxSymbol* symbol = FindGrfxSymbol(c.text, length, matched, code);
        ASSERT_NE(symbol, nullptr) << c.text;
        EXPECT_EQ(matched, c.matched) << c.text;
        EXPECT_EQ(code, c.code) << c.text;
    }
    int matched = 0;
    wchar_t code = 0;
    for (const wchar_t* none : {L"ab", L":-", L"{x}", L"{", L"(q)"})
        EXPECT_EQ(FindGrfxSymbol(none, static_cast<int>(std::wcslen(none)), matched, code), nullptr) << none;
    // The sequence is there, but the length hides all but its first character.
    EXPECT_EQ(FindGrfxSymbol(L":-)", 1, matched, code), nullptr);
}

TEST(GrfxSymbols, ASymbolsFontAddsItsSizeAndIsItalicForStruckOutTextButCircledNumbers)
{
    CGrfxFont* text = GetGrfxFont(90, L"Tahoma", true, true, true, false, 90);
    int matched = 0;
    wchar_t code = 0;
    const GrfxSymbol* smiley = FindGrfxSymbol(L":-)", 3, matched, code);
    CGrfxFont* font = GetGrfxSymbolFont(*smiley, *text);
    // The key joins size, face, flag digits and a last number. Wingdings adds 30 to the text's 90,
    // while the Webdings sign below stays at 90.
    EXPECT_EQ(font->desc.GetKey(), CString(L"120\nWingdings\n0010\n90"));
    const GrfxSymbol* circled = FindGrfxSymbol(L"{3}", 3, matched, code);
    EXPECT_EQ(GetGrfxSymbolFont(*circled, *text)->desc.GetKey(), CString(L"120\nWingdings\n0000\n90"));
    const GrfxSymbol* info = FindGrfxSymbol(L"(i)", 3, matched, code);
    EXPECT_TRUE(info->blankAfter);
    EXPECT_EQ(GetGrfxSymbolFont(*info, *text)->desc.GetKey(), CString(L"90\nWebdings\n0010\n90"));
    // The test holds bare pointers to the fonts, so they go after the last use.
    DeleteAllFonts();
}

}  // namespace
