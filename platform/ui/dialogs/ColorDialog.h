#pragma once
// The layer's colour dialog: 48 basic colours and 16 custom ones, which the caller keeps
// (lpCustColors), as cells to click; with CC_FULLOPEN also a field of the hues across and the
// saturations down, a bar of the luminances, the colour's hue, saturation and luminance and its
// red, green and blue to type, and a button that puts it in the next custom cell. It starts at rgbResult with CC_RGBINIT, else at
// black. When no one is there to answer (BackEnd::SomeoneAnswers) it is cancelled at once.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/WindowTypes.h"

inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
// Accepted: every colour is shown as it is.
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLORW {
    DWORD lStructSize = sizeof(CHOOSECOLORW);
    HWND hwndOwner = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;  // 16 colours
    DWORD Flags = 0;
};

// The ids of the cells and fields, for tests that drive the dialog.
inline constexpr int kColorBasicFirstId = 0x400;
inline constexpr int kColorBasicCount = 48;
inline constexpr int kColorCustomFirstId = 0x440;
inline constexpr int kColorCustomCount = 16;
inline constexpr int kColorRedId = 0x461;
inline constexpr int kColorGreenId = 0x462;
inline constexpr int kColorBlueId = 0x463;
inline constexpr int kColorAddCustomId = 0x464;
inline constexpr int kColorFieldId = 0x465;
inline constexpr int kColorLuminanceBarId = 0x466;
inline constexpr int kColorHueId = 0x467;
inline constexpr int kColorSaturationId = 0x468;
inline constexpr int kColorLuminanceId = 0x469;

// The basic colour of the cell, 0 to 47: rows of eight hues from light to dark, then greys.
COLORREF BasicColor(int index);

// TRUE with the colour in rgbResult after OK; FALSE after Cancel, without custom colours or when the
// dialog cannot be made.
BOOL ShowColorDialog(CHOOSECOLORW& choice);
