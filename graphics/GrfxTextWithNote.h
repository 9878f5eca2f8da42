#pragma once
// Captions whose trailing parenthesised note, such as the building in "Room 12 (North)", is drawn after
// the main text in a colour of its own.

#include "platform/mfc/DC.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

// On one line without prefixes; a centred or right-aligned pair is aligned as one. A note colour of 0 is
// the DC's text colour. Nothing for an empty text or rectangle.
void DrawTextWithNote(CDC* dc, const CString& text, CRect rect, UINT flags, COLORREF noteColor);
// The same with the note given apart from the main text, such as a year after a title.
void DrawTextAndNote(CDC* dc, const CString& main, const CString& note, CRect rect, UINT flags, COLORREF noteColor);
