#include "engine/constraints/ConstraintValueTexts.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "engine/constraints/Constraint.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/text/UtilString.h"
#include "model/Obj.h"
#include "model/collections/ObjsLessons.h"
#include "model/institution/ObjSchool.h"

#include <algorithm>
#include <climits>

namespace {

CString WithoutSpaces(const CString& text)
{
    CString stripped = text;
    stripped.Remove(L' ');
    return stripped;
}

bool EndsWith(const CString& text, const wchar_t* end)
{
    const int length = static_cast<int>(wcslen(end));
    return text.GetLength() >= length && text.Right(length) == end;
}

// A range adds its ends, whatever they are, and of its numbers only those that can be valid.
void AddRange(CConstraintValueSet& numbers, int first, int last)
{
    if (last < first)
        std::swap(first, last);
    numbers.insert(first);
    numbers.insert(last);
    for (int n = std::max(first, 0); n <= std::min(last, kLargestConstraintValue); ++n)
        numbers.insert(n);
}

int ParseValueItem(const CString& item, CConstraintValueSet& numbers)
{
    int first = 0;
    if (StringFindChar(item, L'-') < 0) {
        if (ParseConstraintNumber(item, first) != kValuesValid)
            return kValuesBadSyntax;
        numbers.insert(first);
        return kValuesValid;
    }
    int last = 0;
    if (ParseConstraintNumber(GetTextField(item, L'-', 0), first) != kValuesValid ||
        ParseConstraintNumber(GetTextField(item, L'-', 1), last) != kValuesValid)
        return kValuesBadSyntax;
    AddRange(numbers, first, last);
    return kValuesValid;
}

// The code of the first number outside 0 to 99.
int CheckValueRange(const CConstraintValueSet& numbers)
{
    if (!numbers.empty() && *numbers.begin() < 0)
        return kValuesTooSmall;
    if (!numbers.empty() && *numbers.rbegin() > kLargestConstraintValue)
        return kValuesTooLarge;
    return kValuesValid;
}

bool FitsInt(const CString& digits)
{
    long long value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        value = value * 10 + (digits[i] - L'0');
        if (value > INT_MAX)
            return false;
    }
    return true;
}

// The objects of the collection that are not deleted.
int CountLive(CObjs& objs)
{
    CDataObjs refs;
    objs.GetAllRefs(refs);
    return refs.GetCount();
}

}  // namespace

bool IsConstraintDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

int ParseConstraintNumber(const CString& text, int& number)
{
    if (text.IsEmpty())
        return kValuesEmpty;
    long long value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!IsConstraintDigit(text[i]))
            return kValuesBadSyntax;
        value = std::min<long long>(value * 10 + (text[i] - L'0'), INT_MAX);
    }
    number = static_cast<int>(value);
    return kValuesValid;
}

CString StripValueMarker(const CString& text, CValueMarker& marker)
{
    marker = CValueMarker();
    if (EndsWith(text, L"!!")) {
        marker.critical = true;
        return text.Left(text.GetLength() - 2);
    }
    if (EndsWith(text, L"!")) {
        marker.marked = true;
        return text.Left(text.GetLength() - 1);
    }
    if (EndsWith(text, L"?")) {
        marker.weak = true;
        return text.Left(text.GetLength() - 1);
    }
    return text;
}

int ParseConstraintValueList(const CString& text, CConstraintValueSet& numbers, CValueMarker& marker)
{
    numbers.clear();
    const CString list = StripValueMarker(WithoutSpaces(text), marker);
    if (list.IsEmpty())
        return kValuesEmpty;
    // Item by item in one pass: a long text costs no more than its length.
    for (int start = 0;;) {
        const int comma = StringFindChar(list, L',', start);
        const int end = comma < 0 ? list.GetLength() : comma;
        if (ParseValueItem(list.Mid(start, end - start), numbers) != kValuesValid)
            return kValuesBadSyntax;
        if (comma < 0)
            return kValuesValid;
        start = comma + 1;
    }
}

