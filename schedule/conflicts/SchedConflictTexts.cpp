/*
 * Makes a conflict's texts on demand from its code and values. The kind field is turned into a
 * name phrase, and that phrase finds the explanation and the sort group in a table; the title then
 * gets a suffix chosen by the bare kind. The suffix helpers read m_nValue and m_pValue2, whose
 * meaning changes with the kind, so each helper fits only the kind it is written for.
 */
#include "schedule/conflicts/SchedConflictTexts.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/UtilString.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/dates/TimeOfDayText.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <array>

namespace {

// What goes with each name: the explanation and the group by which lists order the kinds.
struct ConflictKindWords {
    UINT namePhrase;
    UINT explanationPhrase;
    int sortGroup;
};

// Searched by name phrase, so kinds that share a phrase share a row, as both Unavailable kinds do.
// A kind whose phrase has no row here gets an empty name. Equal sort groups put No Resource and
// Missing Resource together.
constexpr std::array kConflictKindWords{
    ConflictKindWords{kConflictCapacityExceededPhrase, 5363, 1},
    ConflictKindWords{kConflictBreakTooShortPhrase, 5365, 2},
    ConflictKindWords{kConflictDoubleBookedPhrase, 5361, 3},
    ConflictKindWords{kConflictOverBookedPhrase, 5360, 4},
    ConflictKindWords{kConflictMayNotOverlapPhrase, 6283, 5},
    ConflictKindWords{kConflictNoResourcePhrase, 5902, 7},
    ConflictKindWords{kConflictMissingResourcePhrase, 5368, 7},
    ConflictKindWords{kConflictUnavailablePhrase, 5362, 9},
    ConflictKindWords{kConflictUnaccommodatingPhrase, 5438, 10},
    ConflictKindWords{kConflictTooManyPhrase, 5775, 11},
    ConflictKindWords{kConflictNotEnrolledPhrase, 5893, 12},
};

constexpr std::array kConflictCapacityCategories{
    CConflictCapacityCategory{kCapacityPeople, 6208, 6207},
    CConflictCapacityCategory{kCapacityGroups, 2575, 2501},
    CConflictCapacityCategory{kCapacityStudents, kConflictParticipantPhrase, kConflictParticipantsPhrase},
    CConflictCapacityCategory{kCapacityActivities, 3842, 2507},
};

constexpr UINT kConflictForPhrase = 3454;

CString ConflictObjectName(const CDataObj& obj)
{
    return obj.Format(g_DefaultTextFormat);
}

// " (+3 Activities)": the number over the limit with the word for one or for more.
CString ConflictExcess(int excess, UINT singularPhrase, UINT pluralPhrase)
{
    CString text;
    text.Format(L" (+%d %s)", excess, static_cast<LPCTSTR>(GetPhrase(excess == 1 ? singularPhrase : pluralPhrase)));
    return text;
}

// The low half of the value is already the excess, so 3 is shown as +3 with no subtraction.
// Records of other objects than rooms get no suffix.
CString ConflictCapacitySuffix(const CSchedConflict& record)
{
    const CConflictCapacityCategory* category = FindConflictCapacityCategory(record.m_pValue2);
    if (record.m_obj.GetKind() != kKindRoom || category == nullptr)
        return CString();
    return ConflictExcess(GetConflictValueLow(record.m_nValue), category->m_singularPhrase, category->m_pluralPhrase);
}

CString ConflictBreakSuffix(const CSchedConflict& record)
{
    // The distance less the gap: 15 and 10 leave a shortfall of 5. The minus sign is part of the
    // format and moves behind the length in a right-to-left language.
    const CString shortfall = FormatDuration(GetConflictValueLow(record.m_nValue) - GetConflictValueHigh(record.m_nValue), false);
    CString text;
    text.Format(g_bRightToLeft ? L" (%s-)" : L" (-%s)", static_cast<LPCTSTR>(shortfall));
    return text;
}

CString ConflictTooManySuffix(const CSchedConflict& record)
{
    CString text = GetConflictLimitLabel(record);
    // Count less limit: 23 against 20 adds +3 after the label. A difference of 0 adds nothing.
    const int over = GetConflictValueLow(record.m_nValue) - GetConflictValueHigh(record.m_nValue);
    if (over != 0)
        text += ConflictExcess(over, kConflictParticipantPhrase, kConflictParticipantsPhrase);
    return text;
}

}  // namespace

