#pragma once
// What the change tracking asks of the calling thread's timetable view: the colour it paints a cell
// with. The view sits above the schedules and installs itself on its own thread; a thread without a
// view (a working thread filling a pane) has none.

#include "foundation/color/DataColor.h"

class CSchedCell;

class CSchedCellColorView {
public:
    // The first of the colours the view paints the cell with.
    virtual CDataColor GetCellColor(const CSchedCell& cell) = 0;

protected:
    ~CSchedCellColorView() = default;
};

// Null removes the view of the calling thread.
void SetCellColorView(CSchedCellColorView* view);
// Null when the calling thread has none.
CSchedCellColorView* GetCellColorView();
