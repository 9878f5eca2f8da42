#pragma once
// The framework's state of each thread: the popup menu that CMenu::TrackPopupMenu tracks and its
// owner, for the time of the call, so that hooks of the thread can tell the menu's clicks apart.

#include "platform/ui/menus/Menu.h"
#include "platform/ui/WindowTypes.h"

struct AFX_THREAD_STATE {
    HMENU m_hTrackingMenu = nullptr;
    HWND m_hTrackingWindow = nullptr;
};

// The calling thread's.
AFX_THREAD_STATE* AfxGetThreadState();
