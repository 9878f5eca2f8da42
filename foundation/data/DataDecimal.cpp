#include "foundation/data/DataDecimal.h"

#include <climits>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>

namespace {

constexpr wchar_t kTrimmed[] = L" \u200E";

bool IsDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

bool FitsInt(std::int64_t value)
{
    return value >= INT_MIN && value <= INT_MAX;
}

int Saturated(std::int64_t value)
{
    return value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : static_cast<int>(value));
}

// value x 10^steps, empty when that leaves 64 bits.
std::optional<std::int64_t> Scaled(std::int64_t value, int steps)
{
    // Zero stays zero at any scale, so the loop ends at once however many steps are asked for.
    for (int step = 0; step < steps && value != 0; ++step) {
        if (__builtin_mul_overflow(value, 10, &value))
            return std::nullopt;
    }
    return value;
}

}  // namespace

bool CDataDecimal::operator==(const CDataDecimal& other) const
{
    return m_value == other.m_value && m_decimals == other.m_decimals;
}

int CDataDecimal::Compare(const CDataDecimal& other) const
{
    // 1.5 and 1.50 both format as "1.5" and so give 0 here, although operator== tells them apart.
    const double a = ToDouble();
    const double b = other.ToDouble();
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CDataDecimal::GetScaled(int decimals) const
{
    std::int64_t value = m_value;
    // 1259 with 3 decimals, asked for 1, goes 1259, 125, 12.
    for (std::int64_t step = m_decimals; step > decimals && value != 0; --step)
        value /= 10;
    // The range test before each step keeps the product inside 64 bits; the value may end one step
    // past 32 bits, and Saturated then cuts it to the limit.
    for (std::int64_t step = m_decimals; step < decimals && value != 0 && FitsInt(value); ++step)
        value *= 10;
    return Saturated(value);
}

CString CDataDecimal::Format(const CString& format) const
{
    // Widened before the sign is turned, because INT_MIN has no positive counterpart in an int.
    std::wstring digits = std::to_wstring(m_value < 0 ? -static_cast<std::int64_t>(m_value) : m_value);
    std::wstring whole = digits;
    std::wstring fraction;
    if (m_decimals > 0) {
        const std::size_t decimals = static_cast<std::size_t>(m_decimals);
        // The padding keeps zeros that follow the point: 5 with 2 decimals becomes "05", which
        // splits into "" and "05" and is written 0.05.
        if (digits.size() < decimals)
            digits.insert(0, decimals - digits.size(), L'0');
        whole = digits.substr(0, digits.size() - decimals);
        if (whole.empty())
            whole = L"0";
        fraction = digits.substr(digits.size() - decimals);
        fraction.erase(fraction.find_last_not_of(L'0') + 1);  // all of it when the fraction is zero
    }
    CString text(m_value < 0 ? L"-" : L"");
    // Both arguments are long long, so the format text needs conversions of that width; an empty
    // fraction is passed as 0.
    if (!format.IsEmpty())
        text.AppendFormat(format, std::wcstoll(whole.c_str(), nullptr, 10), std::wcstoll(fraction.c_str(), nullptr, 10));
    else if (fraction.empty())
        text += whole.c_str();
    else
        text += (whole + L'.' + fraction).c_str();
    return text;
}

int CDataDecimal::Parse(const CString& text)
{
    m_value = 0;
    m_decimals = 0;
    const int dot = text.Find(L'.');
    CString whole = dot < 0 ? text : text.Left(dot);
    CString fraction;
    if (dot >= 0) {
        // A second point ends the fraction: "1.2.3" reads as 1.2.
        const int secondDot = text.Find(L'.', dot + 1);
        fraction = secondDot < 0 ? text.Mid(dot + 1) : text.Mid(dot + 1, secondDot - dot - 1);
    }
    whole.Trim(kTrimmed);
    fraction.Trim(kTrimmed);

    const bool negative = !whole.IsEmpty() && whole[0] == L'-';
    const bool hasSign = negative || (!whole.IsEmpty() && whole[0] == L'+');
    // The magnitude may reach one past INT_MAX only for a negative number.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    std::int64_t magnitude = 0;
    const auto append = [&](wchar_t ch) {
        magnitude = magnitude * 10 + (IsDigit(ch) ? ch - L'0' : 0);
        return magnitude <= limit;
    };
    for (int i = hasSign ? 1 : 0; i < whole.GetLength() && IsDigit(whole[i]); ++i) {
        if (!append(whole[i]))
            return kParseRefused;
    }
    // Each fraction character adds a decimal, zeros too: "-1.50" gives -150 with 2 decimals.
    for (int i = 0; i < fraction.GetLength(); ++i) {
        if (!append(fraction[i]))
            return kParseRefused;
    }
    m_value = static_cast<int>(negative ? -magnitude : magnitude);
    m_decimals = fraction.GetLength();
    return m_decimals > 0 ? kParseDecimals : kParseInteger;
}

double CDataDecimal::ToDouble() const
{
    return std::wcstod(Format(CString()), nullptr);
}

CDataDecimal& CDataDecimal::Combine(const CDataDecimal& other, bool subtract)
{
    const int decimals = m_decimals > other.m_decimals ? m_decimals : other.m_decimals;
    const std::optional<std::int64_t> a = Scaled(m_value, decimals - m_decimals);
    const std::optional<std::int64_t> b = Scaled(other.m_value, decimals - other.m_decimals);
    std::int64_t result = 0;
    if (!a || !b)
        return *this;
    if (subtract ? __builtin_sub_overflow(*a, *b, &result) : __builtin_add_overflow(*a, *b, &result))
        return *this;
    // Trailing zeros go before the range test, so a sum may fit after all: 200000000.0 added to
    // itself is 4000000000 with 1 decimal, stored as 400000000 with none.
    int normalised = result == 0 ? 0 : decimals;
    for (; normalised > 0 && result % 10 == 0; --normalised)
        result /= 10;
    if (FitsInt(result)) {
        m_value = static_cast<int>(result);
        m_decimals = normalised;
    }
    return *this;
}
