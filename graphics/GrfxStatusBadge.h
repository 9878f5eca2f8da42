#pragma once
// The small status box that list cells show before their text: a percentage bar, done, overdue,
// and the states of a row, each in its own colours.

#include "platform/win/BaseTypes.h"

class CDC;

// Paints the box of the status on the DC and leaves in rect where the caller's text goes, with the
// DC's text colour set for it. Statuses 0 to 99 fill their part of the bar from the left, or from
// the right when asked; -2 fills it whole. Nothing for status -6 unless selected.
void PaintStatusBadge(CDC* dc, RECT* rect, int status, bool selected, bool fromRight);
