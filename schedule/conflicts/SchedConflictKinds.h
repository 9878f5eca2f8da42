#pragma once
// The conflict kinds and the code that every conflict record carries: (kind field << 8) | object bit.
// The kind field holds one kind bit and, beside it, the marker bits that say how the conflict arose.
// Codes reach the views, the texts and the timetable's stored lists, so they must never change.

#include "foundation/data/ObjKinds.h"
#include "platform/win/BaseTypes.h"

// Kind bits.
inline constexpr int CONFLICT_OVER_BOOKED = 0x1;
inline constexpr int CONFLICT_UNAVAILABLE = 0x2;
inline constexpr int CONFLICT_DOUBLE_BOOKED = 0x8;
inline constexpr int CONFLICT_CAPACITY_EXCEEDED = 0x400;
inline constexpr int CONFLICT_MAY_NOT_OVERLAP = 0x800;
inline constexpr int CONFLICT_UNACCOMMODATING = 0x1000;
inline constexpr int CONFLICT_BREAK_TOO_SHORT = 0x2000;
// One activity placed twice at overlapping times: Double Booked by name and switch.
inline constexpr int CONFLICT_SAME_ACTIVITY = 0x4000;
inline constexpr int CONFLICT_TOO_MANY = 0x8000;
inline constexpr int CONFLICT_NOT_ENROLLED = 0x10000;
inline constexpr int CONFLICT_NO_RESOURCE = 0x20000;
inline constexpr int CONFLICT_MISSING_RESOURCE = 0x40000;
// Written by the placement of cells: Unavailable by name and switch.
inline constexpr int CONFLICT_UNAVAILABLE_EX = 0x200000;

// Every kind, as a mask of kinds.
inline constexpr int CONFLICT_ALL_KINDS = ~0;

// Marker bits beside the kind bit; never alone.
inline constexpr int CONFLICT_MARK_FIRST_BLOCKED = 0x4;  // the first cell of a pair is blocked
inline constexpr int CONFLICT_MARK_FIXATED = 0x10;       // a cell involved is fixated
inline constexpr int CONFLICT_MARK_MAIN_PASS = 0x80;     // pairs: the first cell's activity is undated
inline constexpr int CONFLICT_MARK_MAIN_PASS_DATED = 0x100;
inline constexpr int CONFLICT_MARK_DATED = 0x200;        // the first cell's activity is dated

// Records whose kind field has none of these bits sit only in a recalculation, never in an object's
// stored lists: Over Booked, the same activity twice and the placement's Unavailable.
inline constexpr int CONFLICT_STORED_KINDS = 0xDFBFFE;

// The bits that say what a recheck looks at: the per-day checks (1 the per-object ones, 2 those of
// activities and rooms), an activity's Over Booked per week or term, and the day-independent totals.
inline constexpr int CONFLICT_CHECK_OBJECTS = 0x1;
inline constexpr int CONFLICT_CHECK_ACTIVITIES = 0x2;
inline constexpr int CONFLICT_CHECK_DAYS = CONFLICT_CHECK_OBJECTS | CONFLICT_CHECK_ACTIVITIES;
inline constexpr int CONFLICT_CHECK_PERIODS = 0x4;
inline constexpr int CONFLICT_CHECK_TOTALS = 0x8;

// The name phrases of the kinds, by which the institution switches a kind off.
inline constexpr UINT kConflictOverBookedPhrase = 5286;
inline constexpr UINT kConflictDoubleBookedPhrase = 5285;
inline constexpr UINT kConflictCapacityExceededPhrase = 5344;
inline constexpr UINT kConflictMissingResourcePhrase = 5358;
inline constexpr UINT kConflictBreakTooShortPhrase = 5364;
inline constexpr UINT kConflictUnaccommodatingPhrase = 5437;
inline constexpr UINT kConflictUnavailablePhrase = 5758;
inline constexpr UINT kConflictTooManyPhrase = 5774;
inline constexpr UINT kConflictNotEnrolledPhrase = 5892;
inline constexpr UINT kConflictNoResourcePhrase = 5901;
inline constexpr UINT kConflictMayNotOverlapPhrase = 6282;
// The switch value that makes a kind blocking.
inline constexpr int kConflictSwitchBlocking = 2;
// Kinds asked of the new-conflicts message that let an Over Booked item give the user back the choice
// to go on.
inline constexpr int kConflictMessageOverBookedKinds = 0x70000000;

