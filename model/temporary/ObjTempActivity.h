#pragma once
// A working copy of an activity that a timetable cell points to while the cell's resources differ
// from its activity's. It never enters a collection, which is how the document tells it from a real
// activity, and so it records nothing and touches no other object when it changes.

#include "foundation/data/DataObj.h"
#include "model/ObjActivity.h"

class CObjTempActivity : public CObjActivity {
public:
    // Without a set.
    CObjTempActivity();
    // The values of the activity; the caller says what it stands for.
    explicit CObjTempActivity(const CObjActivity& activity);
    // A copy held in a list still stands for the same activity.
    CObjTempActivity(const CObjTempActivity& other);
    CObjTempActivity& operator=(const CObjTempActivity& other);
    ~CObjTempActivity() override = default;

    CDataObj m_source;           // the activity the copy was made from, by which the document finds it
    bool m_bChangesDay = false;  // made for a cell of a day of the daily changes
    // Empty until the cell's change is committed: then the activity the cell is given, the source on
    // a changes day, else a new activity made from the copy.
    CDataObj m_resolved;
};
