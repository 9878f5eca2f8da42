#pragma once
// What the properties pane's edits ask of the windows around them: the view's schedule mode and the
// cells it shows, a new set made by the view, a row made current in the Activities list, the main
// frame's progress controls and the pane's balloons. The pane installs one with the answers of its
// view; without one the mode is 0, nothing is made, selected, focused or shown.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CObj;
class CSchedBrowse;
class CSchedCellPtr;

class CVantorPropertyEditHost {
public:
    // 2 is the daily changes.
    virtual int GetScheduleMode() = 0;
    // A new set in the container (the institution for null); null when none was made.
    virtual CObj* CreateNewSet(CObj* container) = 0;
    // The Activities list makes the object's row current and scrolls to it.
    virtual void GoToActivityRow(CObj* object) = 0;
    // The Activities list selects the object's row, telling its owner when asked.
    virtual void SelectActivityRow(CObj* object, bool notify) = 0;
    // The main frame's progress bar and status text; false without a main frame.
    virtual bool GetProgressWindows(HWND& bar, HWND& text) = 0;
    // A balloon at the screen rectangle for the milliseconds; an empty title shows none.
    virtual void ShowTip(const CString& title, const CString& text, const RECT& anchor, int milliseconds) = 0;
    // Whether the view shows any of the cells under the browse (the current one for null).
    virtual bool ShowsCells(const CSchedCellPtr& cells, const CSchedBrowse* browse) = 0;
    // The view selects, under its current browse, the ranges that show the cells.
    virtual void SelectCells(const CSchedCellPtr& cells) = 0;
    // The pane's browsing state makes its first tab the current one.
    virtual void ShowFirstTab() = 0;
    // The pane shows its current selection again at once.
    virtual void RefreshProperties() = 0;

protected:
    ~CVantorPropertyEditHost() = default;
};
