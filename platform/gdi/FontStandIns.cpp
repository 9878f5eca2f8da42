/*
 * Keeps a fixed table that maps face names to ordered lists of font families, built on first use
 * and searched with case ignored. The pointers, references and spans handed out point into static
 * data, so callers may keep them without owning them.
 */
#include "platform/gdi/FontStandIns.h"

#include <algorithm>
#include <cwctype>

namespace {

// Hebrew and Arabic come after every Latin stand-in: Tahoma's twin has Arabic but no Greek or Hebrew.
std::vector<std::string_view> WithScriptFallbacks(std::vector<std::string_view> families)
{
    // A family already listed keeps its earlier place. Tahoma's list gains only the two Noto faces
    // after DejaVu Sans, while Arial's becomes Liberation Sans, Noto Sans Hebrew, Noto Sans
    // Arabic, DejaVu Sans.
    for (const std::string_view script : {"Noto Sans Hebrew", "Noto Sans Arabic", "DejaVu Sans"}) {
        if (std::find(families.begin(), families.end(), script) == families.end())
            families.push_back(script);
    }
    return families;
}

const std::vector<FontStandIn>& TheFontStandIns()
{
    // The symbol faces and Marlett are listed without the script fallbacks.
    static const std::vector<FontStandIn> standIns{
        {L"Tahoma", WithScriptFallbacks({"Tahoma", "DejaVu Sans Condensed", "DejaVu Sans"})},
        {L"MS Shell Dlg", WithScriptFallbacks({"Tahoma", "DejaVu Sans Condensed", "DejaVu Sans"}), false, true},
        {L"Arial", WithScriptFallbacks({"Liberation Sans"})},
        {L"Georgia", WithScriptFallbacks({"Noto Serif", "DejaVu Serif"})},
        {L"Marlett", {"Marlett"}},
        {L"Wingdings", {"Wingdings", "Symbola", "DejaVu Sans"}, true},
        {L"Webdings", {"Webdings", "Symbola", "DejaVu Sans"}, true},
    };
    return standIns;
}

}  // namespace

bool SameFaceName(std::wstring_view first, std::wstring_view second)
{
    // Given both ends, std::equal also compares the lengths, so a name that merely begins with the
    // other does not match.
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
        [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

const FontStandIn* FindFontStandIn(std::wstring_view face)
{
    const auto& standIns = TheFontStandIns();
    const auto found = std::find_if(
        standIns.begin(), standIns.end(), [face](const FontStandIn& standIn) { return SameFaceName(standIn.face, face); });
    return found == standIns.end() ? nullptr : &*found;
}

const FontStandIn& DefaultFontStandIn()
{
    // Dereferenced without a test: the table must keep its Tahoma row.
    return *FindFontStandIn(L"Tahoma");
}

std::span<const FontStandIn> FontStandIns()
{
    return TheFontStandIns();
}

std::span<const char* const> FontStandInFolders()
{
    static constexpr const char* folders[] = {
        "/usr/share/wine/fonts",
        "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/truetype/liberation2",
        "/usr/share/fonts/truetype/noto",
        "/usr/share/fonts/truetype/ancient-scripts",
    };
    return folders;
}
