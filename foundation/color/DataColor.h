#pragma once
// The colour that objects, cells, options and controls carry: a fixed value (0x00BBGGRR), or a slot of
// the theme colour table read in the theme of the moment, so that it follows the user's theme.

#include "platform/win/BaseTypes.h"

class CDataColor {
public:
    enum Flag : BYTE {
        kLight = 1,         // a light colour of SetFromHue, or the light text colour of a contrast
        kMark1 = 2,         // marks the lists of colours test, filter and set
        kMark2 = 4,
        kSoftContrast = 8,  // GetContrastColor gives the softer mixes of GetSoftContrastColor
    };

    CDataColor() = default;  // fixed black
    CDataColor(int themeSlot, int theme);  // theme 0: the current theme
    explicit CDataColor(COLORREF value);

    // The colour becomes fixed; its theme and flags stay.
    void SetRgb(COLORREF value);
    COLORREF GetRgb() const { return GetRgbForTheme(0); }
    // A slot is read in the given theme, or in the colour's own when that is 0.
    COLORREF GetRgbForTheme(int theme) const;

    // The value and the slot decide; theme and flags do not.
    bool operator==(const CDataColor& other) const;
    bool EqualsRgb(COLORREF value) const;
    bool DiffersFromRgb(COLORREF value) const { return !EqualsRgb(value); }

    bool HasFlag(Flag flag) const { return (m_flags & flag) != 0; }
    void SetFlag(Flag flag, bool set);

    // Both make the colour fixed: its colour mixed toward white, or black, by the percentage.
    void Lighten(int percent);
    void Darken(int percent);

    // The colour of a hue in degrees, light or dark; the slot stays.
    void SetFromHue(bool light, int hue);

    // A readable text colour on this one as background: a light one on dark colours, a dark one on light.
    CDataColor GetContrastColor() const;
    CDataColor GetSoftContrastColor() const;

private:
    bool IsDark() const;
    CDataColor MixedToward(COLORREF target, int percent, bool light) const;

    COLORREF m_value = 0;
    int m_themeSlot = 0;  // 0: the value is the colour
    int m_theme = 0;
    BYTE m_flags = 0;
};
