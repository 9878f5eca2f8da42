/*
 * Writes colours as hexadecimal text and reads them back from hexadecimal, web or plain number
 * forms.
 */
#include "foundation/color/ColorText.h"

#include <algorithm>
#include <climits>
#include <cwchar>

CString FormatColorHex(int value)
{
    CString text;
    // Six is the least number of digits: 255 gives 0x0000ff, but -1 gives 0xffffffff.
    text.Format(L"0x%.6x", value);
    return text;
}

COLORREF ParseColor(const CString& text, bool hex)
{
    const bool web = text.Find(L'#') >= 0;
    if (!hex && !web && text.Find(L"0x") < 0) {
        const long long value = std::wcstoll(text, nullptr, 0);
        return static_cast<COLORREF>(static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)));
    }
    CString digits(text);
    digits.Remove(L'#');
    digits.Replace(L"0x", L"");
    const unsigned long long value = std::wcstoull(digits, nullptr, 16);
    const COLORREF colour = static_cast<COLORREF>(std::min<unsigned long long>(value, 0xFFFFFFFF));
    if (!web)
        return colour;
    // Swaps red and blue: "#FF8000" reads as 0xFF8000 and becomes 0x0080FF.
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}
