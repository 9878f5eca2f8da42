#pragma once
// Quantity and length texts as users type them, written back in their normal form.

#include "platform/mfc/values/String.h"

// Reads a length that the user gives as a number of periods or as a time, and writes the text back in
// its normal form; returns the value. Without a colon, not forceTime, and where periods are allowed,
// the text is a count: its leading number (less one when oneBased), at least 0, and with second the
// number after a "-" read the same way (0 without one); it is written "%d", or "%d-%d" when the second
// is larger; isTime becomes false for a count that is not 0. Otherwise it is a length of hours and
// minutes, at least 0, written as FormatDuration writes it, and isTime becomes true.
int ParseLengthText(CString& text, bool periodsAllowed, bool forceTime, bool* isTime, bool oneBased, int* second);
