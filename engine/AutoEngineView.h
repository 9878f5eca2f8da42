#pragma once
// What the engine asks of the timetable view that creates it, of that view's solver pane and of its
// violations list: the document, the browse the view shows, the screen rectangle of its engine bar,
// the solver pane's text and window, the pane taking the engine over, the lists a run refreshes. The
// timetable view and its panes answer; tests and the benchmark answer with small ones of their own.

#include "engine/AutoConstraints.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"

#include <vector>

class CAutoConstraintInstance;
class CAutoEngine;
class CSchedBrowse;
class CVantorDoc;

class CAutoEngineView {
public:
    virtual CVantorDoc* GetDoc() = 0;
    virtual const CSchedBrowse& GetBrowse() = 0;
    virtual RECT GetEngineBarRect() = 0;
    // The marked-up text in the solver pane's message window, when the pane is attached and shown.
    virtual void ShowSolverText(const CString& text, bool redraw, bool scroll) = 0;
    // The pane enters the automatic mode with the engine; flag 1 after the user chose to continue
    // despite contradictions.
    virtual void AttachEngine(CAutoEngine* engine, int flag) = 0;
    // The solver pane's window, which gets the input a run takes from the document window's other
    // children, and the screen rectangle of its message window. A view without the pane, or without
    // the lists below, answers none and does nothing.
    virtual HWND GetSolverWindow() { return nullptr; }
    virtual RECT GetSolverTextRect() { return RECT{}; }
    // After a write-back: the view's activities list and its bottom bar.
    virtual void RefreshSideLists() {}
    virtual void RefreshBottomBar() {}
    // The violations list: the problems queued and those pending; its rows rebuilt and refilled
    // after a run; a row selected (1: the first problem) with its parent told.
    virtual void ShowProblems(const CAutoConstraints::ProblemQueue& /*problems*/,
                              const std::vector<CAutoConstraintInstance*>& /*pending*/)
    {
    }
    virtual void RebuildViolations() {}
    virtual void SelectViolationRow(int /*row*/) {}

protected:
    ~CAutoEngineView() = default;
};
