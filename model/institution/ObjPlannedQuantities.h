#pragma once
// The per-term planned quantities that activities and sets keep in the objects they name, made again
// from the activities and sets alone. Whether an activity is for scheduling follows the institution's
// type lists, which change under the activities: what they added under the old lists can then no
// longer be taken out, so the maps are made anew instead.

#include <vector>

class CObj;

// Empties both per-term maps of every object, then the activities and sets among the objects add
// their planned quantities again: map 1 by each activity, map 0 by each activity or by its set when
// the set counts once.
void RebuildPlannedQuantities(const std::vector<CObj*>& objects);
