#pragma once
// The layer's font dialog: the installed faces (EnumFontFamiliesExW), the four styles and the sizes in
// points as lists, with CF_EFFECTS underline, strike-out and a colour of sixteen, and a sample in the
// choice. With CF_INITTOLOGFONTSTRUCT it starts from lpLogFont, on the face that draws a face that is
// not installed. OK writes the choice back to lpLogFont, its height for the screen's pixels per inch.
// When no one is there to answer (BackEnd::SomeoneAnswers) it is cancelled at once.

#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/WindowTypes.h"

inline constexpr DWORD CF_SCREENFONTS = 0x00000001;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr DWORD CF_EFFECTS = 0x00000100;

struct CHOOSEFONTW {
    DWORD lStructSize = sizeof(CHOOSEFONTW);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;  // not looked at: only screen fonts are listed
    LOGFONTW* lpLogFont = nullptr;
    INT iPointSize = 0;  // tenths of a point, set by OK
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
};

// The ids of the lists and fields, for tests that drive the dialog.
inline constexpr int kFontFaceListId = 1136;
inline constexpr int kFontStyleListId = 1137;
inline constexpr int kFontSizeListId = 1138;
inline constexpr int kFontUnderlineId = 1139;
inline constexpr int kFontStrikeOutId = 1140;
inline constexpr int kFontColourId = 1141;

// The colours of the colour list, 0 to 15.
COLORREF FontDialogColor(int index);

// TRUE after OK; FALSE after Cancel, without a LOGFONT or when the dialog cannot be made.
BOOL ShowFontDialog(CHOOSEFONTW& choice);
