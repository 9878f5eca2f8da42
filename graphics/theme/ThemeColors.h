#pragma once
// The colour themes every window paints in: the process-wide theme state and the table of colour slots,
// read through GetThemeColor from any thread.

#include "platform/win/BaseTypes.h"

enum ThemeColorSlot {
    THEME_DEFAULT = 0,
    THEME_WINDOW = 1,
    THEME_WINDOW_LIGHT = 2,
    THEME_FRAME = 3,
    THEME_ACCENT = 4,
    THEME_LINE = 5,
    THEME_GRID_LINE = 6,
    THEME_GRID_LINE_LIGHT = 7,
    THEME_TEXT = 8,
    THEME_TEXT_ACCENT = 9,
    THEME_LINK = 10,
    THEME_GRADIENT_LIGHT = 11,
    THEME_WHITE = 12,
    THEME_CONTRAST = 13,
    THEME_LIST_BACK = 14,
    THEME_CELL_BACK = 15,
    THEME_EDIT_TEXT = 16,
    THEME_WINDOW_SOFT = 17,
    THEME_FRAME_SOFT = 18,
    THEME_SELECTION = 19,
    THEME_PANE_BACK = 20,
    THEME_PANE_BACK_LIGHT = 21,
    THEME_FRAME_OR_SOFT = 22,
    THEME_LINK_ALT = 23,
    THEME_SPARE = 24,
    THEME_CAPTION_TEXT = 25,
    THEME_REPORT_BACK = 26,
    THEME_LIST_TEXT = 27,
    THEME_ACCENT_DEEP = 28,
    THEME_SCROLL = 29,
    THEME_LINE_SOFT = 30,
    THEME_TEXT_SOFT = 31,
    THEME_TIP_BORDER = 32,
    THEME_TIP_BACK = 33,
    THEME_ELEMENT_1 = 34,
    THEME_ELEMENT_2 = 35,
    THEME_ELEMENT_3 = 36,
    THEME_ELEMENT_4 = 37,
    THEME_ELEMENT_5 = 38,
    THEME_ELEMENT_6 = 39,
    THEME_CLOSE_HOT = 40,
};

// Set at start-up, and by the splash while it offers the styles, before any document window exists;
// read by every window afterwards.
extern int CurrentThemeId;     // 1 to 8; 1 until start-up has read the options
extern int CurrentImageStyle;  // the icon strips that go with the theme: 0 or 1
extern bool DarkThemeActive;   // themes 2 and 6

// The colour of a slot in a theme, theme 0 being the current one. Slots outside 1 to 40 give white;
// theme ids outside 1 to 8 give the colours of theme 1.
COLORREF GetThemeColor(int slot, int theme = 0);

// Neither writes the profile nor repaints: the caller repaints.
void SetTheme(int theme, int imageStyle);
