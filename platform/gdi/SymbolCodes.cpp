#include "platform/gdi/SymbolCodes.h"

#include <algorithm>
#include <array>

namespace {

struct SymbolCodeEntry {
    wchar_t code;  // plain form
    wchar_t character;
};

constexpr std::array kWingdingsSymbols{
    SymbolCodeEntry{0x38, 0x1F5B1},  // computer mouse
    SymbolCodeEntry{0x3A, 0x1F5B3},  // personal computer
    SymbolCodeEntry{0x43, 0x1F44D},  // thumb up
    SymbolCodeEntry{0x44, 0x1F44E},  // thumb down
    SymbolCodeEntry{0x47, 0x261D},   // index pointing up
    SymbolCodeEntry{0x4A, 0x263A},   // smiling face
    SymbolCodeEntry{0x4B, 0x1F610},  // neutral face
    SymbolCodeEntry{0x4C, 0x2639},   // frowning face
    SymbolCodeEntry{0x52, 0x263C},   // sun
    SymbolCodeEntry{0x72, 0x2752},   // shadowed square
    SymbolCodeEntry{0x8B, 0x24FF},   // circled digits 0 to 10, negative
    SymbolCodeEntry{0x8C, 0x2776},
    SymbolCodeEntry{0x8D, 0x2777},
    SymbolCodeEntry{0x8E, 0x2778},
    SymbolCodeEntry{0x8F, 0x2779},
    SymbolCodeEntry{0x90, 0x277A},
    SymbolCodeEntry{0x91, 0x277B},
    SymbolCodeEntry{0x92, 0x277C},
    SymbolCodeEntry{0x93, 0x277D},
    SymbolCodeEntry{0x94, 0x277E},
    SymbolCodeEntry{0x95, 0x277F},
    SymbolCodeEntry{0x9F, 0x2022},   // bullet
    SymbolCodeEntry{0xAA, 0x2726},   // four-pointed star
    SymbolCodeEntry{0xAB, 0x2605},   // star
    SymbolCodeEntry{0xC3, 0x2BA2},   // arrows turning
    SymbolCodeEntry{0xC4, 0x2BA3},
    SymbolCodeEntry{0xC9, 0x2BA8},
    SymbolCodeEntry{0xCA, 0x2BA9},
    SymbolCodeEntry{0xE7, 0x21E6},   // white arrows left, right, up, down
    SymbolCodeEntry{0xE8, 0x21E8},
    SymbolCodeEntry{0xE9, 0x21E7},
    SymbolCodeEntry{0xEA, 0x21E9},
    SymbolCodeEntry{0xF3, 0x2B04},   // white arrows left-right, up-down
    SymbolCodeEntry{0xF4, 0x21F3},
    SymbolCodeEntry{0xFB, 0x2718},   // cross
    SymbolCodeEntry{0xFC, 0x2714},   // check mark
};

constexpr std::array kWebdingsSymbols{
    SymbolCodeEntry{0x37, 0x23EA},  // fast backward
    SymbolCodeEntry{0x38, 0x23E9},  // fast forward
    SymbolCodeEntry{0x47, 0x273F},  // flower
    SymbolCodeEntry{0x59, 0x2665},  // heart
    SymbolCodeEntry{0x69, 0x2139},  // information
    SymbolCodeEntry{0x73, 0x2753},  // question
    SymbolCodeEntry{0x78, 0x2716},  // cross
    SymbolCodeEntry{0xCF, 0x2764},  // heavy heart
    SymbolCodeEntry{0xEA, 0x26A0},  // warning
    SymbolCodeEntry{0xEB, 0x23F2},  // timer
};

template <std::size_t Count>
std::optional<wchar_t> FindSymbolCharacter(const std::array<SymbolCodeEntry, Count>& table, wchar_t code)
{
    const auto found = std::find_if(
        table.begin(), table.end(), [code](const SymbolCodeEntry& entry) { return entry.code == code; });
    return found == table.end() ? std::nullopt : std::optional<wchar_t>(found->character);
}

}  // namespace

std::optional<wchar_t> SymbolCharacter(std::wstring_view face, wchar_t code)
{
    const wchar_t plain = code >= 0xF000 && code <= 0xF0FF ? code - 0xF000 : code;
    if (face == L"Wingdings")
        return FindSymbolCharacter(kWingdingsSymbols, plain);
    if (face == L"Webdings")
        return FindSymbolCharacter(kWebdingsSymbols, plain);
    return std::nullopt;
}
