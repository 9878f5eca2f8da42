#pragma once
// The texts that the SMTP client composes a message of: checked addresses, encoded words, the Date
// field, the To field, dot-stuffed lines and the header of an attachment's part.

#include "platform/mfc/values/String.h"

#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One "@" between non-empty parts, and no control character, blank, "<" or ">" that would end the
// address or the command it travels in.
bool IsPlainAddress(std::string_view address);

// "=?UTF-8?B?...?=" of the text.
std::string EncodedWord(std::string_view text);

// "Date: Tue, 29 Dec 2026 23:30:00 +0100\r\n" in the local zone.
std::string DateField(std::time_t now);

// The recipients, (name, address) pairs, as "name<address>" joined by commas; the field is folded after
// a comma before a line would reach 998 characters.
std::string ToField(const std::vector<std::pair<std::string, std::string>>& recipients);

// The line with a "." put before every "." that starts it or follows a CRLF in it.
std::string DotStuffed(std::string_view line);

// The part's boundary line, its type by the file's extension, encoding and disposition, and the empty
// line; the name is the path after its last slash or backslash.
std::string AttachmentPartHeader(std::string_view boundary, const CString& path);