int ValidateConstraintValues(const CString& minimum, const CString& maximum, const CString& desirable,
                             CConstraintValueSet& allowed, CConstraintValueSet& desired, CConstraintValueFlags& flags)
{
    allowed.clear();
    desired.clear();
    flags = CConstraintValueFlags();
    CConstraintValueSet minimums;
    CConstraintValueSet maximums;
    CValueMarker marker;
    if (ParseConstraintValueList(minimum, minimums, marker) == kValuesBadSyntax)
        return kValuesBadSyntax;
    flags.minMarked = marker.marked;
    flags.minCritical = marker.critical;
    if (ParseConstraintValueList(maximum, maximums, marker) == kValuesBadSyntax)
        return kValuesBadSyntax;
    flags.maxMarked = marker.marked;
    flags.maxCritical = marker.critical;
    if (ParseConstraintValueList(desirable, desired, marker) == kValuesBadSyntax)
        return kValuesBadSyntax;
    flags.desWeak = marker.weak;
    for (const CConstraintValueSet* numbers : {&maximums, &minimums, &desired}) {
        if (const int code = CheckValueRange(*numbers); code != kValuesValid)
            return code;
    }

    const bool noMaximum = maximums.empty();
    const bool noMinimum = minimums.empty();
    if (noMaximum)
        allowed.insert(kNoMaximumMarker);
    else
        allowed.insert(maximums.begin(), maximums.end());
    if (noMinimum)
        allowed.insert(kNoMinimumMarker);
    else
        allowed.insert(minimums.begin(), minimums.end());
    if (!noMaximum && !noMinimum) {
        const int smallestMaximum = *maximums.begin();
        const int largestMinimum = *minimums.rbegin();
        if (smallestMaximum < largestMinimum)
            return kValuesMaxBelowMin;
        for (int n = largestMinimum; n <= smallestMaximum; ++n)
            allowed.insert(n);
    }

    if (desired.empty()) {
        desired.insert(kNoDesirableMarker);
        return kValuesValid;
    }
    if (noMaximum && noMinimum)
        return kValuesValid;
    for (const int n : desired) {
        if (allowed.contains(n))
            continue;
        const bool fails = noMinimum ? n > *maximums.begin() : noMaximum ? n < *minimums.rbegin() : true;
        if (fails)
            return kValuesDesirableOutside;
    }
    return kValuesValid;
}

UINT GetConstraintValueMessage(int code)
{
    switch (code) {
    case kValuesBadSyntax: return 3519;
    case kValuesTooSmall: return 3520;
    case kValuesTooLarge: return 3521;
    case kValuesMaxBelowMin: return 3522;
    case kValuesDesirableOutside: return 3523;
    default: return 0;
    }
}

CString FormatConstraintNumber(int kind, int number)
{
    CString text;
    text.Format(L"%d", number);
    if (CConstraint::UnitOf(kind) != kUnitPeriod)
        return text;
    CVantorDoc* document = GetCurrentDoc();
    CObjSchool* school = document != nullptr ? document->GetSchool() : nullptr;
    auto* periods = school != nullptr ? dynamic_cast<CObjsLessons*>(school->GetObjs(kKindPeriod)) : nullptr;
    if (periods == nullptr || CountLive(periods->m_lists) != 1 || number < 1 || number > CountLive(*periods))
        return text;
    CObj* period = periods->FindObj(number - 1, false, nullptr, true);
    return period != nullptr ? period->m_strName : text;
}

CString FormatConstraintValueText(int kind, const CString& text)
{
    CString shown;
    for (int i = 0; i < text.GetLength();) {
        if (!IsConstraintDigit(text[i])) {
            shown += text[i++];
            continue;
        }
        int end = i;
        while (end < text.GetLength() && IsConstraintDigit(text[end]))
            ++end;
        const CString run = text.Mid(i, end - i);
        int number = 0;
        ParseConstraintNumber(run, number);
        // A run too long for an int is shown as typed.
        shown += FitsInt(run) ? FormatConstraintNumber(kind, number) : run;
        i = end;
    }
    return shown;
}

CString GetSpecificValueLabel(int /*key*/)
{
    return CString();
}
