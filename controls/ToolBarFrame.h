#pragma once
// What a toolbar asks of the main frame of its thread: the heights of its timetable view's top strips
// (the browse tab strip and the current page's caption strip), which the first button of a bar docked
// beside the view lines up with, and the two panels of the start area, between which the menu bar's
// bottom line runs while no view is shown. The main frame implements it; a main window without it
// has neither.

class CWnd;

class CToolBarFrame {
public:
    // False unless the frame has a view whose browse tab strip and caption strip windows exist; the
    // caption strip is 0 high for a page without one.
    virtual bool GetViewStripHeights(int* browseTabs, int* captionStrip) const = 0;
    // False while a view is shown.
    virtual bool GetStartPanels(CWnd** first, CWnd** second) const = 0;

protected:
    ~CToolBarFrame() = default;
};

// Null when the calling thread has no main window, or its main window is not one.
CToolBarFrame* GetThreadToolBarFrame();
