#pragma once
// Docks a bar in a dock bar without a drag: at the end of the last row, or of a new row.

class CControlBar;
class CDockBar;

// The framework's append, except that a bar the dock bar lists already stays where it is.
// A resizable bar takes the dock bar's id at once.
void DockBarInsert(CDockBar* dockBar, CControlBar* bar, bool newRow);
