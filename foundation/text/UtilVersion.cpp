#include "foundation/text/UtilVersion.h"

#include "foundation/text/UtilString.h"

#include <string_view>

namespace {

bool IsBlank(wchar_t ch)
{
    return ch == L' ' || (ch >= L'\t' && ch <= L'\r');
}

// The field's number modulo 65536, kept in 16 bits all along so that no length of digits overflows.
WORD ParseField(const CString& field)
{
    const std::wstring_view text(field, static_cast<std::size_t>(field.GetLength()));
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == L'-';
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        ++i;
    WORD value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = static_cast<WORD>(value * 10 + (text[i] - L'0'));
    return negative ? static_cast<WORD>(-value) : value;
}

}  // namespace

ULONGLONG ParseVersionNumber(const CString& text)
{
    ULONGLONG version = 0;
    for (int field = 0; field < 4; ++field)
        version = (version << 16) | ParseField(GetTextField(text, L'.', field));
    return version;
}
