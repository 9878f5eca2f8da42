#pragma once
// The resources of a kind that share an activity with some objects: what the objects bar lists for a
// browse the timetable view showed a moment ago.

#include "foundation/data/DataObjs.h"

// The objects of the kind among the objects and their families, those each of them lists directly for
// the kind (a group's students, a room's equipment...), and those of every activity one of them takes
// part in, a student or teacher also through its groups (with the members of the activity's groups
// for students and teachers); each once, in the objects' order.
CDataObjs CollectSharingObjects(const CDataObjs& shared, int kind);