// What m_pValue2 of a room's Capacity Exceeded says was passed.
enum : int { kCapacityPeople = 0, kCapacityGroups = 1, kCapacityStudents = 4, kCapacityActivities = 6 };

// The kind field without the marker bits that travel beside its kind bit.
constexpr int GetConflictKindBits(int kind)
{
    return kind
        & ~(CONFLICT_MARK_FIRST_BLOCKED | CONFLICT_MARK_FIXATED | CONFLICT_MARK_MAIN_PASS | CONFLICT_MARK_MAIN_PASS_DATED
            | CONFLICT_MARK_DATED);
}

// The name phrase of a kind field: Double Booked for any field holding its bit, else the phrase of the
// kind without its marker bits; 0 for none.
constexpr UINT ConflictKindPhrase(int kind)
{
    if ((kind & CONFLICT_DOUBLE_BOOKED) != 0)
        return kConflictDoubleBookedPhrase;
    switch (GetConflictKindBits(kind)) {
    case CONFLICT_OVER_BOOKED: return kConflictOverBookedPhrase;
    case CONFLICT_UNAVAILABLE:
    case CONFLICT_UNAVAILABLE_EX: return kConflictUnavailablePhrase;
    case CONFLICT_CAPACITY_EXCEEDED: return kConflictCapacityExceededPhrase;
    case CONFLICT_MAY_NOT_OVERLAP: return kConflictMayNotOverlapPhrase;
    case CONFLICT_UNACCOMMODATING: return kConflictUnaccommodatingPhrase;
    case CONFLICT_BREAK_TOO_SHORT: return kConflictBreakTooShortPhrase;
    case CONFLICT_SAME_ACTIVITY: return kConflictDoubleBookedPhrase;
    case CONFLICT_TOO_MANY: return kConflictTooManyPhrase;
    case CONFLICT_NOT_ENROLLED: return kConflictNotEnrolledPhrase;
    case CONFLICT_NO_RESOURCE: return kConflictNoResourcePhrase;
    case CONFLICT_MISSING_RESOURCE: return kConflictMissingResourcePhrase;
    default: return 0;
    }
}

// The object bit of a conflict found for an object of the kind: 1 << kind, a set taking the
// activities' bit; 0 for kinds that have no conflicts of their own.
constexpr int ConflictObjectBit(int kind)
{
    if (kind == kKindSet)
        return 1 << kKindActivity;
    return kind >= kKindTeacher && kind <= kKindActivity ? 1 << kind : 0;
}

constexpr int MakeConflictCode(int kindField, int objectKind)
{
    return static_cast<int>(static_cast<unsigned>(kindField) << 8) | ConflictObjectBit(objectKind);
}

// The kind field of a code (an arithmetic shift, as codes below 0 keep their sign).
constexpr int ConflictKindOf(int code) { return code >> 8; }

// The halves of a check's value that holds two numbers: the low 16 bits and the high 16 bits.
constexpr int MakeConflictValue(int low, int high)
{
    return (low & 0xFFFF) | static_cast<int>(static_cast<unsigned>(high) << 16);
}
constexpr int GetConflictValueLow(int value)
{
    return value & 0xFFFF;
}
constexpr int GetConflictValueHigh(int value)
{
    return static_cast<int>(static_cast<unsigned>(value) >> 16);
}

constexpr bool IsStoredConflictCode(int code) { return (ConflictKindOf(code) & CONFLICT_STORED_KINDS) != 0; }
