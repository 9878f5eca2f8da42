/*
 * Normalizes a typed length in place and returns its value, as a count of periods or as a time.
 * ParseLengthText chooses the reading, and the two helpers find the numbers of a count such as
 * "3-5".
 */
#include "model/quantities/QuantityText.h"

#include "foundation/text/LeadingNumber.h"
#include "model/dates/TimeOfDayText.h"

#include <algorithm>

namespace {

int ReadCount(const wchar_t* text, bool oneBased)
{
    return std::max(ReadLeadingInt(text) - (oneBased ? 1 : 0), 0);
}

// The "-" that ends the leading number, past its blanks, sign and digits; -1 when none does.
int FindUpperEndDash(const CString& text)
{
    // A sign at the start is passed over, so "-3" has no upper end, while "3 - 5" gives index 2.
    int i = 0;
    while (i < text.GetLength() && (text[i] == L' ' || text[i] == L'\t'))
        ++i;
    if (i < text.GetLength() && (text[i] == L'-' || text[i] == L'+'))
        ++i;
    while (i < text.GetLength() && text[i] >= L'0' && text[i] <= L'9')
        ++i;
    while (i < text.GetLength() && text[i] == L' ')
        ++i;
    return i < text.GetLength() && text[i] == L'-' ? i : -1;
}

}  // namespace

int ParseLengthText(CString& text, bool periodsAllowed, bool forceTime, bool* isTime, bool oneBased, int* second)
{
    if (text.Find(L':') < 0 && !forceTime && periodsAllowed) {
        const int value = ReadCount(text, oneBased);
        if (isTime != nullptr && value != 0)
            *isTime = false;
        int upper = 0;
        if (second != nullptr) {
            const int dash = FindUpperEndDash(text);
            upper = dash >= 0 ? ReadCount(static_cast<const wchar_t*>(text) + dash + 1, oneBased) : 0;
            *second = upper;
        }
        // With oneBased, "3-5" returns 2 and becomes "2-4"; "5-3" loses the upper end in the text,
        // though second still gets its number.
        if (upper > value)
            text.Format(L"%d-%d", value, upper);
        else
            text.Format(L"%d", value);
        return value;
    }
    if (isTime != nullptr)
        *isTime = true;
    const int value = std::max(ParseTimeOfDay(text), 0);
    text = FormatDuration(value, false);
    return value;
}
