/*
 * Makes a GDI font on the first request for a look at this object's resolution and gives the same
 * handle to later requests. The object keeps the handles until its destructor deletes them, so a
 * caller must not delete one.
 */
#include "platform/richedit/RichFonts.h"

#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/win/MulDiv.h"

RichFonts::~RichFonts()
{
    for (const auto& [key, font] : m_fonts)
        DeleteObject(font);
}

int RichFonts::Pixels(LONG twips) const
{
    return MulDiv(twips, m_pixelsPerInch, kTwipsPerInch);
}

HFONT RichFonts::Of(const RichCharFormat& format)
{
    // Colours stay out of the key, so runs that differ in nothing else share a font; bold counts
    // through the weight.
    constexpr DWORD kDrawnEffects = CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT;
    Key key{format.face, format.height, format.weight, format.effects & kDrawnEffects, format.charset,
        format.pitchAndFamily};
    const auto found = m_fonts.find(key);
    if (found != m_fonts.end())
        return found->second;
    const LOGFONTW description = format.Font(m_pixelsPerInch);
    const HFONT font = CreateFontIndirectW(&description);
    m_fonts.emplace(std::move(key), font);
    return font;
}

std::shared_ptr<const ::Font> RichFonts::FontOf(const RichCharFormat& format)
{
    return GdiHandleTable::Find<::Font>(Of(format));
}
