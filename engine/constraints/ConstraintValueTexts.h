#pragma once
// The minimum, maximum and desirable texts of constraint values: a list of numbers and ranges ("2-4,7")
// that may end with one importance marker ("!!", "!" or "?"), spaces ignored. Parsing gives the set of
// numbers a text lists; validating the three texts together gives a result code and the allowed and
// desirable sets that the engine's value records are built from. The texts come from files and from
// other users' steps as they were typed, so every text costs time and memory bounded by its length:
// a digit run too long for an int counts as a number above 99, and a range adds its two ends and only
// those of its numbers that can be valid (0 to 99).

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <set>

using CConstraintValueSet = std::set<int>;

enum ConstraintValueCode : int {
    kValuesValid = 0,
    kValuesEmpty = 1,  // single-text parse only
    kValuesBadSyntax = 2,
    kValuesTooSmall = 3,
    kValuesTooLarge = 4,
    kValuesMaxBelowMin = 5,
    kValuesDesirableOutside = 6,
};

inline constexpr int kLargestConstraintValue = 99;
// The markers of the allowed set for an empty maximum or minimum, and of the desirable set for an
// empty desirable text.
inline constexpr int kNoMaximumMarker = -1;
inline constexpr int kNoMinimumMarker = -2;
inline constexpr int kNoDesirableMarker = -3;

// The marker a text ends with; at most one is set.
struct CValueMarker {
    bool marked = false;    // "!"
    bool critical = false;  // "!!"
    bool weak = false;      // "?"
};

// Of the three texts of an instance.
struct CConstraintValueFlags {
    bool minMarked = false;
    bool maxMarked = false;
    bool minCritical = false;
    bool maxCritical = false;
    bool desWeak = false;
};

bool IsConstraintDigit(wchar_t ch);
// 1 for an empty text, 2 when a character is not a digit, else 0 and the number (INT_MAX for a run
// too long for an int).
int ParseConstraintNumber(const CString& text, int& number);
CString StripValueMarker(const CString& text, CValueMarker& marker);
// 0, 1 (nothing but spaces and a marker) or 2; the set holds what was added before an early end.
int ParseConstraintValueList(const CString& text, CConstraintValueSet& numbers, CValueMarker& marker);
// 0 or 2 to 6; the sets hold what was added before an early end.
int ValidateConstraintValues(const CString& minimum, const CString& maximum, const CString& desirable,
                             CConstraintValueSet& allowed, CConstraintValueSet& desired, CConstraintValueFlags& flags);
// The phrase of the message the constraints pane shows for a code; 0 for none.
UINT GetConstraintValueMessage(int code);

// A number as the kind shows it: a period's name for the Period Range kind in an institution with one
// list of periods, else the decimal number.
CString FormatConstraintNumber(int kind, int number);
// Every digit run shown as FormatConstraintNumber; the other characters kept.
CString FormatConstraintValueText(int kind, const CString& text);
// Always empty.
CString GetSpecificValueLabel(int key);
