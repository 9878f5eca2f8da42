#pragma once
// What the status bar asks of the main frame of its thread as it paints: whether the frame shows a
// timetable view, whether its loading window is up and covers the whole frame, and the two side
// windows beside its central area, between which the bar's top line shows. The main frame
// implements it; whether the view fills the screen the bar asks of the thread's main window
// (ThreadMainWindow.h). A main window without it is taken as one that shows no view, has no
// loading window and no side windows.

class CWnd;

class CStatusBarFrame {
public:
    virtual bool ShowsView() const = 0;
    virtual bool IsLoadingWindowUp() const = 0;
    // Asked only while the loading window is up.
    virtual bool LoadingWindowCoversFrame() const = 0;
    // Null for a side without its window.
    virtual CWnd* GetLeftSideWindow() const = 0;
    virtual CWnd* GetRightSideWindow() const = 0;

protected:
    ~CStatusBarFrame() = default;
};

// Null when the calling thread has no main window, or its main window is not one.
CStatusBarFrame* GetThreadStatusBarFrame();
