#pragma once
// The stored conflicts of one object on one day, week or term (or of no time at all). The list holds
// one reference of each record; a recheck merges what it found again into it, so that records found
// again keep their identity.

#include "platform/mfc/values/List.h"
#include "schedule/conflicts/SchedConflict.h"

class CSchedObjectListConflicts : public CList<CSchedConflict*, CSchedConflict*> {
public:
    CSchedObjectListConflicts() : CList(10) {}
    ~CSchedObjectListConflicts() override { RemoveAll(true); }

    // Empties the list, releasing the records when asked (when they moved elsewhere, not).
    void RemoveAll(bool release);

    // Keeps each stored record that fresh holds again, dropping fresh's copy; releases the stored ones
    // not found again, counting them in removedCount. The fresh records left are new: newMap gets 1 for
    // each, or 0 where a stored record covered it; those of a stored kind join the list, the others
    // go to transientMap, which takes their reference. Fresh is left empty.
    void Merge(CSchedObjectListConflicts& fresh, CSchedConflictMarks& newMap, CSchedConflictMarks& transientMap,
               int* removedCount);
};
