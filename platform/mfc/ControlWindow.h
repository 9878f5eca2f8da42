#pragma once
// The framework's controls are windows of the system's classes that their objects subclass once
// they are made (PreSubclassWindow runs then).

#include "platform/mfc/Wnd.h"

// A child of the parent of the class, with the style (WS_CHILD added) and the control id. FALSE, with
// the last error set, when the window is not made or the object has one already
// (ERROR_ALREADY_EXISTS).
BOOL CreateControlWindow(CWnd& control, LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id);
