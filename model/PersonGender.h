#pragma once
// Counting persons by gender, as activities and sets count their participants.

#include "foundation/data/DataObjs.h"

// The live persons of the list whose gender (1 male, 2 female) is the one asked.
int CountLiveOfGender(const CDataObjs& persons, int gender);
