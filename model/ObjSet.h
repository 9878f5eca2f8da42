#pragma once
// The activity set, object kind 7: activities that the timetable treats together. Its activities are
// its children, each naming the set as its only parent; the set keeps no list of its own. A set that
// schedules its activities together (at the same time, or allowed to overlap) counts their planned
// quantity once for the set: each resource gets the largest quantity of any of them.

#include "model/Obj.h"
#include "model/SchedFilter.h"

class CObjSet : public CObj {
public:
    // m_setType: how the activities relate in time.
    enum : int {
        SET_SIMULTANEOUS = 0,
        SET_CONSECUTIVE = 1,
        SET_NONE = 2,
        SET_MAY_OVERLAP = 3,
        SET_MAY_NOT_OVERLAP = 4,
        SET_SUCCESSIVE = 5,
    };

    CObjSet();

    // Whether the set, not each activity, keeps the activities' share of the per-term map 0.
    bool CountsQuantityOnce() const;
    // Adds or takes away the set's share in map of the resources of the kind (-1: kinds 0 to 5) of its
    // live activities, and of their ancestors, once per term of the set. Nothing unless the set counts
    // once, is in a collection and is not deleted.
    void UpdateTermQuantities(int map, int kind, bool add);

    int m_setType = SET_SIMULTANEOUS;
    CSchedFilter m_occurrence;  // governs the activities instead of their own, where a caller asks
};
