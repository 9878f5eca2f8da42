/*
 * Adds up cell texts as a number and minutes, and can take the same texts out again. A text with
 * fraction slashes switches the sum to parts, one for each field, and from then on the parts hold
 * the totals, with plain texts and counts going to the first. Parts are only ever given plain
 * texts, so they have no parts of their own and GetText recurses just one step.
 */
#include "reports/RepSum.h"

#include "foundation/text/UtilString.h"
#include "model/dates/TimeOfDayText.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

// The minutes of a length; a text without one counts nothing.
int MinutesOf(const CString& text)
{
    return std::max(ParseTimeOfDay(text), 0);
}

}  // namespace

bool CRepSum::IsEmpty() const
{
    // A sum that has been split into parts no longer counts as empty, even if its parts are all
    // zero.
    return m_value.IsZero() && m_minutes == 0 && m_parts.empty();
}

void CRepSum::AddCount(int count)
{
    CRepSum& target = m_parts.empty() ? *this : m_parts.front();
    target.m_value += count;
}

void CRepSum::Apply(const CString& text, bool subtract)
{
    if (text.Find(kFractionSlash) >= 0)
        ApplyFields(text, subtract);
    else
        (m_parts.empty() ? *this : m_parts.front()).ApplyPlain(text, subtract);
}

void CRepSum::ApplyPlain(const CString& text, bool subtract)
{
    CDataDecimal value;
    int minutes = 0;
    const int open = text.Find(L'(');
    // "12 (3:30)" adds 12 and 210 minutes, "3:30" only 210 minutes, "12" only 12, and "4 (50%)"
    // only 4, as its brackets hold no colon. If the closing bracket is missing, the rest of the
    // text is read as the inside.
    if (open < 0) {
        if (text.Find(L':') < 0)
            value = CDataDecimal(text);
        else
            minutes = MinutesOf(text);
    } else {
        // "n (h:mm)". Without a number before the bracket, as the percentage that a usage text leaves
        // after its last space, only a length in the brackets counts.
        const int space = text.Find(L' ');
        if (space >= 0 && space < open)
            value = CDataDecimal(text.Left(space));
        int close = text.Find(L')', open);
        if (close < 0)
            close = text.GetLength();
        const CString inner = text.Mid(open + 1, close - open - 1);
        if (inner.Find(L':') >= 0)
            minutes = MinutesOf(inner);
    }
    if (subtract) {
        m_value -= value;
        m_minutes -= minutes;
    } else {
        m_value += value;
        m_minutes += minutes;
    }
}

void CRepSum::ApplyFields(const CString& text, bool subtract)
{
    int fields = 1;
    for (int i = 0; i < text.GetLength(); ++i)
        fields += text[i] == kFractionSlash ? 1 : 0;
    // The totals so far move into the first part, since GetText reads only the parts once they
    // exist. The list grows for a text with more fields but never shrinks; one with fewer fields
    // leaves the later parts untouched.
    if (m_parts.empty()) {
        m_parts.resize(fields);
        m_parts.front().m_value = m_value;
        m_parts.front().m_minutes = m_minutes;
    } else if (static_cast<int>(m_parts.size()) < fields) {
        m_parts.resize(fields);
    }
    const wchar_t trimmed[] = {L' ', kLeftToRightMark, 0};
    for (int i = 0; i < fields; ++i) {
        CString field = GetTextField(text, kFractionSlash, i);
        // Trimming has to come before the search for the last space: the first field of "12 ⁄ 30"
        // is "12 ", which would otherwise be cut to nothing. The mark is trimmed because GetText
        // puts it in front of right-to-left texts.
        field.Trim(trimmed);
        const int space = field.ReverseFind(L' ');
        if (space >= 0)
            field = field.Mid(space + 1);
        m_parts[i].ApplyPlain(field, subtract);
    }
}

CString CRepSum::GetText(const CString& format) const
{
    if (!m_parts.empty()) {
        CString text = g_bRightToLeft ? CString(kLeftToRightMark) : CString();
        const wchar_t separator[] = {L' ', kFractionSlash, L' ', 0};
        for (size_t i = 0; i < m_parts.size(); ++i) {
            if (i > 0)
                text += separator;
            text += m_parts[i].GetText(format);
        }
        return text;
    }
    // With minutes but a zero value the duration stands alone; without minutes the value does,
    // even when it is zero.
    if (m_value.IsZero() || m_minutes < 1)
        return m_minutes >= 1 ? FormatDuration(m_minutes, false) : m_value.Format(format);
    return m_value.Format(format) + L" (" + FormatDuration(m_minutes, false) + L")";
}
