#include "publishing/mime/UtilMimeCodeBase64.h"

#include "publishing/mime/MimeCharClass.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kLineLength = 76;

constexpr std::array<signed char, 256> MakeValues()
{
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(kMimeBase64Alphabet[i])] = static_cast<signed char>(i);
    return values;
}

constexpr std::array<signed char, 256> kValues = MakeValues();

}  // namespace

int CUtilMimeCodeBase64::EncodeBound(int length, bool lineBreaks)
{
    const long long characters = (static_cast<long long>(length) + 2) / 3 * 4;
    return ClampedLength(lineBreaks ? characters + characters / kLineLength * 2 + 2 : characters);
}

int CUtilMimeCodeBase64::GetEncodeLength() const
{
    return EncodeBound(m_inputLength, m_lineBreaks);
}

int CUtilMimeCodeBase64::GetDecodeLength() const
{
    return ClampedLength(static_cast<long long>(m_inputLength) * 3 / 4 + 2);
}

int CUtilMimeCodeBase64::EncodeBytes(const char* input, int length, char* output, int size, bool lineBreaks)
{
    int written = 0;
    int column = 0;
    const auto put = [&](char ch) {
        if (written < size)
            output[written++] = ch;
    };
    for (int i = 0; i < length && written < size; i += 3) {
        const int count = std::min(length - i, 3);
        unsigned group = static_cast<unsigned char>(input[i]) << 16;
        if (count > 1)
            group |= static_cast<unsigned char>(input[i + 1]) << 8;
        if (count > 2)
            group |= static_cast<unsigned char>(input[i + 2]);
        for (int k = 0; k < 4; ++k) {
            put(k <= count ? kMimeBase64Alphabet[group >> (18 - 6 * k) & 63] : '=');
            if (lineBreaks && ++column == kLineLength) {
                put('\r');
                put('\n');
                column = 0;
            }
        }
    }
    if (lineBreaks && column > 0) {
        put('\r');
        put('\n');
    }
    return written;
}

int CUtilMimeCodeBase64::DecodeBytes(const char* input, int length, char* output, int size)
{
    int written = 0;
    unsigned group = 0;
    int count = 0;  // characters in the group
    for (int i = 0; i < length && written < size; ++i) {
        if (input[i] == '\r' || input[i] == '\n')
            continue;
        const int value = kValues[static_cast<unsigned char>(input[i])];
        if (value < 0)
            break;
        group = group << 6 | value;
        if (++count == 4) {
            for (int k = 0; k < 3 && written < size; ++k)
                output[written++] = static_cast<char>(group >> (16 - 8 * k));
            group = 0;
            count = 0;
        }
    }
    // A last group of two or three characters holds one or two bytes.
    for (int k = 0; k < count - 1 && written < size; ++k)
        output[written++] = static_cast<char>(group << (6 * (4 - count)) >> (16 - 8 * k));
    return written;
}

int CUtilMimeCodeBase64::Encode(char* output, int size) const
{
    return EncodeBytes(m_input, m_inputLength, output, size, m_lineBreaks);
}

int CUtilMimeCodeBase64::Decode(char* output, int size)
{
    return DecodeBytes(m_input, m_inputLength, output, size);
}
