#pragma once
// Numbers at the start of a text, read as the C library's wide conversions read them: leading white
// space and a sign are taken, reading stops at the first character that does not belong to the number,
// and a text without one gives 0. A value past the 32 bits gives the nearest one that fits.

int ReadLeadingInt(const wchar_t* text);
