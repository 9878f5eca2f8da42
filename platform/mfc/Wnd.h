#pragma once
// The framework's window: an object attached to a window handle for the window's life. Its window
// procedure hands every message to WindowProc, which runs the handler of the object's message map
// or else the default handling. The object is attached when its window gets its first message
// (WM_NCCREATE) and detached after the last one (WM_NCDESTROY), when PostNcDestroy lets a class
// that lives only as long as its window delete itself.

#include "platform/mfc/CmdTarget.h"
#include "platform/ui/Timers.h"
#include "platform/ui/WindowTypes.h"

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    // Destroys a window that is still there, as a plain CWnd: the derived class has gone already.
    ~CWnd() override;

    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Makes the window, of the framework's own window class when className is null; a class named
    // must have been registered with the framework's window procedure. FALSE, with the last error
    // set, when the window is not made or the object has a window already (ERROR_ALREADY_EXISTS).
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
        int width, int height, HWND parent, HMENU menuOrId, LPVOID parameter = nullptr);
    virtual BOOL DestroyWindow();

    // The object attached to the window; null for a window that has none or has gone.
    static CWnd* FromHandle(HWND window);

    // Offered every message that the thread's loop takes for the window or a window inside it,
    // before it is dispatched: TRUE when it was handled here and must not be dispatched.
    virtual BOOL PreTranslateMessage(MSG* message);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure);
    BOOL KillTimer(UINT_PTR id);

    DWORD GetExStyle() const;
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    // The rectangle forms convert the two corners as points, so in a right-to-left window left and
    // right come out exchanged.
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    // To the client coordinates of another window, or of the screen when it is null; a rectangle
    // keeps left and right in order.
    void MapWindowPoints(const CWnd* to, LPPOINT points, UINT count) const;
    void MapWindowPoints(const CWnd* to, LPRECT rect) const;
    // Files dropped on the window come to it as WM_DROPFILES, or no longer (DropFiles.h).
    void DragAcceptFiles(BOOL accept = TRUE);

    // The procedure that every window of the framework's classes starts with.
    static LRESULT FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;

protected:
    // The message map's handler, or DefWindowProc when there is none.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE, with the handler's answer, when the message map has a handler for the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A WM_COMMAND: routed by its id and notification code through OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called once the window has gone and the object is detached.
    virtual void PostNcDestroy();

    // The handlers of the standard messages, for the entries of ON_WM_CREATE and the like; the
    // defaults answer as the default handling does.
    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    void Detach();
};
