#pragma once
// Quantity and length texts as users type them, written back in their normal form.

#include "platform/mfc/String.h"

// Reads the text and writes it back normalised; returns the value. Without a colon, not asTime, and
// with an institution that counts in periods, the text is a count: its leading number (less one with
// minusOne), at least 0, and with upperEnd the number after a "-" read the same way (0 without one);
// it is written "%d", or "%d-%d" when the upper end is larger; minutesOut becomes false for a count
// that is not 0. Otherwise it is a length of hours and minutes, at least 0, written as FormatDuration
// writes it, and minutesOut becomes true.
int NormalizeQuantityText(CString& text, bool countsInPeriods, bool asTime, bool* minutesOut, bool minusOne,
                          int* upperEnd);
