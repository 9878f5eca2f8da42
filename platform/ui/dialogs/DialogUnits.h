#pragma once
// Dialog units: a quarter of the dialog font's average character width across, an eighth of its
// height down. The average width is that of the 52 Latin letters, rounded as dialogs round it.

#include "platform/gdi/Font.h"
#include "platform/ui/WindowTypes.h"

// The font's base units in pixels: cx the average width, cy the height.
SIZE DialogBaseUnitsOf(HFONT font);
RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits);

// The dialog's units to its pixels; FALSE for a window that is not a dialog made from a template.
BOOL MapDialogRect(HWND dialog, LPRECT rect);

// The font of a template's face and point size, at the screen's pixels per inch.
HFONT CreateDialogFont(const wchar_t* face, int pointSize);
