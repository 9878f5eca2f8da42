#pragma once
// Docks a bar in a dock bar without a drag: at the end of the last row, or of a new row.

class CCtrlBar;
class CDockBar;

// The framework's append, except that a bar the dock bar lists already stays where it is.
void DockBarInsert(CDockBar* dockBar, CCtrlBar* bar, bool newRow);
