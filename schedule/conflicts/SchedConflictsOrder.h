#pragma once
// The order in which conflicts are listed to the user: the Conflicts pane's, by kind, then object,
// then time. The pane sits above the schedule model and installs its comparison at start; tests
// install their own. Without one, conflicts keep the order in which they were found.

#include <vector>

class CSchedConflict;

// Negative when the first is listed before the second, 0 when neither comes first.
using CSchedConflictsComparator = int (*)(const CSchedConflict& first, const CSchedConflict& second);

// Null removes the comparison.
void SetConflictsComparator(CSchedConflictsComparator comparator);
CSchedConflictsComparator GetConflictsComparator();

// Stable: records the comparison does not part keep their order.
void SortConflicts(std::vector<CSchedConflict*>& records);
