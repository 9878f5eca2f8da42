#pragma once
// What an owner-drawn control asks of its parent: the heights and the drawings of its items.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/WindowTypes.h"

// The height that the control's parent gives the item in answer to WM_MEASUREITEM, from 1 to 255;
// the height offered when it gives none. Item -1 is a combo box's selection field; a list of fixed
// heights asks for item 0 once for all.
int MeasuredHeight(HWND control, UINT type, int item, ULONG_PTR data, int offered);

// WM_DRAWITEM to the control's parent for the whole item (ODA_DRAWENTIRE).
void AskToDraw(HWND control, UINT type, int item, UINT state, HDC dc, const RECT& rect, ULONG_PTR data);
