#include "publishing/mime/FieldCode.h"

#include "publishing/mime/MimeBoundedOutput.h"
#include "publishing/mime/MimeCharClass.h"
#include "publishing/mime/UtilMimeEncodedWord.h"

#include <algorithm>

namespace {

constexpr char kFold[] = "\r\n\t";
constexpr int kFoldLength = 3;
constexpr int kWholeValue = 255;  // a state that no ASCII byte closes

// B when it is shorter than Q would be and more than a fifth of the bytes are 8-bit.
char ChooseLetter(int length, int eightBit)
{
    const long long base64 = (static_cast<long long>(length) + 2) / 3 * 4;
    return base64 < length + 2LL * eightBit && length < 5LL * eightBit ? 'B' : 'Q';
}

}  // namespace

int CFieldCodeBase::FindToken(const char* text, int length, int& state, int& eightBit)
{
    eightBit = 0;
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            ++eightBit;
        } else if (byte == state) {
            state = 0;
            return i;
        } else if (state == 0 && IsDelimiterChar(text[i])) {
            if (byte == '"')
                state = '"';
            else if (byte == '(')
                state = ')';
            else if (byte == '<')
                state = '>';
            return i;
        }
    }
    return length;
}

bool CFieldCodeBase::IsFoldingChar(char) const
{
    return false;
}

int CFieldCodeBase::GetInitialDelimiter() const
{
    return 0;
}

int CFieldCodeBase::Code(char* output, int size) const
{
    const bool measure = output == nullptr;
    CMimeBoundedOutput out(output, measure ? 0 : size);
    long long bound = 0;
    int state = GetInitialDelimiter();
    int at = 0;
    while (at < m_inputLength && (measure || out.Room() > 0)) {
        int eightBit = 0;
        const int length = FindToken(m_input + at, m_inputLength - at, state, eightBit);
        if (eightBit > 0) {
            CUtilMimeEncodedWord word(ChooseLetter(length, eightBit), m_charset);
            word.SetInput(m_input + at, length, true);
            if (measure)
                bound += word.GetEncodeLength();
            else
                out.Advance(word.Encode(out.End(), out.Room()));
        } else {
            bound += length;
            out.Put(std::string_view(m_input + at, length));
        }
        at += length;
        if (at == m_inputLength)
            break;
        const char delimiter = m_input[at++];
        ++bound;
        out.Put(delimiter);
        if (IsFoldingChar(delimiter) && at < m_inputLength) {
            bound += kFoldLength;
            out.Put(std::string_view(kFold, kFoldLength));
            while (at < m_inputLength && IsMimeWhiteSpace(m_input[at]))
                ++at;
        }
    }
    return measure ? ClampedLength(bound) : out.Written();
}

int CFieldCodeBase::GetEncodeLength() const
{
    return m_charset.IsEmpty() ? m_inputLength : Code(nullptr, 0);
}

int CFieldCodeBase::Encode(char* output, int size) const
{
    if (m_charset.IsEmpty())
        return CUtilMimeCodeBase::Encode(output, size);
    return Code(output, size);
}

int CFieldCodeBase::Decode(char* output, int size)
{
    CUtilMimeEncodedWord words;
    words.SetInput(m_input, m_inputLength, false);
    const int written = words.Decode(output, size);
    m_charset = words.GetCharset();
    return written;
}

int CFieldCodeText::GetInitialDelimiter() const
{
    return kWholeValue;
}

bool CFieldCodeAddress::IsFoldingChar(char ch) const
{
    return ch == ',' || ch == ':';
}

bool CFieldCodeParameter::IsFoldingChar(char ch) const
{
    return ch == ';';
}
