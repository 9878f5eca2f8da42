#pragma once
// The texts by which a conflict is shown: the name and explanation of its kind, its title with what
// the kind adds to it, and its time. Names stay phrase ids, so that they follow the UI language and
// the institution's wording; texts are made on demand and never kept in the record.
//
// Where a check names an object beside the record's own (the equipment or subject a location does not
// take, the holiday a placement met), it travels in m_objOther; m_pValue2 holds the object whose limit
// was passed for Too Many Participants, and the category for Capacity Exceeded.

#include "foundation/data/DataStringID.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CObj;
class CSchedConflict;

inline constexpr UINT kConflictParticipantPhrase = 3441;
inline constexpr UINT kConflictParticipantsPhrase = 2486;

// What a room holds too many of, as Capacity Exceeded names it in its pointer value: the words for
// one and for more.
struct CConflictCapacityCategory {
    INT_PTR m_category;
    UINT m_singularPhrase;
    UINT m_pluralPhrase;
};

// Null for a category without words.
const CConflictCapacityCategory* FindConflictCapacityCategory(INT_PTR category);

// The kind field's name: Double Booked for any field holding its bit, else by the kind bits. A kind
// without a name gives an empty name, no description and leaves the sort group as it was. The
// lower-case form keeps only the first letter as it is, and is a literal text.
CDataStringID GetConflictKindName(int kind, int* sortGroup, CString* description, bool lowerCase);

// The record's text when it has one, else its kind's name, then what the kind adds (an excess, a
// shortfall, the object concerned).
CString GetConflictTitle(const CSchedConflict& record, int* sortGroup, CString* description, bool lowerCase,
                         CDataStringID* nameId);

// The record's span; for Over Booked of an activity, the amount scheduled, as a length when the
// activity counts its quantity in time.
CString GetConflictTimeText(const CSchedConflict& record);

// The object the record's pointer value names; null when it holds none.
CObj* GetConflictValueObject(const CSchedConflict& record);
// " (Female)": the name of the object whose limit Too Many Participants passed; empty without one.
CString GetConflictLimitLabel(const CSchedConflict& record);
