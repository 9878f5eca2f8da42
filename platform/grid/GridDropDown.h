#pragma once
// The grid kit's drop-down-open indicator: set while a drop-down popup is open, so that a frame
// losing its activation to the popup keeps its caption active. The popups write it only around
// showing and hiding themselves; any thread may read it. Nothing in the kit itself sets it.

void SetGridDropDownOpen(bool open);
bool IsGridDropDownOpen();
