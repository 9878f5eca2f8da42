/*
 * Moves Unicode text between strings and the clipboard through global memory blocks, closing the
 * clipboard after each successful opening.
 */
#include "tests/support/ui/ClipboardText.h"

#include "platform/ui/shell/Clipboard.h"
#include "platform/win/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

HGLOBAL TextBlock(const std::wstring& text)
{
    // Counts the terminating null: "abc" takes four characters.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    return block;
}

void PutClipboardText(const std::wstring& text)
{
    // Returns from the function on failure, which ASSERT_TRUE allows only where the return type is
    // void.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Once this succeeds the system owns the block, so it is not freed here.
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, TextBlock(text)), nullptr);
    CloseClipboard();
}

std::optional<std::wstring> ClipboardText()
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<std::wstring> text;
    if (const HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}
