#pragma once
// The context menus of the program's windows: popup 0 of a menu resource, with some commands taken
// out, tracked at a point and answering the command chosen rather than sending it.

#include "platform/ui/WindowTypes.h"

class CWnd;

// At the cursor when x and y are both -1; the zero-terminated list, or null, names the commands
// taken out, and no separator is left at either end or twice in a row where one went. The menu's
// context-help id is its resource id. 0 when nothing was chosen or the menu has no popup.
UINT TrackContextMenu(CWnd* owner, UINT menuId, int x, int y, const UINT* removeIds);