// The result points into a constant table, so it stays valid and must not be deleted.
const CConflictCapacityCategory* FindConflictCapacityCategory(INT_PTR category)
{
    for (const CConflictCapacityCategory& entry : kConflictCapacityCategories) {
        if (entry.m_category == category)
            return &entry;
    }
    return nullptr;
}

CObj* GetConflictValueObject(const CSchedConflict& record)
{
    // Only for kinds that store an object here. For Capacity Exceeded the same field is a small
    // category number such as 4, and using that as a pointer would be undefined.
    return reinterpret_cast<CObj*>(record.m_pValue2);
}

CString GetConflictLimitLabel(const CSchedConflict& record)
{
    const CObj* limited = GetConflictValueObject(record);
    return limited != nullptr ? L" (" + ConflictObjectName(limited->m_selfRef) + L")" : CString();
}

CDataStringID GetConflictKindName(int kind, int* sortGroup, CString* description, bool lowerCase)
{
    // The phrase already ignores the marker bits, so callers may pass the raw kind field.
    const UINT namePhrase = ConflictKindPhrase(kind);
    for (const ConflictKindWords& words : kConflictKindWords) {
        if (words.namePhrase != namePhrase)
            continue;
        // Both outputs may be null, and they are written only once a row is found, so callers
        // should set them beforehand.
        if (sortGroup != nullptr)
            *sortGroup = words.sortGroup;
        if (description != nullptr)
            *description = GetPhrase(words.explanationPhrase);
        CDataStringID name(static_cast<int>(namePhrase));
        if (lowerCase)
            name.SetText(LowerCaseAfterFirst(name.GetText()));
        return name;
    }
    return CDataStringID();
}

CString GetConflictTitle(const CSchedConflict& record, int* sortGroup, CString* description, bool lowerCase,
                         CDataStringID* nameId)
{
    const CDataStringID name = GetConflictKindName(record.GetKind(), sortGroup, description, lowerCase);
    if (nameId != nullptr)
        *nameId = name;
    // The record's own text replaces just the name; the suffixes below are still added to it.
    CString title = record.m_strText.IsEmpty() ? name.GetText() : record.m_strText;
    // Without the marker bits a fixated Break Too Short, 0x2010, meets its case as 0x2000.
    switch (GetConflictKindBits(record.GetKind())) {
    case CONFLICT_CAPACITY_EXCEEDED:
        title += ConflictCapacitySuffix(record);
        break;
    case CONFLICT_UNAVAILABLE_EX:
        // Assigned, not appended: the other object's name replaces even the record's own text.
        title = ConflictObjectName(record.m_objOther);
        break;
    case CONFLICT_BREAK_TOO_SHORT:
        title += ConflictBreakSuffix(record);
        break;
    case CONFLICT_UNACCOMMODATING:
        title += L" " + GetPhrase(kConflictForPhrase) + L" " + ConflictObjectName(record.m_objOther);
        break;
    case CONFLICT_MISSING_RESOURCE:
        title += L" (" + GetKindName(record.m_nValue) + L")";
        break;
    case CONFLICT_TOO_MANY:
        title += ConflictTooManySuffix(record);
        break;
    default:
        break;
    }
    return title;
}

CString GetConflictTimeText(const CSchedConflict& record)
{
    const auto* activity = record.m_obj.GetKind() == kKindActivity ? static_cast<const CObjActivity*>(record.m_obj.m_pObj)
                                                                   : nullptr;
    // Elsewhere m_nValue has other meanings, so it is read as an amount only for an activity's
    // Over Booked. 90 then becomes a length if the activity counts in minutes, else the plain
    // number 90.
    if (activity == nullptr || GetConflictKindBits(record.GetKind()) != CONFLICT_OVER_BOOKED)
        return record.m_time.Format();
    CString text;
    if (activity->m_inMinutes)
        text = FormatDuration(record.m_nValue, false);
    else
        text.Format(L"%d", record.m_nValue);
    return text;
}
