#pragma once
// UTF-8 for the system calls of the layer; the program's own text conversions live in the foundation.

#include <string>
#include <string_view>

std::string WideToUtf8(std::wstring_view text);
// Appends the UTF-8 of one character; a surrogate or a value past Unicode becomes U+FFFD.
void AppendUtf8(std::string& out, wchar_t character);
std::wstring Utf8ToWide(std::string_view text);
