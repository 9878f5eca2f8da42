/*
 * Resolves a colour to RGB on each read, through the installed theme table when it has a slot, and
 * derives other colours from the result. Mixing goes through the installed blend function. The
 * changes that must fix a colour go through SetRgb, which gives up the slot.
 */
#include "foundation/color/DataColor.h"

#include "foundation/color/ColorHsl.h"
#include "foundation/color/ColorServices.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

// Without the graphics layer's mix a colour stays as it was.
COLORREF Blend(COLORREF from, COLORREF to, int percent)
{
    const auto blend = GetDataColorServices().blendColor;
    return blend != nullptr ? blend(from, to, percent) : from;
}

}  // namespace

CDataColor::CDataColor(int themeSlot, int theme)
    : m_themeSlot(themeSlot), m_theme(theme)
{
}

CDataColor::CDataColor(COLORREF value)
    : m_value(value)
{
}

void CDataColor::SetRgb(COLORREF value)
{
    m_value = value;
    // With a slot left, reads would go on taking the theme's colour instead of this value.
    m_themeSlot = 0;
}

COLORREF CDataColor::GetRgbForTheme(int theme) const
{
    const auto themeColor = GetDataColorServices().getThemeColor;
    // A colour built from a slot has the value 0, so it reads black until a table is installed.
    if (m_themeSlot == 0 || themeColor == nullptr)
        return m_value;
    return themeColor(m_themeSlot, theme != 0 ? theme : m_theme);
}

bool CDataColor::operator==(const CDataColor& other) const
{
    return m_value == other.m_value && m_themeSlot == other.m_themeSlot;
}

bool CDataColor::EqualsRgb(COLORREF value) const
{
    return m_themeSlot == 0 && m_value == value;
}

void CDataColor::SetFlag(Flag flag, bool set)
{
    if (set)
        m_flags |= flag;
    else
        m_flags &= ~flag;
}

void CDataColor::Lighten(int percent)
{
    // The slot is resolved before SetRgb clears it, so the mix starts from the colour as currently
    // shown.
    SetRgb(Blend(GetRgb(), kWhite, percent));
}

void CDataColor::Darken(int percent)
{
    SetRgb(Blend(GetRgb(), kBlack, percent));
}

void CDataColor::SetFromHue(bool light, int hue)
{
    const double lightness = light ? 0.75 : 0.35;
    const double saturation = light ? 0.9 : 0.7;
    // Writes the value directly, not through SetRgb, which is why the slot survives.
    HslToRgb(hue, lightness, saturation, m_value);
    SetFlag(kLight, light);
}

CDataColor CDataColor::GetContrastColor() const
{
    if (HasFlag(kSoftContrast))
        return GetSoftContrastColor();
    return IsDark() ? MixedToward(kWhite, 85, true) : MixedToward(kBlack, 85, false);
}

CDataColor CDataColor::GetSoftContrastColor() const
{
    return IsDark() ? MixedToward(kWhite, 50, true) : MixedToward(kBlack, 40, false);
}

bool CDataColor::IsDark() const
{
    const COLORREF rgb = GetRgb();
    // The weights add up to 1, so the result runs from 0 to 1. Pure green gives 0.587 and counts
    // as light, pure red 0.299 and counts as dark.
    const double luminance =
        (0.299 * (rgb & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * ((rgb >> 16) & 0xFF)) / 255;
    return luminance <= 0.55;
}

CDataColor CDataColor::MixedToward(COLORREF target, int percent, bool light) const
{
    // The result is a new fixed colour that takes over none of this one's flags, so its own
    // contrast colour is the strong one.
    CDataColor mixed(Blend(GetRgb(), target, percent));
    mixed.SetFlag(kLight, light);
    return mixed;
}
