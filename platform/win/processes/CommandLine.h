#pragma once
// Command lines split and joined by the Windows rules, so that a line built for a Windows program
// reaches a program here as the same arguments:
// - Blanks (spaces and tabs) outside double quotes separate the arguments; a quoted part may stand
//   inside an argument ("a"b is ab).
// - The first argument is the program: up to the next double quote when it starts with one, else up
//   to the first blank, backslashes and quotes inside it taken as they are. A line that starts with a
//   blank has an empty program.
// - In the other arguments, 2n backslashes before a double quote give n backslashes and the quote
//   opens or closes a quoted part; 2n + 1 give n backslashes and a literal quote. Two double quotes
//   inside a quoted part give one literal quote. Other backslashes are literal.

#include "platform/win/BaseTypes.h"

#include <string>
#include <string_view>
#include <vector>

std::vector<std::wstring> SplitCommandLine(std::wstring_view line);

// The argument as it is written after the program so that SplitCommandLine gives it back whole: as
// it is when it holds no blank or quote and is not empty, else in double quotes with the quotes and
// the backslashes before them escaped.
std::wstring QuoteCommandLineArgument(std::wstring_view argument);

// The arguments in one block that LocalFree frees, with their count; an empty or null line gives the
// program file's path alone. Null with ERROR_INVALID_PARAMETER when count is null, ERROR_NOT_ENOUGH_MEMORY
// when there is no room.
LPWSTR* CommandLineToArgvW(LPCWSTR line, int* count);
