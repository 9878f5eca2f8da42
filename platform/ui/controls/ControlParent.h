#pragma once
// What a control tells and asks its parent: its notifications, and the brush and colours it paints
// with. A window that is not a child has no parent to tell.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/WindowTypes.h"

// WM_COMMAND with the control's id and the code, and the control in lParam.
void SendCommandToParent(HWND control, int code);
// WM_NOTIFY with the record, whose header is filled in with the control, its id and the code; the
// parent's answer, 0 without a parent.
LRESULT SendNotifyToParent(HWND control, UINT code, NMHDR& header);
// The parent's answer to the WM_CTLCOLOR message, which also sets the context's colours; the
// default handling's when the parent gives no brush.
HBRUSH ControlBrush(HWND control, UINT message, HDC dc);
// As ControlBrush, asking the window given (null: none) instead: a combo box for its drop-down list.
HBRUSH ControlBrushFrom(HWND asked, HWND control, UINT message, HDC dc);
