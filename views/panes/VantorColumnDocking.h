#pragma once
// The docking of the bars of a document window's right-hand column (the left one in right-to-left
// layout): the side pane and, below it, the mini bar.

#include "platform/win/BaseTypes.h"

class CCtrlBarBase;

// The bar's window made in the thread's main frame, 290 pixels wide and half the frame's height tall,
// dockable on every side and docked at the end of the column; false, with no window, when the thread
// has no main frame or the window cannot be made.
bool DockInColumn(CCtrlBarBase& bar, LPCTSTR title, UINT id);
