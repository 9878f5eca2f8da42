#pragma once
// The keyboard layout in use, which the back end reports: one for the process, as there is one
// keyboard. Its handle holds the layout's language in the low word.

#include "platform/win/BaseTypes.h"

struct HKL__;
using HKL = HKL__*;

// The thread does not matter: every thread types with the same layout.
HKL GetKeyboardLayout(DWORD threadId);
