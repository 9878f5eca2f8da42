#include "publishing/mime/UtilMimeEncodedWord.h"

#include "publishing/mime/MimeBoundedOutput.h"
#include "publishing/mime/MimeCharClass.h"
#include "publishing/mime/UtilMimeCodeBase64.h"
#include "publishing/mime/UtilMimeCodeQP.h"

#include <algorithm>
#include <string_view>

namespace {

// A word's characters between its "?" and "?=", for a charset of the given length.
constexpr int WordRoom(int charsetLength)
{
    return 68 - charsetLength;
}

bool IsQLiteral(unsigned char byte)
{
    return byte >= 0x21 && byte <= 0x7E && byte != '=' && byte != '?' && byte != '_';
}

}  // namespace

CUtilMimeEncodedWord::CUtilMimeEncodedWord(char letter, const CStringA& charset) : m_letter(letter), m_charset(charset)
{
}

int CUtilMimeEncodedWord::GetEncodeLength() const
{
    if (m_charset.IsEmpty() || m_inputLength == 0)
        return m_inputLength;
    const long long inner = IsB() ? CUtilMimeCodeBase64::EncodeBound(m_inputLength, false)
                                  : CUtilMimeCodeQP::EncodeBound(m_input, m_inputLength);
    const long long frame = m_charset.GetLength() + 7;
    // A charset too long for the usual chunks still gets a byte or more a word.
    const long long perWord = std::max<long long>(71 - frame, 1);
    return ClampedLength((inner / perWord + 1) * (frame + 4) + inner);
}

int CUtilMimeEncodedWord::Encode(char* output, int size) const
{
    if (m_charset.IsEmpty())
        return CUtilMimeCodeBase::Encode(output, size);
    if (m_inputLength == 0)
        return 0;
    return IsB() ? EncodeB(output, size) : EncodeQ(output, size);
}

int CUtilMimeEncodedWord::EncodeB(char* output, int size) const
{
    const int charsetLength = m_charset.GetLength();
    const int chunk = std::max(WordRoom(charsetLength) / 4, 1) * 3;
    CMimeBoundedOutput out(output, size);
    for (int i = 0; i < m_inputLength && out.Room() >= charsetLength + 7; i += chunk) {
        if (i > 0)
            out.Put(' ');
        out.Put("=?");
        out.Put(m_charset);
        out.Put("?B?");
        const int count = std::min(chunk, m_inputLength - i);
        out.Advance(CUtilMimeCodeBase64::EncodeBytes(m_input + i, count, out.End(), out.Room(), false));
        out.Put("?=");
    }
    return out.Written();
}

int CUtilMimeEncodedWord::EncodeQ(char* output, int size) const
{
    const int room = std::max(WordRoom(m_charset.GetLength()), 3);
    CMimeBoundedOutput out(output, size);
    const auto begin = [&] {
        out.Put("=?");
        out.Put(m_charset);
        out.Put("?Q?");
    };
    begin();
    int characters = 0;
    for (int i = 0; i < m_inputLength && out.Room() > 0; ++i) {
        const auto byte = static_cast<unsigned char>(m_input[i]);
        const int width = IsQLiteral(byte) ? 1 : 3;
        if (characters + width > room) {
            out.Put("?= ");
            begin();
            characters = 0;
        }
        if (width == 1) {
            out.Put(static_cast<char>(byte));
        } else {
            out.Put('=');
            out.Put(kMimeHexDigits[byte >> 4]);
            out.Put(kMimeHexDigits[byte & 15]);
        }
        characters += width;
    }
    out.Put("?=");
    return out.Written();
}

int CUtilMimeEncodedWord::Decode(char* output, int size)
{
    const std::string_view input(m_input, m_inputLength);
    bool first = true;
    int written = 0;
    size_t at = 0;
    while (at < input.size() && written < size) {
        if (input.substr(at, 2) == "=?") {
            const size_t mark = input.find('?', at + 2);
            const bool word = mark != std::string_view::npos && mark + 3 < input.size() && input[mark + 2] == '?' &&
                std::string_view("BbQq").find(input[mark + 1]) != std::string_view::npos;
            if (word) {
                const char letter = input[mark + 1];
                if (first) {
                    m_charset = CStringA(input.data() + at + 2, static_cast<int>(mark - at - 2));
                    m_letter = letter;
                    first = false;
                }
                const size_t text = mark + 3;
                const size_t end = std::min(input.find("?=", text), input.size());
                const int length = static_cast<int>(end - text);
                written += letter == 'B' || letter == 'b'
                    ? CUtilMimeCodeBase64::DecodeBytes(input.data() + text, length, output + written, size - written)
                    : CUtilMimeCodeQP::DecodeBytes(input.data() + text, length, output + written, size - written);
                at = std::min(end + 2, input.size());
                continue;
            }
        }
        const size_t next = std::min(input.find("=?", at + 1), input.size());
        const std::string_view text = input.substr(at, next - at);
        const bool between = at > 0 && next < input.size() &&
            std::all_of(text.begin(), text.end(), [](char ch) { return IsMimeWhiteSpace(ch); });
        if (!between) {
            const int count = std::min(static_cast<int>(text.size()), size - written);
            std::copy_n(text.data(), count, output + written);
            written += count;
        }
        at = next;
    }
    return written;
}
