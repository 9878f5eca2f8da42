#pragma once
// Modes "drag" and "drop" of tools/bench-view: a lesson dragged over a teacher's week and over the tab
// of the 60 groups, as the pointer sends the view its moves, and the drop to the lesson's new place.

#include "platform/mfc/values/String.h"

// "drag": every move over a new position handled, the drag image and the window image updated, at the
// 99th percentile over 500 moves beside a plain repaint of the same cells; "drop": from the release to
// the grid repainted, beside the same step without views. 0 when the figures were printed.
int RunDragBench(const CString& path, bool drop);
