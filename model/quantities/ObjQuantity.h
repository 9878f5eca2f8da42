#pragma once
// How much of something an object has: a length of time in minutes, or a count with a fraction in
// 1/1440 of one unit, and a fourth figure that the arithmetic carries along but no text shows. A
// quantity uses either the minutes or the count; its owner decides which.

#include "platform/mfc/values/String.h"

class CDataObj;
class CDataObjs;

class CObjQuantity {
public:
    explicit CObjQuantity(int minutes = 0, int count = 0, int fraction = 0, int extra = 0)
        : m_minutes(minutes), m_count(count), m_countFraction(fraction), m_extra(extra)
    {
    }

    // The fourth figure is not looked at.
    bool IsZero() const { return m_minutes == 0 && m_count == 0 && m_countFraction == 0; }
    bool HasNoCount() const { return m_count == 0 && m_countFraction == 0; }
    // More minutes, or a larger count, or an equal count and a larger fraction.
    bool Exceeds(const CObjQuantity& other) const;

    // Field by field, all four.
    CObjQuantity& operator+=(const CObjQuantity& other);
    CObjQuantity& operator-=(const CObjQuantity& other);
    CObjQuantity operator+(const CObjQuantity& other) const;
    CObjQuantity operator*(int factor) const;
    // Each reference's minutes as a count of its period: whole periods to the count and the rest in
    // 1/1440 of one to the fraction, which is not carried into the count. lengthOf gives a period's
    // minutes; one of 0 or less adds nothing.
    void AddSpread(const CDataObjs& periods, int (*lengthOf)(const CDataObj& period));

    // A text with ":" is a time ("1:15" is 75 minutes), one with "." a count with a fraction ("2.25"),
    // anything else a whole count. A leading "-" makes the whole value negative.
    void FromText(const CString& text);
    // The count in mode 0 (-1 counts as 0), else the minutes: as they are in mode 2, in units of 45
    // minutes in mode 4, as hours and minutes in the other modes. Nothing to show gives "0" ("0:00" in
    // mode 1) with zeroText, else an empty text.
    CString Format(int mode, bool zeroText) const;

    int m_minutes = 0;
    int m_count = 0;
    int m_countFraction = 0;  // 1440 is one whole unit
    int m_extra = 0;
};
