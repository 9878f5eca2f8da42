#pragma once
// What the main frame and its child frame ask of the view they show, beyond what the document asks
// of every thread's view: its full-screen state, the frame's client size, the side pane beside it,
// the tab bar's notices, the unread notifications, the New File wizard and the windows that only a
// shown document has. The timetable view answers it; until it comes, the plain view does.

#include "document/VantorAppThread.h"

class CMenu;
class CView;

class CVantorFrameView : public CVantorThreadView {
public:
    // While the view fills the screen, the frame neither tells it its size nor lets the splitter work.
    virtual bool IsFullScreen() const = 0;
    // The frame's client area took this size.
    virtual void OnFrameSize(UINT type, int cx, int cy) = 0;
    // The side pane's window on the screen; false while it is not shown.
    virtual bool GetSidePaneRect(RECT& screen) const = 0;
    // The side pane wider by delta pixels; the second size stays as it is at -1.
    virtual void ResizeSidePane(int delta, int secondSize) = 0;
    // The tab bar's notice, which stays with its longer text behind it, and a message that goes after
    // the time given.
    virtual void SetTabBarNotice(const CString& text, const CString& details) = 0;
    virtual void ShowTabBarMessage(const CString& message, int milliseconds) = 0;
    virtual bool HasUnreadNotifications() const = 0;
    virtual void StartNewFileWizard() = 0;
    // A popup of the main menu about to open: the View popup takes the page's saved settings, an
    // emptied "Switch to" sub-menu the items that lead to the selected cell's objects.
    virtual void FillFramePopup(CMenu& menu, bool switchTo) = 0;
    // As its child frame closes: the bottom bar as its own setting has it, the docking bars and the
    // windows that only a shown document has hidden.
    virtual void HideDocumentWindows() = 0;
    // A close while the engine runs on the window's thread would destroy the engine under its loop: the
    // run is told to stop and the window's close posted again once the run has ended. False when no
    // run lasts, and the close goes on.
    virtual bool DeferCloseUntilRunEnds(HWND window) = 0;

protected:
    ~CVantorFrameView() = default;
};

// The view of the calling thread's main frame; null when there is none.
CVantorFrameView* GetCurrentView();

// A view's window made and going: it becomes, and stops being, the view of its thread and of the
// thread's main frame.
void RegisterFrameView(CView& window, CVantorFrameView& view);
void UnregisterFrameView(CView& window, CVantorFrameView& view);
