#pragma once
// The clipboard's Unicode text as the program's copy and paste use it.

#include "platform/win/BaseTypes.h"

#include <optional>
#include <string>

// A movable block holding the text and its null.
HGLOBAL TextBlock(const std::wstring& text);
// Empties the clipboard and puts the text on it.
void PutClipboardText(const std::wstring& text);
// The clipboard's text; nothing when it holds none or will not open.
std::optional<std::wstring> ClipboardText();
