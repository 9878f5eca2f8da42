/*
 * Converts bytes to padded Base64 text and back through 24-bit groups, three bytes against four
 * characters of six bits. Encode looks characters up in kAlphabet and Decode reverses that through
 * ValueOf, so the two must keep the same order. The coder object supplies the characters for 62
 * and 63 and the pad, and coding changes nothing in it.
 */
#include "foundation/crypto/DataBase64.h"

#include <algorithm>

namespace {

constexpr TCHAR kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

constinit const CDataBase64 g_base64Standard;
constinit const CDataBase64 g_base64UrlSafe(L'_', L'~', L'=');

CString CDataBase64::Encode(const BYTE* data, int length) const
{
    if (length <= 0)
        return CString();
    const auto character = [this](DWORD value) {
        // Callers pass the group merely shifted, so the bits of earlier characters are cut off
        // here.
        value &= 63;
        return value < 62 ? kAlphabet[value] : value == 62 ? m_char62 : m_char63;
    };
    CString text;
    TCHAR* out = text.GetBufferSetLength(EncodedLength(length));
    for (int i = 0; i < length; i += 3) {
        const int bytes = std::min(length - i, 3);
        // Absent bytes stay zero bits: the single byte 0x01 gives the group 0x010000, hence the
        // values 0 and 16 and the text "AQ==".
        DWORD group = static_cast<DWORD>(data[i]) << 16;
        if (bytes > 1)
            group |= static_cast<DWORD>(data[i + 1]) << 8;
        if (bytes > 2)
            group |= data[i + 2];
        *out++ = character(group >> 18);
        *out++ = character(group >> 12);
        *out++ = bytes > 1 ? character(group >> 6) : m_pad;
        *out++ = bytes > 2 ? character(group) : m_pad;
    }
    text.ReleaseBuffer(EncodedLength(length));
    return text;
}

int CDataBase64::Decode(const CString& text, CArray<BYTE, BYTE>& out) const
{
    out.SetSize(DecodedCapacity(text.GetLength()));
    BYTE* bytes = out.GetData();
    int count = 0;
    int position = 0;  // within the current group of four characters
    DWORD group = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const TCHAR ch = text[i];
        if (ch == m_pad) {
            // Bytes whose bits are all in: two after three characters, one after two.
            if (position >= 2)
                bytes[count++] = static_cast<BYTE>(group >> 16);
            if (position == 3)
                bytes[count++] = static_cast<BYTE>(group >> 8);
            break;
        }
        const int value = ValueOf(ch);
        if (value < 0)
            continue;
        // The first character fills bits 18 to 23, the fourth bits 0 to 5. For "AQ==" the group is
        // 0x010000 when the pad arrives at position 2, and one byte, 0x01, comes out.
        group |= static_cast<DWORD>(value) << (18 - 6 * position);
        if (++position == 4) {
            bytes[count++] = static_cast<BYTE>(group >> 16);
            bytes[count++] = static_cast<BYTE>(group >> 8);
            bytes[count++] = static_cast<BYTE>(group);
            group = 0;
            position = 0;
        }
    }
    out.SetSize(count);
    return count;
}

int CDataBase64::EncodedLength(int byteCount)
{
    return (byteCount + 2) / 3 * 4;
}

int CDataBase64::DecodedCapacity(int characterCount)
{
    // Three quarters rounded up, without a product that could overflow: 4 characters give 3, 5
    // give 4.
    return characterCount - characterCount / 4;
}

int CDataBase64::ValueOf(TCHAR ch) const
{
    if (ch >= L'A' && ch <= L'Z')
        return ch - L'A';
    if (ch >= L'a' && ch <= L'z')
        return ch - L'a' + 26;
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0' + 52;
    if (ch == m_char62)
        return 62;
    if (ch == m_char63)
        return 63;
    return -1;
}
