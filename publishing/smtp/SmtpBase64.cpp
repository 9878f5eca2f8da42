#include "publishing/smtp/SmtpBase64.h"

#include "foundation/crypto/DataBase64.h"

std::string EncodeBase64(const void* bytes, size_t length)
{
    const CString text = g_base64Standard.Encode(static_cast<const BYTE*>(bytes), static_cast<int>(length));
    std::string narrow;
    narrow.reserve(text.GetLength());
    for (int i = 0; i < text.GetLength(); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

std::string EncodeBase64(std::string_view bytes)
{
    return EncodeBase64(bytes.data(), bytes.size());
}

std::string DecodeBase64(std::string_view text)
{
    CString alphabetic;
    for (char ch : text) {
        const bool inAlphabet = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')
                                || ch == '+' || ch == '/';
        if (!inAlphabet)
            break;
        alphabetic += static_cast<TCHAR>(ch);
    }
    // The coder drops a last group without its fill, which a text cut short by any other character lacks.
    while (alphabetic.GetLength() % 4 > 1)
        alphabetic += L'=';
    CArray<BYTE, BYTE> bytes;
    const int count = g_base64Standard.Decode(alphabetic, bytes);
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), count);
}
