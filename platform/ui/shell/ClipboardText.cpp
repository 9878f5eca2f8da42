/*
 * Wraps a whole clipboard visit in one call for each direction: reading copies the text out
 * between opening and closing, and writing prepares a block first and then replaces the contents
 * with it.
 */
#include "platform/ui/shell/ClipboardText.h"

#include "platform/ui/shell/Clipboard.h"
#include "platform/win/GlobalMemory.h"

#include <algorithm>

std::optional<std::wstring> ClipboardText(HWND window)
{
    if (!OpenClipboard(window))
        return std::nullopt;
    std::optional<std::wstring> text;
    if (const HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        const SIZE_T capacity = GlobalSize(block) / sizeof(wchar_t);
        if (const auto* const characters = static_cast<const wchar_t*>(GlobalLock(block))) {
            // Copied before closing, because the block remains the clipboard's and can be freed
            // once other text replaces it.
            text.emplace(characters, std::find(characters, characters + capacity, L'\0'));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}

bool PutTextOnClipboard(HWND window, std::wstring_view text)
{
    // The block is filled before the clipboard is opened, so a failed allocation leaves the old
    // contents alone.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block)
        return false;
    auto* const characters = static_cast<wchar_t*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), characters);
    characters[text.size()] = L'\0';
    GlobalUnlock(block);
    if (!OpenClipboard(window)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    // A refused block was not taken over and is still this function's to free.
    if (!put)
        GlobalFree(block);
    CloseClipboard();
    return put;
}
