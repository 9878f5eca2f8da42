#pragma once
// The text measurement that layout code everywhere uses, and the test of whether a face can show the
// UI language.

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

// The rectangle DrawText gives the text in the font: one line for a width of -1, else broken into lines
// of that width. A null DC is the screen's.
CSize CalcTextSize(CFont* font, const CString& text, int width, CDC* dc);
// CalcTextSize on the screen in the screen font of the cached plain font of the size and face.
CSize MeasureTextInFont(int size, const CString& face, const CString& text, int width, bool bold);
// The face is installed and a 10-pt font of it has a glyph for each character of the UI language's
// word for "Day".
bool IsFontUsable(const CString& face);
