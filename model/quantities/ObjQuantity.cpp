/*
 * Does the arithmetic, comparison, reading and writing of quantities held as minutes or as a count
 * with a fraction in 1/1440. The fields are worked on independently and a fraction of 1440 or more
 * is not carried, so Format adds count and fraction when it shows them. FromText fills either the
 * minutes or the count, and Format picks between them by its mode.
 */
#include "model/quantities/ObjQuantity.h"

#include "foundation/data/DataObjs.h"
#include "foundation/text/LeadingNumber.h"
#include "model/dates/TimeOfDayText.h"

#include <cstdint>
#include <cwctype>

namespace {

constexpr int kWholeUnit = 1440;
// Digits of a fraction past these cannot change a part in 1/1440, and they would overflow the scale.
constexpr int kFractionDigits = 9;

// The fraction digits (trailing zeros dropped) as parts in 1/1440, truncated.
int ReadFraction(const CString& digits)
{
    int length = 0;
    while (length < digits.GetLength() && std::iswdigit(digits[length]))
        ++length;
    CString significant = digits.Left(length);
    significant.TrimRight(L'0');
    significant = significant.Left(kFractionDigits);
    std::int64_t value = 0;
    std::int64_t scale = 1;
    for (int i = 0; i < significant.GetLength(); ++i) {
        value = value * 10 + (significant[i] - L'0');
        scale *= 10;
    }
    // Nine digits times 1440 need the 64-bit type. "25" gives 25 * 1440 / 100 = 360, no digits
    // give 0, and "999999999" gives 1439, so truncation never reaches a whole unit.
    return static_cast<int>(value * kWholeUnit / scale);
}

}  // namespace

void CObjQuantity::AddSpread(const CDataObjs& periods, int (*lengthOf)(const CDataObj& period))
{
    for (int i = 0; i < periods.GetCount(); ++i) {
        const CDataObj& ref = *periods.GetPtrAt(i);
        const int length = lengthOf(ref);
        if (length <= 0)
            continue;
        m_count += ref.m_qty / length;
        // Multiplying before dividing keeps the rest: 70 minutes in periods of 45 add 1 to the
        // count and 25 * 1440 / 45 = 800 here.
        m_countFraction += ref.m_qty % length * kWholeUnit / length;
    }
}

bool CObjQuantity::Exceeds(const CObjQuantity& other) const
{
    return m_minutes > other.m_minutes || m_count > other.m_count
        || (m_count == other.m_count && m_countFraction > other.m_countFraction);
}

CObjQuantity& CObjQuantity::operator+=(const CObjQuantity& other)
{
    m_minutes += other.m_minutes;
    m_count += other.m_count;
    m_countFraction += other.m_countFraction;
    m_extra += other.m_extra;
    return *this;
}

CObjQuantity& CObjQuantity::operator-=(const CObjQuantity& other)
{
    // The negated copy is complete before the fields change, so subtracting a quantity from itself
    // gives zero.
    return *this += other * -1;
}

CObjQuantity CObjQuantity::operator+(const CObjQuantity& other) const
{
    CObjQuantity sum = *this;
    return sum += other;
}

CObjQuantity CObjQuantity::operator*(int factor) const
{
    return CObjQuantity(m_minutes * factor, m_count * factor, m_countFraction * factor, m_extra * factor);
}

void CObjQuantity::FromText(const CString& input)
{
    *this = CObjQuantity();
    CString text = input;
    text.TrimLeft();
    // The sign belongs to the whole value: "-0.5" has no sign left in its whole part, and "-1:30" none
    // in its minutes.
    const bool negative = !text.IsEmpty() && text[0] == L'-';
    if (negative)
        text = text.Mid(1);
    const int point = text.Find(L'.');
    // The colon is tested first, so a text with both a colon and a point is a time.
    if (text.Find(L':') >= 0) {
        m_minutes = ParseTimeOfDay(text);
    } else if (point >= 0) {
        m_count = ReadLeadingInt(text.Left(point));
        m_countFraction = ReadFraction(text.Mid(point + 1));
    } else {
        m_count = ReadLeadingInt(text);
    }
    // For "-0.5" the count is 0 and the fraction 720 here; negating the whole makes it -720.
    if (negative)
        *this = *this * -1;
}

CString CObjQuantity::Format(int mode, bool zeroText) const
{
    CString text;
    if (mode == -1)
        mode = 0;
    if (!HasNoCount() && mode == 0) {
        // A fraction above one unit shows as part of the sum: count 1 with 2160 gives "2.5".
        if (m_countFraction != 0)
            text.Format(L"%.1f", m_count + static_cast<double>(m_countFraction) / kWholeUnit);
        else
            text.Format(L"%d", m_count);
    } else if (m_minutes != 0) {
        // 90 minutes give "90" in mode 2 and "2" in mode 4, where 60 give "1.3".
        if (mode == 2)
            text.Format(L"%d", m_minutes);
        else if (mode == 4 && m_minutes % 45 == 0)
            text.Format(L"%d", m_minutes / 45);
        else if (mode == 4)
            text.Format(L"%.1f", m_minutes / 45.0);
        else
            text = FormatDuration(m_minutes, false);
    } else if (zeroText) {
        text = mode == 1 ? L"0:00" : L"0";
    }
    return text;
}
