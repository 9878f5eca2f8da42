#include "publishing/mime/MimeCharClass.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<unsigned char, 128> MakeClassTable()
{
    using namespace mime_char;
    std::array<unsigned char, 128> table{};
    for (int ch = 0; ch < 128; ++ch) {
        unsigned char classes = 0;
        if ((ch >= 9 && ch <= 13) || ch == 32)
            classes |= kWhiteSpace;
        if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
            classes |= kLetterOrDigit;
        if (std::string_view("\"(),.:;<=>@[]\\").find(static_cast<char>(ch)) != std::string_view::npos)
            classes |= kSpecial;
        if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'))
            classes |= kHexDigit;
        table[ch] = classes;
    }
    return table;
}

constexpr std::array<unsigned char, 128> kClasses = MakeClassTable();

}  // namespace

bool mime_char::Is(char ch, unsigned char classes)
{
    const auto byte = static_cast<unsigned char>(ch);
    return byte < kClasses.size() && (kClasses[byte] & classes) != 0;
}

bool IsTokenChar(char ch)
{
    const auto byte = static_cast<unsigned char>(ch);
    return byte >= 0x80 || (byte > 32 && !mime_char::Is(ch, mime_char::kSpecial));
}

bool IsDelimiterChar(char ch)
{
    return mime_char::Is(ch, mime_char::kWhiteSpace | mime_char::kSpecial);
}

int HexDigitValue(char ch)
{
    return ch <= '9' ? ch - '0' : ch - 'A' + 10;
}
