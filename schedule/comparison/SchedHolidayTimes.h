#pragma once
// The ranges that the institution's blocking holidays take out of a dated day.

#include "model/SchedTime.h"

#include <vector>

class CDataObj;
class CObjInstitution;

// Each holiday of the day's date from its start (unset: 0) to its end (unset: 2880), on the day; none
// without the institution's holidays.
std::vector<CSchedTime> GetHolidayTimes(const CDataObj& day, CObjInstitution* school);
