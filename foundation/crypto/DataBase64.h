#pragma once
// Base64 with a configurable pair of characters for the values 62 and 63, so that one coder class serves
// the standard alphabet and a URL-safe one.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CDataBase64 {
public:
    constexpr CDataBase64() = default;
    constexpr CDataBase64(TCHAR char62, TCHAR char63, TCHAR pad)
        : m_char62(char62), m_char63(char63), m_pad(pad)
    {
    }

    // Padded to whole groups of four, without line breaks.
    CString Encode(const BYTE* data, int length) const;
    // Characters outside the alphabet are skipped; the first pad character ends the text, and an
    // incomplete last group without one is dropped. Returns the number of bytes, which is out's size.
    int Decode(const CString& text, CArray<BYTE, BYTE>& out) const;

    static int EncodedLength(int byteCount);
    // A bound on the bytes that characterCount characters decode to.
    static int DecodedCapacity(int characterCount);

private:
    // The value of an alphabet character, or -1 for any other character.
    int ValueOf(TCHAR ch) const;

    TCHAR m_char62 = L'+';
    TCHAR m_char63 = L'/';
    TCHAR m_pad = L'=';
};

// Constant-initialised, so that objects built during static initialisation may already code with them.
extern const CDataBase64 g_base64Standard;
extern const CDataBase64 g_base64UrlSafe;
