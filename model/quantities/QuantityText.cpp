#include "model/quantities/QuantityText.h"

#include "foundation/text/LeadingNumber.h"
#include "model/dates/TimeOfDayText.h"

#include <algorithm>

namespace {

int ReadCount(const wchar_t* text, bool minusOne)
{
    return std::max(ReadLeadingInt(text) - (minusOne ? 1 : 0), 0);
}

// The "-" that ends the leading number, past its blanks, sign and digits; -1 when none does.
int FindUpperEndDash(const CString& text)
{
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

int NormalizeQuantityText(CString& text, bool countsInPeriods, bool asTime, bool* minutesOut, bool minusOne,
                          int* upperEnd)
{
    if (text.Find(L':') < 0 && !asTime && countsInPeriods) {
        const int value = ReadCount(text, minusOne);
        if (minutesOut != nullptr && value != 0)
            *minutesOut = false;
        int upper = 0;
        if (upperEnd != nullptr) {
            const int dash = FindUpperEndDash(text);
            upper = dash >= 0 ? ReadCount(static_cast<const wchar_t*>(text) + dash + 1, minusOne) : 0;
            *upperEnd = upper;
        }
        if (upper > value)
            text.Format(L"%d-%d", value, upper);
        else
            text.Format(L"%d", value);
        return value;
    }
    if (minutesOut != nullptr)
        *minutesOut = true;
    const int value = std::max(ParseTimeOfDay(text), 0);
    text = FormatDuration(value, false);
    return value;
}
