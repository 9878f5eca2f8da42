#pragma once
// A decimal fixed-point number (hours of teachers and activities, report quotas and sums): a 32-bit
// value that is the number times 10 to the power of its decimals. Sums and differences drop trailing
// zero decimals; constructed and parsed numbers keep the decimals they were given.

#include "platform/mfc/values/String.h"

class CDataDecimal {
public:
    // What Parse answers.
    enum ParseResult {
        kParseRefused = 0,   // the number does not fit the 32-bit value; the result is 0
        kParseDecimals = 1,  // the text had decimals
        kParseInteger = 2,   // it had none
    };

    CDataDecimal() = default;
    explicit CDataDecimal(int value) : m_value(value) {}
    CDataDecimal(int value, int decimals) : m_value(value), m_decimals(decimals) {}
    explicit CDataDecimal(const CString& text) { Parse(text); }
    CDataDecimal(const CDataDecimal&) = default;
    CDataDecimal& operator=(const CDataDecimal&) = default;
    virtual ~CDataDecimal() = default;

    // The operand with fewer decimals is scaled to the other's. A result that does not fit the 32-bit
    // value leaves the number unchanged. A text is parsed first.
    CDataDecimal& operator+=(const CDataDecimal& other) { return Combine(other, false); }
    CDataDecimal& operator-=(const CDataDecimal& other) { return Combine(other, true); }
    CDataDecimal& operator+=(int value) { return Combine(CDataDecimal(value), false); }
    CDataDecimal& operator-=(int value) { return Combine(CDataDecimal(value), true); }
    CDataDecimal& operator+=(const CString& text) { return Combine(CDataDecimal(text), false); }
    CDataDecimal& operator-=(const CString& text) { return Combine(CDataDecimal(text), true); }

    // Value and decimals both: 1.5 with one decimal is not 1.50 with two.
    bool operator==(const CDataDecimal& other) const;
    // By the numbers.
    bool operator>(const CDataDecimal& other) const { return Compare(other) > 0; }
    int Compare(const CDataDecimal& other) const;

    virtual bool IsZero() const { return m_value == 0; }

    // The value with that many decimals: digits beyond them are cut off (toward zero), missing ones are
    // zeros. A value past the 32 bits gives the nearest that fits.
    int GetScaled(int decimals) const;

    // The integer part ("0" when there is none) and, when the fraction is not zero, "." and the fraction
    // without trailing zeros. A format text takes the integer part and the fraction digits as two
    // integers. A negative number is its magnitude so written, after a "-".
    CString Format(const CString& format) const;
    // An integer part, optionally "." and fraction digits, each part trimmed of blanks and left-to-right
    // marks; an integer part that is no number reads as 0, as does a fraction character that is no
    // digit. A leading "-" makes the number negative.
    int Parse(const CString& text);
    double ToDouble() const;

private:
    CDataDecimal& Combine(const CDataDecimal& other, bool subtract);

    int m_value = 0;
    int m_decimals = 0;
};
