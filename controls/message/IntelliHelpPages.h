#pragma once
// The help pages that a separate help viewer keeps in HKEY_CLASSES_ROOT\IntelliHelp (pages 0 to 9 of
// message markup, the numbers of the first, last and current page, and its window's handle), and the
// start-up help setting of the profile, with the main frame's handlers of both: the frame's message
// map calls them.
//
// The viewer's window is only ever a live top-level window of the viewer's own class, which no part
// of this program registers: a stale or planted handle in the store names no window to close.

#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

class CCmdUI;

inline constexpr UINT ID_HELP_VIEWER_CLOSE = 3916;
inline constexpr UINT ID_STARTUP_HELP_TOGGLE = 3917;
inline constexpr wchar_t kHelpViewerClassName[] = L"IntelliHelpViewer";

// Empty when the key or the value is missing, or the value does not fit the reading buffer.
CString ReadHelpValue(LPCWSTR name);
// The key is made when missing; a refused write is ignored.
void WriteHelpValue(LPCWSTR name, const CString& text);

// 0 when absent.
int GetCurrentHelpPage();
void SetFirstHelpPage(int page);
void SetLastHelpPage(int page);
void SetCurrentHelpPage(int page);
CString ReadHelpPage(int page);
// Null unless the stored handle names a live top-level window of the viewer's class.
HWND GetHelpViewerWindow();

// The main frame's handlers: the footer box of a message it hosts, the close command, the start-up
// help toggle with its menu state, and the viewer's window closed as the frame goes.
LRESULT OnHelpCheckChanged(WPARAM state, LPARAM);
void OnCloseHelpViewer();
void OnToggleStartupHelp();
void OnUpdateToggleStartupHelp(CCmdUI* command);
void CloseHelpViewerWindow();
