#pragma once
// What a control asks of the window that owns it (its parent, or a combo box for its parts): the
// brush and colours it paints with, and the heights and drawings of owner-drawn items; and what it
// tells its parent.

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/WindowTypes.h"

// The brush of the WM_CTLCOLOR message (lParam the control) from the asked window (null: none), or
// DefWindowProc's when it gives none.
HBRUSH AskControlBrush(HWND control, HWND asked, UINT message, HDC dc);

// The height that the control's parent gives the item in answer to WM_MEASUREITEM, from 1 to 255;
// the height offered when it gives none. Item -1 is a combo box's selection field; a list of fixed
// heights asks for item 0 once for all.
int MeasuredHeight(HWND control, UINT type, int item, ULONG_PTR data, int offered);

// WM_DRAWITEM to the control's parent for the whole item (ODA_DRAWENTIRE).
void AskToDraw(HWND control, UINT type, int item, UINT state, HDC dc, const RECT& rect, ULONG_PTR data);

// WM_COMMAND to the parent of a child control: the code in wParam's high word, the id in its low word,
// the control in lParam. A control that is no child tells no one.
void NotifyParent(HWND control, int code);
