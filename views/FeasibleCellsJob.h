#pragma once
// Where a held or dragged lesson could go: one request of the timetable view, computed on a working
// thread one (object, day) pair at a time from where the request started outward, each result sent
// to the view as it is found. Requests of a view queue in its thread list, and of a burst only the
// newest is computed; a wait for the list to drain stops the running one at its next pair.

#include "foundation/data/DataObjs.h"
#include "model/SchedFilter.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCellPtr.h"

#include <memory>
#include <vector>

class CListThreads;
class CVantorDoc;

struct CFeasibleCellsJob {
    CListThreads* threads = nullptr;
    // Receives operations 38 and 39 of WM_APP_THREAD_CALL, sent.
    HWND viewWindow = nullptr;
    // Read under its read lock; its conflict store evaluates.
    CVantorDoc* document = nullptr;
    // A copy without the grid's lesson arrays: the view finds the grid by it while the grid lives.
    CSchedBrowse browse;
    // When not empty, only these days.
    CDataObjs days;
    bool leftHold = false;
    bool rightHold = false;
    CSchedFilter selectionFilter;
    CDataObjs selectionObjects;
    CDataObjs candidates;
    // The dragged chain; empty for a hold.
    CSchedCellPtr cells;
    // Two or more objects shown on lines of their own.
    bool severalObjects = false;
    int startObject = 0;
    int startDay = 0;
};

// The job queued on its list, the thread created suspended and resumed when it is the list's only one;
// false when no thread could start, the job then deleted.
bool QueueFeasibleCellsJob(std::unique_ptr<CFeasibleCellsJob> job);

// The thread's procedure: computes the job unless a newer one waits, and deletes it.
int ShowFeasibleCellsThread(LPVOID job);

// The indexes of a list of count entries from start outward: start, start + 1, start - 1, start + 2...
std::vector<int> OutwardOrder(int count, int start);

// How a section of a result is painted, by its condition flags (the section's value above its low
// byte) and whether the object has lesson times on its day.
struct CFeasibleBand {
    COLORREF frame = 0;
    COLORREF fill = 0;
    bool skipped = false;
};
CFeasibleBand ChooseFeasibleBand(int conditions, bool hasLessonTimes);
