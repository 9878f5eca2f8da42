#pragma once
// What the side pane's changes and conflicts lists judge their rows by: the order of their
// references and times, and whether a row's object belongs to a browse's objects.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "model/SchedTime.h"

// Negative when the first sorts first: references by kind (empty ones first), roles and the objects'
// own order; times by their start.
int ComparePaneRefs(const CDataObj& first, const CDataObj& second);
int ComparePaneStarts(const CSchedTime& first, const CSchedTime& second);

// The objects hold the object, or an object that it is linked with.
bool MeetsPaneObjects(const CDataObj& object, const CDataObjs& objects);
