/*
 * Gives tests a rich-edit control's content as an RTF string and puts such a string in, through
 * stream callbacks whose cookie is the address of a std::string.
 */
#include "tests/platform/richedit/RtfStreams.h"

#include "platform/richedit/RichEdit.h"
#include "platform/ui/messages/SendMessage.h"

#include <algorithm>

namespace {

DWORD WriteTo(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* handled)
{
    // Appended by count, so zero bytes are kept.
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(count));
    *handled = count;
    return 0;
}

DWORD ReadFrom(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* handled)
{
    auto& rest = *reinterpret_cast<std::string*>(cookie);
    // Each call hands over the next part and removes it: 10 bytes asked for by fours go as 4, 4, 2
    // and then 0, which ends the stream.
    const std::size_t given = std::min(static_cast<std::size_t>(count), rest.size());
    std::copy_n(rest.data(), given, buffer);
    rest.erase(0, given);
    *handled = static_cast<LONG>(given);
    return 0;
}

}  // namespace

std::string RtfOf(HWND rich)
{
    std::string rtf;
    // SendMessage returns only after the last callback, so the cookie may point to a local.
    EDITSTREAM stream{.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf), .dwError = 0, .pfnCallback = &WriteTo};
    SendMessage(rich, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    return rtf;
}

// Takes its own copy because ReadFrom empties it.
void ReadRtf(HWND rich, std::string rtf)
{
    EDITSTREAM stream{.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf), .dwError = 0, .pfnCallback = &ReadFrom};
    SendMessage(rich, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
}
