#pragma once
// How the framework's control classes make their windows: a child of the system class (a popup for
// a tip), subclassed by the object once it is made, so that PreSubclassWindow runs then and the
// object's map sees the control's messages first.

#include "platform/mfc/Wnd.h"

// FALSE, with the last error set, when the window is not made or the object has one already
// (ERROR_ALREADY_EXISTS).
BOOL CreateSubclassedControl(CWnd& control, LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect,
    CWnd* parent, UINT id);
// A popup of the class, owned by the owner's window, empty until it places itself.
BOOL CreateSubclassedPopup(CWnd& control, DWORD exStyle, LPCTSTR className, DWORD style, CWnd* owner);
