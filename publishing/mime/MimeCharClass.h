#pragma once
// The classes of ASCII bytes that the MIME coders and the message model read; bytes from 0x80 up
// belong to none.

namespace mime_char {

enum Class : unsigned char {
    kWhiteSpace = 0x02,
    kLetterOrDigit = 0x04,
    kSpecial = 0x20,
    kHexDigit = 0x40,  // 0-9 and upper-case A-F only
};

bool Is(char ch, unsigned char classes);

}  // namespace mime_char

inline bool IsMimeWhiteSpace(char ch) { return mime_char::Is(ch, mime_char::kWhiteSpace); }
// Any byte from 0x80 up, or a byte above the space that is not a special.
bool IsTokenChar(char ch);
// White space or a special.
bool IsDelimiterChar(char ch);
// The value of an upper-case hex digit.
int HexDigitValue(char ch);

inline constexpr char kMimeHexDigits[] = "0123456789ABCDEF";
inline constexpr char kMimeBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
