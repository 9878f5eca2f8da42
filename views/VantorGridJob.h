#pragma once
// One refresh of a grid of the timetable view: the grid rebuilt when asked, then the positions that
// need it composed one by one, then its selection and scroll position restored. It runs at once on the
// view's thread, or on a working thread that sends every step touching the window back to the view
// and waits for it. Jobs of one view run one after the other from its job list; a waiting job hands
// its work to a later job of the same grid.

#include "grid/cell/GridMapRowCol.h"
#include "platform/ui/WindowTypes.h"

class CGridCellRanges;
class CGridCells;
class CListThreads;
class CSchedBrowse;
class CSchedCellPtr;
class CVantorView;

// Sent by a threaded job to the view: wParam the grid window, lParam the position (row in the low
// 16 bits, column in the high 16 bits) to compose, or only to repaint.
inline constexpr UINT WM_APP_GRID_FILL_CELL = 1645;
inline constexpr UINT WM_APP_GRID_UPDATE_CELL = 1646;

struct CGridJob {
    // The steps: rebuild the grid, redraw every body position (composing them all), compose the
    // pending and changed positions.
    static constexpr int kRebuild = 1;
    static constexpr int kRedrawAll = 2;
    static constexpr int kCompose = 4;
    static constexpr int kAllSteps = kRebuild | kRedrawAll | kCompose;

    static LPARAM PositionParam(const CGridRowCol& position)
    {
        return static_cast<LPARAM>((static_cast<DWORD>(position.m_nCol) << 16) | (static_cast<DWORD>(position.m_nRow) & 0xFFFF));
    }
    static CGridRowCol PositionOf(LPARAM param)
    {
        return CGridRowCol(static_cast<int>(param & 0xFFFF), static_cast<int>((static_cast<DWORD>(param) >> 16) & 0xFFFF));
    }

    CVantorView* view = nullptr;
    CListThreads* jobList = nullptr;
    bool threaded = false;
    bool lockGrid = false;
    HWND viewWindow = nullptr;
    int steps = 0;
    // Both referenced for the job's life.
    CSchedBrowse* browse = nullptr;
    CGridCells* grid = nullptr;
    HWND gridWindow = nullptr;
    HWND answerWindow = nullptr;
    CGridMapRowCol<int> pending;
    CGridMapRowCol<int> changed;
    // Only for a job that runs at once: the cells it selects at its end, and the ranges that then take
    // the grid's selection; both the caller's.
    const CSchedCellPtr* cells = nullptr;
    CGridCellRanges* ranges = nullptr;
};

// The body of a job, on its working thread or at once; deletes the job and answers 0.
int RunGridJob(LPVOID job);
