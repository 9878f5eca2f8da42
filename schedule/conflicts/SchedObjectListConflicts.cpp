#include "schedule/conflicts/SchedObjectListConflicts.h"

#include "schedule/conflicts/SchedConflictKinds.h"

#include <unordered_set>

void CSchedObjectListConflicts::RemoveAll(bool release)
{
    if (release) {
        for (POSITION position = GetHeadPosition(); position != nullptr;)
            GetNext(position)->Release();
    }
    CList::RemoveAll();
}

void CSchedObjectListConflicts::Merge(CSchedObjectListConflicts& fresh, CSchedConflictMarks& newMap,
                                      CSchedConflictMarks& transientMap, int* removedCount)
{
    std::unordered_set<const CSchedConflict*> covered;
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const POSITION storedAt = position;
        CSchedConflict* stored = GetNext(position);
        bool found = false;
        for (POSITION freshPosition = fresh.GetHeadPosition(); freshPosition != nullptr;) {
            const POSITION freshAt = freshPosition;
            CSchedConflict* candidate = fresh.GetNext(freshPosition);
            // Only the first same record is the stored one found again; the stored one may cover any other.
            if (!found && stored->IsSameConflict(*candidate)) {
                candidate->Release();
                fresh.RemoveAt(freshAt);
                found = true;
                continue;
            }
            if (stored->Covers(*candidate))
                covered.insert(candidate);
        }
        if (!found) {
            if (removedCount != nullptr)
                ++*removedCount;
            stored->Release();
            RemoveAt(storedAt);
        }
    }
    for (POSITION position = fresh.GetHeadPosition(); position != nullptr;) {
        CSchedConflict* record = fresh.GetNext(position);
        newMap.SetAt(record, covered.contains(record) ? 0 : 1);
        if (IsStoredConflictCode(record->m_nCode))
            AddTail(record);
        else
            transientMap.SetAt(record, 1);
    }
    fresh.RemoveAll(false);
}
