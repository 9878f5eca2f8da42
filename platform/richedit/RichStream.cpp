/*
 * Moves bytes between a rich-edit stream's callback and strings in blocks of up to 4096, and
 * converts plain text to and from code page 1252 and little-endian UTF-16. A callback error ends
 * either direction and is stored in dwError.
 */
#include "platform/richedit/RichStream.h"

#include "platform/richedit/CodePage.h"

#include <algorithm>

namespace {

constexpr LONG kStreamBlockSize = 4096;
constexpr UINT kStreamCodePage = 1252;

}  // namespace

namespace RichStream {

Input Read(EDITSTREAM& stream)
{
    Input input;
    char block[kStreamBlockSize];
    for (;;) {
        LONG handled = 0;
        const DWORD answer = stream.pfnCallback(stream.dwCookie, reinterpret_cast<LPBYTE>(block), kStreamBlockSize, &handled);
        if (answer != 0) {
            stream.dwError = answer;
            input.failed = true;
            return input;
        }
        // The count comes from the callback, so it is held to the block's size before it serves as
        // a length; 0 marks the end of the stream.
        handled = std::clamp<LONG>(handled, 0, kStreamBlockSize);
        if (handled == 0)
            return input;
        if (input.bytes.size() + static_cast<std::size_t>(handled) > kMostBytes) {
            // With room for 1000 more bytes and 4096 read, the first 1000 are kept and the rest
            // dropped.
            input.bytes.append(block, kMostBytes - input.bytes.size());
            input.cut = true;
            return input;
        }
        input.bytes.append(block, static_cast<std::size_t>(handled));
    }
}

bool Write(EDITSTREAM& stream, std::string_view bytes)
{
    std::string block;
    while (!bytes.empty()) {
        block.assign(bytes.substr(0, kStreamBlockSize));
        LONG handled = 0;
        const DWORD answer = stream.pfnCallback(
            stream.dwCookie, reinterpret_cast<LPBYTE>(block.data()), static_cast<LONG>(block.size()), &handled);
        if (answer != 0) {
            stream.dwError = answer;
            return false;
        }
        if (handled <= 0)
            return false;
        // The callback may take less than it was offered: after 1000 of 4096 bytes, the next block
        // starts at byte 1000.
        bytes.remove_prefix(std::min(bytes.size(), static_cast<std::size_t>(handled)));
    }
    return true;
}

std::wstring FromWestern(std::string_view bytes)
{
    const CodePage* const western = CodePage::Of(kStreamCodePage);
    std::wstring text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += western ? western->Decode(static_cast<unsigned char>(byte)) : static_cast<wchar_t>(byte & 0x7F);
    return text;
}

std::string ToWestern(std::wstring_view text)
{
    const CodePage* const western = CodePage::Of(kStreamCodePage);
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t character : text) {
        // A character the code page lacks becomes '?', so the result has one byte for each
        // wchar_t.
        const auto byte = western ? western->Encode(character) : std::nullopt;
        bytes += byte ? static_cast<char>(*byte) : '?';
    }
    return bytes;
}

std::wstring FromUtf16(std::string_view bytes)
{
    std::wstring text;
    std::optional<unsigned> high;
    // Steps by whole units, so an odd last byte is ignored.
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const unsigned unit = static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
        if (unit >= 0xD800 && unit < 0xDC00) {
            high = unit;
            continue;
        }
        if (unit >= 0xDC00 && unit < 0xE000) {
            // 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A low surrogate without
            // a high one before it is dropped.
            if (high)
                text += static_cast<wchar_t>(0x10000 + ((*high - 0xD800) << 10) + (unit - 0xDC00));
        } else {
            text += static_cast<wchar_t>(unit);
        }
        // A high surrogate counts only for the unit right after it.
        high.reset();
    }
    return text;
}

std::string ToUtf16(std::wstring_view text)
{
    std::string bytes;
    const auto unit = [&](unsigned value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    };
    for (const wchar_t character : text) {
        const auto value = static_cast<unsigned>(character);
        if (value > 0xFFFF) {
            // 0x1F600 less 0x10000 is 0xF600: its upper bits give 0xD83D, its low ten 0xDE00.
            unit(0xD800 + ((value - 0x10000) >> 10));
            unit(0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            unit(value);
        }
    }
    return bytes;
}

}  // namespace RichStream
