#pragma once
// Version texts such as "24.71.0.1", packed so that two versions compare as unsigned numbers.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

// Four numbers between dots, each in its own 16 bits from the highest down (modulo 65536). A field
// reads like a decimal integer: leading blanks and a sign allowed, digits up to the first other
// character; a field without a number, or a missing one, is 0.
ULONGLONG ParseVersionNumber(const CString& text);
