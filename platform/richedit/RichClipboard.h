#pragma once
// The formatted text that a rich edit last put on the clipboard, kept inside the process beside the
// clipboard's plain text, so that another rich edit pastes it with its formats while the clipboard
// still holds that text from that window. One for the process, under its lock.

#include "platform/richedit/RichText.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <string>

namespace RichClipboard {

void Keep(HWND owner, std::wstring text, RichFragment formatted);
// The kept text, when the clipboard's text is still the one kept with it.
std::optional<RichFragment> Formatted(const std::wstring& clipboardText);

}  // namespace RichClipboard
