#pragma once
// The resources of one kind that selected lessons could use, as the bottom schedule's Relevant tab lists
// them: those their activities choose among or take by rule, else the lessons' own chosen ones.

#include "foundation/data/DataObjs.h"

class CSchedCellPtr;

struct CVantorRelevantResources {
    CDataObjs objects;
    // Some lesson named any; without one, nothing is relevant and every resource of the kind is shown.
    bool found = false;
    // Picked one by one for the activity rather than found by a rule.
    bool explicitChoice = false;
};

// Lessons without an activity are skipped.
CVantorRelevantResources ComputeRelevantResources(const CSchedCellPtr& cells, int kind);
