#pragma once
// The blocks of a rich-edit stream (EDITSTREAM): what a read gathers from its callback and what a
// write hands to it, and the plain text of SF_TEXT in code page 1252 or, with SF_UNICODE, UTF-16.

#include "platform/richedit/RichEdit.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace RichStream {

// A read stops at this many bytes, as RTF files are outside input.
inline constexpr std::size_t kMostBytes = std::size_t{64} << 20;

struct Input {
    std::string bytes;
    bool failed = false;  // the callback answered an error, which dwError holds
    bool cut = false;     // more than kMostBytes came
};

Input Read(EDITSTREAM& stream);
// False when the callback answered an error (in dwError) or took no bytes.
bool Write(EDITSTREAM& stream, std::string_view bytes);

std::wstring FromWestern(std::string_view bytes);
std::string ToWestern(std::wstring_view text);
std::wstring FromUtf16(std::string_view bytes);
std::string ToUtf16(std::wstring_view text);

}  // namespace RichStream
