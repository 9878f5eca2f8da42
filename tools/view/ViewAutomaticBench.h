#pragma once
// The automatic mode of the timetable view on an open timetable, headless: the mode strip's switch into
// it (the engine built, the solver pane shown and laid out) beside the engine's construction alone for
// the same browse, and a run of Solve All with the solver texts shown, stopped after a few seconds, with
// the longest stretch the window's thread goes without serving a message, beside the same run with a
// view that draws nothing. Used by tools/bench-view "automatic".

#include "platform/mfc/values/String.h"

// 0 once printed; 1 when the timetable does not open or the engine cannot be built.
int BenchAutomaticMode(const CString& path, int lessons);
