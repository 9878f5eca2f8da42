/*
 * Keeps one process-wide comparison of conflicts in an atomic pointer, which callers set and
 * SortConflicts applies.
 */
#include "schedule/conflicts/SchedConflictsOrder.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<CSchedConflictsComparator> g_conflictsComparator = nullptr;

}  // namespace

void SetConflictsComparator(CSchedConflictsComparator comparator)
{
    g_conflictsComparator = comparator;
}

CSchedConflictsComparator GetConflictsComparator()
{
    return g_conflictsComparator;
}

void SortConflicts(std::vector<CSchedConflict*>& records)
{
    // Loaded once, so that the whole sort uses one comparison even if another thread replaces it
    // meanwhile.
    const CSchedConflictsComparator compare = g_conflictsComparator;
    if (compare != nullptr)
        std::ranges::stable_sort(records, [compare](const CSchedConflict* first, const CSchedConflict* second) {
            return compare(*first, *second) < 0;
        });
}
