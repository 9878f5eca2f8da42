#include "graphics/GrfxSymbols.h"

#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kWingdings[] = L"Wingdings";
constexpr wchar_t kWebdings[] = L"Webdings";

// Longer sequences first, in the order they are tried.
constexpr GrfxSymbol kSymbols[] = {
    {L"{10}", kWingdings, 30, 0xF095, 0xF095, true, false},
    {L":-)", kWingdings, 30, 0x004A, 0x004A, false, false},
    {L":-(", kWingdings, 30, 0x004C, 0x004C, false, false},
    {L":-|", kWingdings, 30, 0x004B, 0x004B, false, false},
    {L"<|>", kWingdings, 30, 0xF0F4, 0xF0F4, false, false},
    {L"<->", kWingdings, 30, 0xF0F3, 0xF0F3, false, false},
    {L"<w>", kWingdings, 30, 0xF0CA, 0xF0C9, false, false},
    {L"(.)", kWingdings, 20, 0xF09F, 0xF09F, false, false},
    {L"(i)", kWebdings, 0, 0x0069, 0x0069, false, true},
    {L"(*)", kWingdings, 30, 0x00AB, 0x00AB, false, false},
    {L"(y)", kWingdings, 30, 0xF043, 0xF043, false, false},
    {L"(n)", kWingdings, 30, 0xF044, 0xF044, false, false},
    {L"(u)", kWingdings, 30, 0xF047, 0xF047, false, false},
    {L"(x)", kWingdings, 30, 0xF0FB, 0xF0FB, false, false},
    {L"(v)", kWingdings, 30, 0xF0FC, 0xF0FC, false, false},
    {L"(?)", kWebdings, 0, 0x0073, 0x0073, false, false},
    {L"(b)", kWebdings, 0, 0x0078, 0x0078, false, false},
    {L"(o)", kWingdings, 30, 0xF03A, 0xF03A, false, false},
    {L"(f)", kWebdings, 30, 0xF047, 0xF047, false, false},
    {L"(l)", kWebdings, 10, 0xF0CF, 0xF0CF, false, false},
    {L"{#}", kWingdings, 30, 0xF08B, 0xF08B, true, false},  // {0} to {9}
    {L":)", kWingdings, 0, 0x004A, 0x004A, false, false},
    {L":(", kWingdings, 0, 0x004C, 0x004C, false, false},
    {L":|", kWingdings, 0, 0x004B, 0x004B, false, false},
    {L"<3", kWebdings, 0, 0x0059, 0x0059, false, false},
    {L"3>", kWebdings, 0, 0x0059, 0x0059, false, false},
    {L">>", kWebdings, 0, 0x0038, 0x0037, false, false},
    {L"<<", kWebdings, 0, 0x0037, 0x0038, false, false},
    {L"<-", kWingdings, 30, 0xF0E7, 0xF0E8, false, false},
    {L"<|", kWingdings, 30, 0xF0E9, 0xF0E9, false, false},
    {L"->", kWingdings, 30, 0xF0E8, 0xF0E7, false, false},
    {L"|>", kWingdings, 30, 0xF0EA, 0xF0EA, false, false},
};

// The sequence at the text's start; "#" stands for one digit.
bool MatchesSequence(const wchar_t* text, const wchar_t* sequence, int length)
{
    for (int i = 0; i < length; ++i) {
        const bool digit = sequence[i] == L'#' && text[i] >= L'0' && text[i] <= L'9';
        if (!digit && text[i] != sequence[i])
            return false;
    }
    return true;
}

}  // namespace

const GrfxSymbol* FindGrfxSymbol(const wchar_t* text, int length, int& matched, wchar_t& code)
{
    // Most characters start no sequence: the layout asks at every position of every text.
    if (length < 2 ||
        std::none_of(std::begin(kSymbols), std::end(kSymbols), [text](const GrfxSymbol& symbol) { return symbol.sequence[0] == text[0]; }))
        return nullptr;
    for (int size = 4; size >= 2; --size) {
        if (size > length)
            continue;
        for (const GrfxSymbol& symbol : kSymbols) {
            if (static_cast<int>(std::wcslen(symbol.sequence)) != size || !MatchesSequence(text, symbol.sequence, size))
                continue;
            matched = size;
            code = g_bRightToLeft ? symbol.rightToLeftCode : symbol.code;
            if (symbol.circledNumber && size == 3)
                code = static_cast<wchar_t>(code + (text[1] - L'0'));
            return &symbol;
        }
    }
    return nullptr;
}

CGrfxFont* GetGrfxSymbolFont(const GrfxSymbol& symbol, const CGrfxFont& textFont)
{
    const CGrfxFontDesc& text = textFont.desc;
    return GetGrfxFont(text.size + symbol.sizeAdded, symbol.face, false, false, false,
        text.strikeout && !symbol.circledNumber, text.angle);
}
