#pragma once
// Window procedures: the default handling of the messages this layer gives a meaning to, calls
// through a saved procedure, and a window's words: its procedure (replacing it subclasses the
// window), styles, control id and the caller's own value. A subclassing procedure passes on what
// it does not handle with CallWindowProc; it sees WM_NCDESTROY as the window's last message, and
// the window's handle is stale once that returns, so nothing can reach the procedure after it.

#include "platform/ui/WindowTypes.h"

inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_USERDATA = -21;

// What WM_STYLECHANGING and WM_STYLECHANGED carry (wParam: GWL_STYLE or GWL_EXSTYLE); a
// WM_STYLECHANGING handler may change the new style.
struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

// WM_NCCREATE takes the window text from the creation record; WM_CLOSE destroys the window;
// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH keep the text; WM_PAINT paints nothing between
// BeginPaint and EndPaint; WM_ERASEBKGND fills with the class's brush; WM_NCCALCSIZE and WM_NCPAINT
// make and paint the frame that the styles ask for (NonClientArea.h); WM_NCACTIVATE paints the
// frame again and answers TRUE; WM_SETREDRAW turns drawing off and on (Redraw.h);
// WM_WINDOWPOSCHANGED sends WM_MOVE and WM_SIZE for what changed of the client area; the
// WM_CTLCOLOR messages give edits and lists the window's text and background colours and the
// background's brush, other controls the button text on the button face; WM_GETMINMAXINFO leaves
// the defaults it comes with (WindowPlacement.h). Everything else gives 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// 0 with ERROR_INVALID_INDEX for an index other than those above.
LONG_PTR GetWindowLongPtr(HWND window, int index);
// Returns the value before, or 0 with the last error set; a null procedure is refused
// (ERROR_INVALID_PARAMETER). Any thread may subclass any window of the process. A style changes
// between WM_STYLECHANGING and WM_STYLECHANGED; the frame follows only on
// SetWindowPos(SWP_FRAMECHANGED).
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);

// Runs the window's procedure on the calling thread, as it is when the call begins; 0 with
// ERROR_INVALID_WINDOW_HANDLE for a window that has gone.
LRESULT CallWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
