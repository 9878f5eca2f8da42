#pragma once
// A running sum of the texts that report cells show: decimals, lengths as "h:mm" counted in minutes, a
// number with a length in brackets, and lists of such values split by the fraction slash U+2044, each
// field of which sums into a part of its own. What Add took, Subtract with the same text gives back.

#include "foundation/data/DataDecimal.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <vector>

class CRepSum {
public:
    static constexpr wchar_t kFractionSlash = L'\x2044';
    static constexpr wchar_t kLeftToRightMark = L'\x200E';
    static constexpr COLORREF kDefaultColor = static_cast<COLORREF>(-1);

    CRepSum() = default;
    virtual ~CRepSum() = default;

    // Zero, no minutes, and no parts ever made.
    virtual bool IsEmpty() const;
    void Add(const CString& text) { Apply(text, false); }
    void Subtract(const CString& text) { Apply(text, true); }
    // Counts go to the first part once there are parts.
    void AddCount(int count);
    void SubtractCount(int count) { AddCount(-count); }
    // The parts joined by " / " with the fraction slash; else the minutes, the value, or the value with
    // the minutes in brackets. The format is the value's.
    CString GetText(const CString& format) const;

    const CDataDecimal& GetValue() const { return m_value; }
    int GetMinutes() const { return m_minutes; }
    const std::vector<CRepSum>& GetParts() const { return m_parts; }

    // A glyph shown after the sum ("Font:" and one character) and its colour; kDefaultColor is the
    // theme's text colour.
    CString mark;
    COLORREF color = kDefaultColor;

private:
    void Apply(const CString& text, bool subtract);
    void ApplyPlain(const CString& text, bool subtract);
    void ApplyFields(const CString& text, bool subtract);

    CDataDecimal m_value;
    int m_minutes = 0;
    std::vector<CRepSum> m_parts;
};
