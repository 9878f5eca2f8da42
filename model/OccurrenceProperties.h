#pragma once
// The properties through which activities and sets expose the occurrence record they hold: each id
// names one member, and the first and last dates keep the first and the last second of their days.

#include "model/SchedFilter.h"

// The member of the record that holds the property; null for an id that names none.
void* GetOccurrenceMember(CSchedFilter& occurrence, int propId);
// After the property changed: a first date (226) moves to 00:00:00 of its day, a last date (227) to
// 23:59:59. An invalid or zero date stays as it is; a day that cannot take the time becomes invalid.
void NormalizeOccurrenceMember(CSchedFilter& occurrence, int propId);
