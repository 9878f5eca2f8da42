/*
 * Drives the clipboard both by its Win32 calls and through edit controls that copy, cut and paste.
 * Its content is shared by the whole process, so a test that checks what was kept first puts in a
 * text of its own. A successful OpenClipboard has to be followed by CloseClipboard, or the next
 * opener is refused, even on the same thread. Data that the clipboard accepts belongs to it from
 * then on, while a refused block stays with the caller.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/shell/Clipboard.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/GlobalMemory.h"
#include "tests/platform/ui/controls/EditFixture.h"
#include "tests/support/ui/ClipboardText.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

TEST(Clipboard, TextGoesInAndComesOutWithItsLineBreaks)
{
    PutClipboardText(L"two\r\nlines \u00FC");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(ClipboardText(), L"two\r\nlines \u00FC");
}

TEST(Clipboard, OnlyOneOpenerAtATime)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    bool otherOpened = true;
    DWORD otherError = 0;
    // The error is read inside the thread because the last error is kept per thread. The join
    // comes before the clipboard is closed, so the attempt surely meets an open one.
    std::thread([&] {
        otherOpened = OpenClipboard(nullptr) != FALSE;
        otherError = GetLastError();
    }).join();
    EXPECT_FALSE(otherOpened);
    EXPECT_EQ(otherError, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(OpenClipboard(nullptr)) << "not even the opener's thread opens it twice";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_FALSE(EmptyClipboard()) << "closed";
}

// EmptyClipboard is never called here, so the text put in first must survive all three refusals.
TEST(Clipboard, BadDataIsRefusedAndTheTextKept)
{
    PutClipboardText(L"kept");
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle is freed on purpose before it is offered, so that it no longer names a block.
    const HGLOBAL freed = TextBlock(L"gone");
    GlobalFree(freed);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, freed), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // A refused block still belongs to the test, which is why it can be offered twice and then
    // freed here.
    const HGLOBAL other = TextBlock(L"other");
    EXPECT_EQ(SetClipboardData(1, other), nullptr) << "a format of text in a code page";
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, other), nullptr) << "a block is no bitmap";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    GlobalFree(other);
    CloseClipboard();
    EXPECT_EQ(ClipboardText(), L"kept");
}

TEST(Clipboard, EmptyingMakesTheOpenerTheOwner)
{
    EditHost host;
    ASSERT_TRUE(OpenClipboard(host.Window()));
    // Opening alone doesn't change the owner: emptying makes the window given to OpenClipboard the
    // owner, and it stays so after the closing.
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), host.Window());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(ClipboardText(), std::nullopt);
}

TEST(Clipboard, CopyFromOneEditPastesIntoAnother)
{
    EditHost host;
    const HWND from = host.AddEdit(0, 0, L"copy me please", RECT{10, 10, 210, 34}, 100);
    const HWND to = host.AddEdit(0, 0, L"[]", RECT{10, 40, 210, 64}, 101);
    // The end of a selection is exclusive: in "copy me please" characters 5 and 6 are "me", so 5
    // to 7 copies just that.
    SendMessage(from, EM_SETSEL, 5, 7);
    SendMessage(from, WM_COPY, 0, 0);
    // Start and end are equal, so nothing is selected and the paste goes in between the brackets.
    SendMessage(to, EM_SETSEL, 1, 1);
    SendMessage(to, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(to), L"[me]");
    EXPECT_EQ(ClipboardText(), L"me");
}

TEST(Clipboard, APasswordEditGivesNothingToTheClipboard)
{
    PutClipboardText(L"as it was");
    EditHost host;
    const HWND password = host.AddEdit(ES_PASSWORD, 0, L"secret");
    // From 0 to -1 selects the whole text, so the copy and the cut can't fail merely for want of a
    // selection.
    SendMessage(password, EM_SETSEL, 0, -1);
    SendMessage(password, WM_COPY, 0, 0);
    SendMessage(password, WM_CUT, 0, 0);
    EXPECT_EQ(ClipboardText(), L"as it was");
    EXPECT_EQ(TextOf(password), L"secret");
}

TEST(Clipboard, PastingTakesWhatTheEditCanHold)
{
    const struct {
        const char* name;
        DWORD style;
        const wchar_t* clipboard;
        // 0 leaves the edit's own limit as it is. With 4, pasting "abcdef" keeps "abcd"; a number
        // edit, by contrast, drops "20a4" whole and doesn't keep its digits.
        std::size_t limit;
        const wchar_t* expected;
    } cases[] = {
        {"the hidden receiver reads two lines as one", ES_AUTOHSCROLL, L"line one\r\nline two", 0,
            L"line oneline two"},
        {"a multi-line edit keeps both lines", ES_MULTILINE | ES_AUTOVSCROLL, L"line one\r\nline two", 0,
            L"line one\r\nline two"},
        {"a text longer than the limit inserts what fits", 0, L"abcdef", 4, L"abcd"},
        {"a number edit takes digits", ES_NUMBER, L"2024", 0, L"2024"},
        {"a number edit refuses other text whole", ES_NUMBER, L"20a4", 0, L""},
        {"a read-only edit takes nothing", ES_READONLY, L"text", 0, L""},
    };
    EditHost host;
    for (const auto& c : cases) {
        PutClipboardText(c.clipboard);
        const HWND edit = host.AddEdit(c.style, 0, L"", RECT{10, 10, 210, 60});
        if (c.limit)
            SendMessage(edit, EM_LIMITTEXT, c.limit, 0);
        SendMessage(edit, WM_PASTE, 0, 0);
        EXPECT_EQ(TextOf(edit), c.expected) << c.name;
        DestroyWindow(edit);
    }
}

TEST(Clipboard, CutThenUndoAndClear)
{
    EditHost host;
    const HWND edit = host.AddEdit(0, 0, L"keep this");
    // Characters 4 to 9 of "keep this" are " this" with its space, so the cut leaves "keep".
    SendMessage(edit, EM_SETSEL, 4, 9);
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(TextOf(edit), L"keep");
    EXPECT_EQ(ClipboardText(), L" this");
    EXPECT_TRUE(SendMessage(edit, WM_UNDO, 0, 0));
    EXPECT_EQ(TextOf(edit), L"keep this");
    // Characters 0 to 5 are "keep " with its space. WM_CLEAR removes them as WM_CUT would but puts
    // nothing on the clipboard, and it can be undone in the same way.
    SendMessage(edit, EM_SETSEL, 0, 5);
    SendMessage(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(TextOf(edit), L"this");
    EXPECT_TRUE(SendMessage(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(TextOf(edit), L"keep this");
}

TEST(Clipboard, ABitmapStaysInsideTheProcessUntilEmptied)
{
    const HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Once accepted, the bitmap belongs to the clipboard. The test must not delete it; the second
    // EmptyClipboard does, and the handle table then no longer finds it.
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_BITMAP), bitmap);
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_FALSE(GdiHandleTable::Find<Bitmap>(bitmap)) << "the clipboard deleted it";
}

TEST(Clipboard, AHiddenReceiverEmptiedAndPastedInto)
{
    // The first break is a backslash and the letter n, two plain characters that must arrive
    // unchanged. Only the real CR LF is dropped by the single-line edit.
    PutClipboardText(L"first\\nline\r\nsecond");
    EditHost host;
    // Created without WS_VISIBLE and only 10 wide; ES_AUTOHSCROLL keeps the width from limiting
    // the text.
    const HWND receiver = CreateWindowEx(0, kEditClassName, L"old", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 10, 10,
        host.Window(), reinterpret_cast<HMENU>(UINT_PTR{38123}), nullptr, nullptr);
    ASSERT_NE(receiver, nullptr);
    SetWindowText(receiver, L"");
    SendMessage(receiver, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(receiver), L"first\\nlinesecond") << "the whole text, however narrow and hidden";
    DestroyWindow(receiver);
}
