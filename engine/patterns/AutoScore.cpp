/*
 * Computes score differences and totals in 64 bits, clamps them to the int range, and turns scores
 * into their stored text and back.
 */
#include "engine/patterns/AutoScore.h"

#include "foundation/text/UtilString.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>

namespace {

int SaturatedInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

void CAutoScore::Subtract(const CAutoScore& other)
{
    // INT_MIN less 1 is held as -2147483649 here and stored as INT_MIN instead of wrapping to
    // INT_MAX.
    for (size_t i = 0; i < m_parts.size(); ++i)
        m_parts[i] = SaturatedInt(int64_t{m_parts[i]} - other.m_parts[i]);
}

CAutoScore CAutoScore::Difference(const CAutoScore& other) const
{
    CAutoScore difference = *this;
    difference.Subtract(other);
    return difference;
}

int CAutoScore::Total() const
{
    int64_t total = 0;
    for (const int part : m_parts)
        total += part;
    return SaturatedInt(total);
}

CString CAutoScore::Format() const
{
    CString text;
    text.Format(L"%d,%d,%d,%d,%d", m_parts[0], m_parts[1], m_parts[2], m_parts[3], m_parts[4]);
    return text;
}

void CAutoScore::Parse(const CString& text)
{
    // Each of the five parts is assigned, so nothing of the former score survives: "3,-2" gives 3,
    // -2, 0, 0, 0.
    for (int i = 0; i < kParts; ++i) {
        // wcstoll gives its bound for a longer digit run; five parts of 64 bits never overflow.
        const CString part = GetTextField(text, L',', i);
        m_parts[static_cast<size_t>(i)] = SaturatedInt(std::wcstoll(part, nullptr, 10));
    }
}
