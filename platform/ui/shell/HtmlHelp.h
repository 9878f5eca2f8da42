#pragma once
// Help files. The layer has no help viewer of its own: the file is opened with the desktop's handler
// for its type (ShellExecute.h), as any document.

#include "platform/ui/WindowTypes.h"

inline constexpr UINT HH_DISPLAY_TOPIC = 0x0000;

// HH_DISPLAY_TOPIC opens the file, without a topic after "::" in its name; a file that cannot be
// opened is reported in a message box owned by the owner. Other commands do nothing. Answers null:
// there is no help window.
HWND HtmlHelpW(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data);
