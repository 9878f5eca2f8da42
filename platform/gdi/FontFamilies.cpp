#include "platform/gdi/FontFamilies.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontLibrary.h"
#include "platform/gdi/FontStandIns.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/win/NativeText.h"

#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

// The families as the enumeration names them: the table's faces, then the system's.
std::vector<std::wstring> InstalledFamilies()
{
    std::vector<std::wstring> families;
    for (const FontStandIn& standIn : FontStandIns()) {
        if (!standIn.alias)
            families.emplace_back(standIn.face);
    }
    if (!FontLibrary::PrivateFonts()) {
        for (const std::string& family : FontLibrary::Families())
            families.push_back(Utf8ToWide(family));
    }
    return families;
}

// The fonts of the families that are installed, in the families' order.
std::vector<GObjectRef<PangoFont>> FamilyFonts(const std::vector<std::string>& families,
                                               const PangoFontDescription* description)
{
    PangoFontDescription* const single = pango_font_description_copy(description);
    std::vector<GObjectRef<PangoFont>> fonts;
    for (const std::string& family : families) {
        pango_font_description_set_family(single, family.c_str());
        auto font = FontLibrary::Load(single);
        if (!font)
            continue;
        // fontconfig answers a font for any family: only one of the family asked for counts.
        PangoFontDescription* const found = pango_font_describe(font.get());
        const bool ofFamily = strcasecmp(pango_font_description_get_family(found), family.c_str()) == 0;
        pango_font_description_free(found);
        if (ofFamily)
            fonts.push_back(std::move(font));
    }
    pango_font_description_free(single);
    return fonts;
}

// The glyph of the character in the first of the fonts that has it; 0 when none has.
unsigned CoveringGlyph(const std::vector<GObjectRef<PangoFont>>& fonts, wchar_t character)
{
    for (const auto& font : fonts) {
        hb_codepoint_t index = 0;
        if (hb_font_get_nominal_glyph(pango_font_get_hb_font(font.get()), static_cast<hb_codepoint_t>(character), &index)
            && index != 0)
            return index;
    }
    return 0;
}

}  // namespace

int EnumFontFamiliesW(HDC dc, LPCWSTR face, FONTENUMPROCW callback, LPARAM data)
{
    if (!DeviceContext::Of(dc) || !callback)
        return 0;
    const std::wstring_view wanted = face ? std::wstring_view(face) : std::wstring_view();
    std::vector<std::wstring> families = InstalledFamilies();
    int answer = 1;
    std::vector<std::wstring> told;
    for (const std::wstring& family : families) {
        if ((!wanted.empty() && !SameFaceName(family, wanted))
            || std::any_of(told.begin(), told.end(), [&](const std::wstring& name) { return SameFaceName(name, family); }))
            continue;
        told.push_back(family);
        ENUMLOGFONTEXW described;
        described.elfLogFont.lfHeight = -12;
        described.elfLogFont.lfWeight = FW_NORMAL;
        std::wcsncpy(described.elfLogFont.lfFaceName, family.c_str(), LF_FACESIZE - 1);
        std::wcsncpy(described.elfFullName, family.c_str(), LF_FULLFACESIZE - 1);
        std::wcscpy(described.elfStyle, L"Regular");
        // Resolved apart from the fonts the program makes: their process-wide cache would otherwise
        // keep every installed family.
        const ResolvedFont resolved(described.elfLogFont);
        const TEXTMETRICW& metrics = resolved.Metrics();
        described.elfLogFont.lfCharSet = metrics.tmCharSet;
        answer = callback(&described.elfLogFont, &metrics, TRUETYPE_FONTTYPE, data);
        if (answer == 0)
            break;
    }
    return answer;
}

int EnumFontFamiliesExW(HDC dc, const LOGFONTW* font, FONTENUMPROCW callback, LPARAM data, DWORD)
{
    return EnumFontFamiliesW(dc, font ? font->lfFaceName : nullptr, callback, data);
}

DWORD GetGlyphIndicesW(HDC dc, LPCWSTR text, int count, WORD* glyphs, DWORD flags)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || count < 0 || (count > 0 && (!text || !glyphs)))
        return GDI_ERROR;
    const ResolvedFont& font = context->CurrentFont().Resolved();
    const std::wstring shown = font.Displayed(std::wstring_view(text, static_cast<std::size_t>(count)));
    const WORD missing = (flags & GGI_MARK_NONEXISTING_GLYPHS) ? 0xFFFF : 0;
    const auto fonts = FamilyFonts(font.CoveringFamilies(), font.PangoDescription());
    for (std::size_t index = 0; index < shown.size(); ++index) {
        const unsigned glyph = CoveringGlyph(fonts, shown[index]);
        glyphs[index] = glyph == 0 ? missing : static_cast<WORD>(std::min(glyph, 0xFFFEu));
    }
    return static_cast<DWORD>(count);
}
