#pragma once
// The text forms of colours. Stored XML writes "0x" and six hexadecimal digits in the system's byte
// order (0x00BBGGRR); web colours ("#RRGGBB") are read in their own order.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

CString FormatColorHex(int value);

// With neither "#" nor "0x" in the text and `hex` clear: a signed 32-bit number in decimal, or in
// hexadecimal or octal after a leading "0x" or "0". Otherwise the text without its "#" and "0x" is
// hexadecimal, and a "#" means web order. A text that is no number gives 0; one past the 32 bits gives
// the nearest value that fits.
COLORREF ParseColor(const CString& text, bool hex);
