#pragma once
// Files dropped on windows. A back end hands a drop over with PostDroppedFiles: it goes to the
// deepest window under the point that accepts files (WS_EX_ACCEPTFILES), or to the nearest window
// around it that does, as WM_DROPFILES with the drop: a global block that starts with DROPFILES
// and holds the paths in the program's form (NativePath.h), each ended by a null, the list by one
// more. The window that takes the message frees the drop with DragFinish.

#include "platform/ui/WindowTypes.h"

#include <string>
#include <vector>

struct DROPFILES {
    DWORD pFiles = 0;  // where the paths start, in bytes from the start of the record
    POINT pt{};        // the drop point, in the client coordinates of the window it went to
    BOOL fNC = FALSE;  // the point lies outside the client area
    BOOL fWide = TRUE;
};

// Sets or clears WS_EX_ACCEPTFILES.
void DragAcceptFiles(HWND window, BOOL accept);
// With the index 0xFFFFFFFF, the number of paths. Otherwise the length of that path without a
// buffer, or the characters copied into it: as many as fit before the null it ends with. 0 for an
// index past the last path or a drop that is no live block.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT capacity);
// TRUE when the point lies in the client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
void DragFinish(HDROP drop);

// The longest path a drop takes, in characters.
inline constexpr std::size_t kLongestDroppedPath = 32768;

// The window that a drop at the point on the screen goes to; null when none there accepts files.
// From any thread.
HWND DropTargetAt(POINT screen);
// Native paths (UTF-8) dropped at the point on the screen. A path that is empty, longer than a drop
// takes or holds a null is left out; nothing is posted when no path is left or no window under the
// point accepts files. Returns the window that gets the drop, or null. From any thread.
HWND PostDroppedFiles(POINT screen, const std::vector<std::string>& paths);
