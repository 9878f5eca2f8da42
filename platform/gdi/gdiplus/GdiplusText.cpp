/*
 * Checks and stores what text drawing needs: a family name, a font resolved from it, and layout
 * settings. A Font turns its size into whole pixels, fills a GDI font description and resolves
 * that once, in its constructor. Bad input keeps InvalidParameter and leaves the font unavailable,
 * so IsAvailable must be checked before Resolved.
 */
#include "platform/gdi/gdiplus/GdiplusText.h"

#include "platform/gdi/ResolvedFont.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

bool ValidStringAlignment(StringAlignment alignment)
{
    return alignment >= StringAlignmentNear && alignment <= StringAlignmentFar;
}

}  // namespace

FontFamily::FontFamily(const WCHAR* name)
    : m_name(name ? name : L"")
{
    if (m_name.empty())
        Keep(InvalidParameter);
}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
    : m_emSize(emSize)
    , m_style(style)
    , m_unit(unit)
{
    // Written as a negation so that a NaN size is refused too.
    if (!family || !family->IsAvailable() || !(emSize > 0) || (unit != UnitPoint && unit != UnitPixel && unit != UnitWorld)) {
        Keep(InvalidParameter);
        return;
    }
    // 12 points make 16 pixels; pixel and world sizes are taken as they are.
    const double pixels = unit == UnitPoint ? emSize * 96.0 / 72.0 : emSize;
    // At least 1, because GDI reads a height of 0 as a request for its default size.
    m_pixels = std::max(1, static_cast<INT>(std::lround(pixels)));
    LOGFONTW description;
    // Negative asks GDI for the em height rather than the cell height.
    description.lfHeight = -m_pixels;
    description.lfWeight = (style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
    description.lfItalic = (style & FontStyleItalic) ? 1 : 0;
    description.lfUnderline = (style & FontStyleUnderline) ? 1 : 0;
    description.lfStrikeOut = (style & FontStyleStrikeout) ? 1 : 0;
    description.lfQuality = ANTIALIASED_QUALITY;
    const std::wstring& name = family->Name();
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1), description.lfFaceName);
    m_resolved = std::make_unique<ResolvedFont>(description);
}

// The temporary family lives until the delegated constructor has finished, and no pointer to it is
// kept.
Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit)
    : Font(std::make_unique<FontFamily>(familyName).get(), emSize, style, unit)
{
}

// Defined here, where ResolvedFont is complete, as the unique_ptr needs to delete it.
Font::~Font() = default;

Status StringFormat::SetFormatFlags(INT flags)
{
    m_flags = flags;
    return Ok;
}

Status StringFormat::SetAlignment(StringAlignment alignment)
{
    if (!ValidStringAlignment(alignment))
        return Keep(InvalidParameter);
    m_alignment = alignment;
    return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment alignment)
{
    if (!ValidStringAlignment(alignment))
        return Keep(InvalidParameter);
    m_lineAlignment = alignment;
    return Ok;
}

}  // namespace Gdiplus
