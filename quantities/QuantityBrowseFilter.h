#pragma once
// What the object quantity texts ask of the timetable view above them: the filter of the calling
// thread's view's current browse, which a quantity counts in when its caller names none. The view
// installs the lookup through the program's start-up; tests install their own.

#include "model/SchedFilter.h"

#include <optional>

using CQuantityBrowseFilterLookup = std::optional<CSchedFilter> (*)();

// Null removes the lookup.
void SetQuantityBrowseFilterLookup(CQuantityBrowseFilterLookup lookup);
// Nothing without a lookup, a view or a current browse.
std::optional<CSchedFilter> GetQuantityBrowseFilter();
