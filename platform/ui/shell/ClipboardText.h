#pragma once
// The clipboard's Unicode text as the text controls take and give it: opened, read or replaced as a
// whole, and closed again by the window.

#include "platform/ui/WindowTypes.h"

#include <optional>
#include <string>
#include <string_view>

// None when the clipboard cannot be opened or holds no text.
std::optional<std::wstring> ClipboardText(HWND window);
// The window empties the clipboard and becomes its owner; false when it could not.
bool PutTextOnClipboard(HWND window, std::wstring_view text);
