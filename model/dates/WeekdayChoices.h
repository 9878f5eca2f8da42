#pragma once
// The program-wide choice tree of the seven weekday names, Sunday to Saturday, each row's data the
// weekday from 0 Sunday to 6 Saturday. The application fills it in the UI language at start-up and
// again when the language changes, on the main thread; every thread reads it afterwards.

#include "foundation/data/DataTree.h"

extern CDataTree g_WeekdayChoices;

void FillWeekdayChoices();
