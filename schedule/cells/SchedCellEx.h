#pragma once
// What a placed lesson holds only sometimes: its texts, its own colour and sequence number, the
// counters of the joining query, the choices put aside or lost against the planned lesson, the marks
// of what a change altered, its source day and the values of user-defined properties. A cell makes it
// on the first value that is not a default and lets it go once it holds nothing again, so most cells
// carry none.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjChoices.h"
#include "model/ObjProperties.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>

class CSchedCellEx {
public:
    // Bits of the change marks besides the object kinds 0 to 5, which mark kinds that gained objects.
    enum : int {
        kChangedNote = 41,
        kChangedUserProperties = 45,
        kChangedType = 46,
        kChangedLink = 49,
    };

    CSchedCellEx() = default;
    // Both choice records are copied when the source has them, dropped when it has not.
    CSchedCellEx(const CSchedCellEx& other);
    // Through a whole copy, which a failing allocation leaves this one untouched by.
    CSchedCellEx& operator=(const CSchedCellEx& other) { return *this = CSchedCellEx(other); }
    CSchedCellEx& operator=(CSchedCellEx&& other) = default;
    virtual ~CSchedCellEx() = default;

    // Every member at its default, and no user property with a display text.
    bool HoldsNothing() const;

    CString m_type;
    CString m_note;
    CString m_link;  // empty: the activity's link
    int m_color = -1;  // 0x00BBGGRR, -1 for none
    int m_sequenceNumber = 0;
    int m_joinedDays = 0;
    int m_joinedPeriods = 0;
    std::unique_ptr<CDataObjChoices> m_savedChoices;
    std::unique_ptr<CDataObjChoices> m_removedObjects;
    ULONGLONG m_changeMarks = 0;
    CDataObj m_source;
    CObjProperties m_userProperties;
};
