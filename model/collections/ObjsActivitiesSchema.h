#pragma once
// The property schema of the activities: every row that lists, panes, reports, imports and the
// activities part of the timetable file know an activity property by, in its final order. The rows
// that name resources of a kind or a role carry the flag word of that kind, whose bits 0x10 and 0x20
// say whether those resources may differ in each cell.

#include <array>

class CObjInstitution;
class CObjPropertyInfos;

// Flag words indexed by object kind or role kind (37, 38 and 42 to 44 among them).
using CActivityRefFlags = std::array<int, 50>;

// The reference row of a kind: 76 to 81 for kinds 0 to 5, 31 and 32 for the start and end rooms, 82
// to 84 for the main teachers, assistants and observers; 0 for any other kind.
int GetActivityRefRow(int kind);

// Appends the activity rows to the two common rows: the resource rows with the flag words of their
// kinds (the main teachers with those of the teachers), the start and end rooms enabled only at a
// transport institution.
void AddActivityRows(CObjPropertyInfos& infos, CObjInstitution* school, const CActivityRefFlags& refFlags);
