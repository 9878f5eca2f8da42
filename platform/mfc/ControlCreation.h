#pragma once
// How the framework's control classes make their windows: a child of the system class, subclassed
// by the object once it is made, so that PreSubclassWindow runs then and the object's map sees the
// control's messages first.

#include "platform/mfc/Wnd.h"

// FALSE, with the last error set, when the window is not made or the object has one already
// (ERROR_ALREADY_EXISTS).
BOOL CreateSubclassedControl(CWnd& control, LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect,
    CWnd* parent, UINT id);
