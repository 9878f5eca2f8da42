#include "publishing/mime/UtilMimeCodeQP.h"

#include "publishing/mime/MimeCharClass.h"

#include <cstring>

namespace {

constexpr int kLineLimit = 75;  // characters before the soft break's "="
constexpr char kSoftBreak[] = "=\r\n";
constexpr int kSoftBreakLength = 3;

}  // namespace

int CUtilMimeCodeQP::EncodeBound(const char* input, int length)
{
    long long bound = length;
    for (int i = 0; i < length; ++i) {
        if (!mime_char::Is(input[i], mime_char::kLetterOrDigit))
            bound += 2;
    }
    return ClampedLength(bound + bound / 74 * 6);
}

int CUtilMimeCodeQP::GetEncodeLength() const
{
    return EncodeBound(m_input, m_inputLength);
}

bool CUtilMimeCodeQP::IsLoneFullStop(int index) const
{
    return index >= 2 && index + 2 < m_inputLength && m_input[index - 2] == '\r' && m_input[index - 1] == '\n' &&
        m_input[index + 1] == '\r' && m_input[index + 2] == '\n';
}

int CUtilMimeCodeQP::Encode(char* output, int size) const
{
    int written = 0;
    int column = 0;
    int blank = -1;  // where the line's last blank was written, -1 for none
    for (int i = 0; i < m_inputLength && written < size; ++i) {
        const char ch = m_input[i];
        const auto byte = static_cast<unsigned char>(ch);
        if (!m_binary && (ch == '\r' || ch == '\n')) {
            output[written++] = ch;
            column = 0;
            blank = -1;
            continue;
        }
        bool encoded = false;
        if (ch == ' ' || ch == '\t') {
            encoded = i + 1 == m_inputLength || (!m_binary && m_input[i + 1] == '\r');
            if (column > 0)
                blank = written;
        } else if (!m_binary && ch == '.') {
            encoded = IsLoneFullStop(i);
        } else {
            encoded = byte < '!' || byte > '~' || ch == '=';
        }
        const int width = encoded ? 3 : 1;
        if (column + width > kLineLimit && size - written >= kSoftBreakLength) {
            if (blank >= 0 && blank < written) {
                // The word after the blank moves on to the new line.
                const int at = blank + 1;
                std::memmove(output + at + kSoftBreakLength, output + at, written - at);
                std::memcpy(output + at, kSoftBreak, kSoftBreakLength);
                written += kSoftBreakLength;
                column = written - (at + kSoftBreakLength);
            } else {
                std::memcpy(output + written, kSoftBreak, kSoftBreakLength);
                written += kSoftBreakLength;
                column = 0;
            }
            blank = -1;
            if (written == size)
                break;
        }
        if (!encoded) {
            output[written++] = ch;
            ++column;
        } else if (size - written >= 3) {
            output[written++] = '=';
            output[written++] = kMimeHexDigits[byte >> 4];
            output[written++] = kMimeHexDigits[byte & 15];
            column += 3;
        }
    }
    return written;
}

int CUtilMimeCodeQP::DecodeBytes(const char* input, int length, char* output, int size)
{
    int written = 0;
    for (int i = 0; i < length && written < size;) {
        if (input[i] != '=') {
            output[written++] = input[i++];
            continue;
        }
        if (length - i - 1 < 2)
            break;
        const char first = input[i + 1];
        const char second = input[i + 2];
        if (mime_char::Is(first, mime_char::kHexDigit)) {
            // Only the first digit is checked, so a lower-case second digit still reads as one.
            const int low = (second <= '9' ? second - 48 : second - 55) & 15;
            output[written++] = static_cast<char>(HexDigitValue(first) << 4 | low);
            i += 3;
        } else if (first == '\r' && second == '\n') {
            i += 3;
        } else {
            output[written++] = first;
            i += 2;
        }
    }
    return written;
}

int CUtilMimeCodeQP::Decode(char* output, int size)
{
    return DecodeBytes(m_input, m_inputLength, output, size);
}
