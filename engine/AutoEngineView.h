#pragma once
// What the engine asks of the timetable view that creates it and of that view's solver pane: the
// document, the browse the view shows, the screen rectangle of its engine bar, the solver pane's text,
// and the pane taking the engine over. The timetable view and the solver pane answer; tests and the
// benchmark answer with small ones of their own.

#include "platform/gdi/GdiTypes.h"
#include "platform/mfc/String.h"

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

protected:
    ~CAutoEngineView() = default;
};
