#pragma once
// A time scale (kind 15): the top of the period hierarchy, whose children are period lists. It holds
// for every object, or for the teachers, groups, rooms, equipment, students and subjects it lists, a
// list standing for all of its kind when tagged so; and it says how a day is drawn by the hour.

#include "foundation/data/DataObjs.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"

#include <array>

class CObjObjectLessons : public CObj {
public:
    // m_allObjects.
    enum : int { kSpecificObjects = 0, kAllObjects = 1 };
    // m_timeUnits.
    enum : int { kUnitPeriods = 0, kUnitHours = 1, kUnitHoursAndPeriods = 3 };

    // Starts expanded in trees.
    CObjObjectLessons();

    // 50 to 55 the lists of the kinds 0 to 5; 193 and 195 the start, 201 and 203 the end.
    void* GetMemberPtr(int propId) override;
    // 7 to 12: whether the list of the kind id - 7 stands for all of its kind; 214 the minutes from
    // the start to the end, -1 when either is unset or the end comes first.
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    // 7 to 12 tag their list as any change is made: recorded for undo, and only when it differs.
    void SetPropertyValue(CObjProperty value) override;
    // Deleting the time scale deletes each of its period lists.
    void OnPropertyChanged(int propId) override;
    // Holding for all objects, or for the kind of a listed object where that kind's list is all of
    // it or holds the object.
    bool IsRelatedTo(const CDataObjs& list) override;

    // The name: "Time Scale for" and what it holds for, of the kinds the institution uses.
    void UpdateName();
    bool HoldsAllOfKind(int kind) const;
    // Whether a period list whose own deleted mark is clear has such a period.
    bool HasPeriods();

    int m_allObjects = kAllObjects;
    std::array<CDataObjs, 6> m_objects;  // by kind, teachers (0) to subjects (5)
    bool m_noSelectionText = false;  // the name found nothing to say of what it holds for
    int m_timeUnits = kUnitPeriods;
    int m_precision = 5;  // minutes
    int m_interval = 60;
    int m_subInterval = 30;
    int m_start = 0;  // minutes from midnight
    int m_end = 1440;
    int m_periodsColumn = 0;  // 0 the first period list, 1 the last
    int m_periodsSize = 0;    // 0 relative to their length, 1 the same for all
    bool m_continuous = false;
};
