/*
 * Converts between UTF-8 and wide text that holds a whole code point in each wchar_t, as on Linux.
 * WideToUtf8 hands its characters one by one to AppendUtf8, while Utf8ToWide reads the length of a
 * sequence from its lead byte. A broken sequence becomes U+FFFD and decoding goes on behind it, so
 * callers get no error.
 */
#include "platform/win/NativeText.h"

void AppendUtf8(std::string& out, wchar_t character)
{
    // Unsigned, so that a negative wchar_t becomes a huge value and the one upper bound catches
    // it.
    auto code = static_cast<char32_t>(character);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string WideToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t character : text)
        AppendUtf8(out, character);
    return out;
}

std::wstring Utf8ToWide(std::string_view text)
{
    std::wstring out;
    // Enough for any input: each character written uses up at least one byte.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            // A stray continuation byte or one from 0xF8 up cannot lead a sequence; it alone is
            // replaced.
            out += L'\xFFFD';
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        bool valid = true;
        for (int k = 0; k < extra; ++k, ++next) {
            // Stops at the offending byte without consuming it, so 0xC3 0x41 gives U+FFFD and then
            // "A".
            if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
        }
        out += valid ? static_cast<wchar_t>(code) : L'\xFFFD';
        i = next;
    }
    return out;
}
