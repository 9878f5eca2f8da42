#pragma once
// Times of day and lengths as whole minutes, turned into text and back. -1 stands for no time.

#include "platform/mfc/String.h"

// Reads what a user types for a time: 8:30, 830, 0830, 8.5, 8:30 pm, and a day offset as apostrophes in
// front or "+" and a number of days after. Hours and minutes are not limited to a day. -1 for a text
// without a time; am, when given, is set to whether the text holds an "a".
int ParseTimeOfDay(const CString& text, bool* am = nullptr);
// A length as hours and minutes ("-0:45"), or, plain, as the bare number of minutes without a sign.
CString FormatDuration(int minutes, bool plain);
