#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "tests/platform/ui/controls/EditFixture.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

namespace {

EditKey Plain(WPARAM key)
{
    return EditKey{key};
}

EditKey Shifted(WPARAM key)
{
    return EditKey{key, true};
}

EditKey Control(WPARAM key)
{
    return EditKey{key, false, true};
}

EditKey Backspace()
{
    return EditKey{VK_BACK, false, false, L'\b'};
}

std::vector<EditKey> Then(std::vector<EditKey> first, const std::vector<EditKey>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

constexpr DWORD kRightToLeft = WS_EX_RTLREADING | WS_EX_RIGHT;
// Hebrew, digits and Latin: שלום 123 abc
constexpr wchar_t kMixed[] = L"\u05E9\u05DC\u05D5\u05DD 123 abc";

struct KeystrokeCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    const wchar_t* text;
    DWORD selectionStart;
    DWORD selectionEnd;
    std::vector<EditKey> keys;
    const wchar_t* expected;
    DWORD expectedStart;
    DWORD expectedEnd;
    int changes;
};

}  // namespace

TEST(EditKeys, KeystrokesEditTheTextAndTheSelection)
{
    const KeystrokeCase cases[] = {
        {"typing replaces the selection", 0, 0, L"abc", 0, 3, TypedKeys(L"xy"), L"xy", 2, 2, 2},
        {"typing at the caret", 0, 0, L"ad", 1, 1, TypedKeys(L"bc"), L"abcd", 3, 3, 2},
        {"Home", 0, 0, L"hello", 3, 3, {Plain(VK_HOME)}, L"hello", 0, 0, 0},
        {"End", 0, 0, L"hello", 1, 1, {Plain(VK_END)}, L"hello", 5, 5, 0},
        {"Shift+Left extends", 0, 0, L"hello", 3, 3, {Shifted(VK_LEFT), Shifted(VK_LEFT)}, L"hello", 1, 3, 0},
        {"Shift+End from the middle", 0, 0, L"hello", 2, 2, {Shifted(VK_END)}, L"hello", 2, 5, 0},
        {"Left collapses a selection to its start", 0, 0, L"hello", 1, 4, {Plain(VK_LEFT)}, L"hello", 1, 1, 0},
        {"Ctrl+Right to the next word", 0, 0, L"one two three", 0, 0, {Control(VK_RIGHT)}, L"one two three", 4, 4,
            0},
        {"Ctrl+Left to the word before", 0, 0, L"one two three", 13, 13, {Control(VK_LEFT), Control(VK_LEFT)},
            L"one two three", 4, 4, 0},
        {"Ctrl+A", 0, 0, L"hello", 2, 2, {Control('A')}, L"hello", 0, 5, 0},
        {"Backspace at the start", 0, 0, L"abc", 0, 0, {Backspace()}, L"abc", 0, 0, 0},
        {"Backspace at the end", 0, 0, L"abc", 3, 3, {Backspace()}, L"ab", 2, 2, 1},
        {"Delete at the start", 0, 0, L"abc", 0, 0, {Plain(VK_DELETE)}, L"bc", 0, 0, 1},
        {"Delete at the end", 0, 0, L"abc", 3, 3, {Plain(VK_DELETE)}, L"abc", 3, 3, 0},
        {"Ctrl+Z after a cut", 0, 0, L"hello world", 0, 6, {Control('X'), Control('Z')}, L"hello world", 0, 6, 2},
        {"Ctrl+Z undoes a run of typing at once", 0, 0, L"ab", 2, 2, Then(TypedKeys(L"cd"), {Control('Z')}), L"ab", 2,
            2, 3},
        {"a number edit refuses letters", ES_NUMBER, 0, L"12", 2, 2, TypedKeys(L"3a4"), L"1234", 4, 4, 2},
        {"a read-only edit refuses typing", ES_READONLY, 0, L"fixed", 5, 5, Then(TypedKeys(L"x"), {Backspace()}),
            L"fixed", 5, 5, 0},
        {"right to left: Home is the logical start", 0, kRightToLeft, kMixed, 5, 5, {Plain(VK_HOME)}, kMixed, 0, 0, 0},
        {"right to left: End is the logical end", 0, kRightToLeft, kMixed, 5, 5, {Plain(VK_END)}, kMixed, 12, 12, 0},
        {"right to left: Left moves on into the Hebrew", 0, kRightToLeft, kMixed, 0, 0,
            {Plain(VK_LEFT), Plain(VK_LEFT)}, kMixed, 2, 2, 0},
        {"right to left: Right at the start stays", 0, kRightToLeft, kMixed, 0, 0, {Plain(VK_RIGHT)}, kMixed, 0, 0, 0},
        {"right to left: Right goes back in the Hebrew", 0, kRightToLeft, kMixed, 3, 3, {Plain(VK_RIGHT)}, kMixed, 2,
            2, 0},
        {"right to left: Left in the Latin moves back", 0, kRightToLeft, kMixed, 11, 11, {Plain(VK_LEFT)}, kMixed, 10,
            10, 0},
        {"right to left: Shift+Home selects to the start", 0, kRightToLeft, kMixed, 3, 3, {Shifted(VK_HOME)}, kMixed,
            0, 3, 0},
        {"right to left: typing", 0, kRightToLeft, kMixed, 4, 4, TypedKeys(L"\u05D0"),
            L"\u05E9\u05DC\u05D5\u05DD\u05D0 123 abc", 5, 5, 1},
    };
    EditHost host;
    for (const auto& c : cases) {
        const HWND edit = host.AddEdit(c.style, c.exStyle, c.text);
        SetFocus(edit);
        SendMessage(edit, EM_SETSEL, c.selectionStart, c.selectionEnd);
        PumpUntilIdle();
        host.ClearNotifications();
        host.Press(c.keys);
        EXPECT_EQ(TextOf(edit), c.expected) << c.name;
        EXPECT_EQ(SelectionOf(edit), std::make_pair(c.expectedStart, c.expectedEnd)) << c.name;
        EXPECT_EQ(host.Count(EN_CHANGE), c.changes) << c.name;
        DestroyWindow(edit);
    }
}

TEST(EditKeys, TheLimitCutsTypingAndTellsTheParent)
{
    EditHost host;
    const HWND edit = host.AddEdit(0, 0, L"");
    SetFocus(edit);
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 3);
    host.ClearNotifications();
    host.Press(TypedKeys(L"abcd"));
    EXPECT_EQ(TextOf(edit), L"abc");
    EXPECT_EQ(host.Count(EN_CHANGE), 3);
    EXPECT_EQ(host.Count(EN_MAXTEXT), 1);
    SendMessage(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_GT(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 30000);
}

TEST(EditKeys, StylesChangedBetweenCellsTakeEffectAtOnce)
{
    EditHost host;
    const HWND edit = host.AddEdit(ES_NUMBER, 0, L"");
    SetFocus(edit);
    host.Press(TypedKeys(L"1x"));
    EXPECT_EQ(TextOf(edit), L"1");

    // The next cell: a read-only text, then a password, without making the edit again.
    SetWindowLongPtr(edit, GWL_STYLE, GetWindowLongPtr(edit, GWL_STYLE) & ~static_cast<LONG_PTR>(ES_NUMBER));
    SendMessage(edit, EM_SETREADONLY, TRUE, 0);
    SetWindowText(edit, L"cell");
    host.Press(TypedKeys(L"x"));
    EXPECT_EQ(TextOf(edit), L"cell");
    EXPECT_NE(GetWindowLongPtr(edit, GWL_STYLE) & ES_READONLY, 0);

    SendMessage(edit, EM_SETREADONLY, FALSE, 0);
    SendMessage(edit, EM_SETPASSWORDCHAR, 0x2022, 0);
    EXPECT_NE(GetWindowLongPtr(edit, GWL_STYLE) & ES_PASSWORD, 0);
    SendMessage(edit, EM_SETSEL, 0, -1);
    host.Press(TypedKeys(L"pw"));
    EXPECT_EQ(TextOf(edit), L"pw") << "a password edit still gives its text to WM_GETTEXT";
    SendMessage(edit, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_EQ(GetWindowLongPtr(edit, GWL_STYLE) & ES_PASSWORD, 0);
}

TEST(EditKeys, SetTextClearsTheSelectionAndTellsOfTheChange)
{
    EditHost host;
    const HWND edit = host.AddEdit(0, 0, L"before");
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, EM_SETMODIFY, TRUE, 0);
    host.ClearNotifications();
    SetWindowText(edit, L"after");
    EXPECT_EQ(TextOf(edit), L"after");
    EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD{0}, DWORD{0}));
    EXPECT_EQ(host.Notifications(), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), FALSE);
    SetFocus(edit);
    host.Press(TypedKeys(L"x"));
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), TRUE);
}

TEST(EditKeys, AMultiLineEditTakesLineBreaksWhole)
{
    EditHost host;
    const HWND edit = host.AddEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN, 0, L"ab",
        RECT{10, 10, 210, 90});
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 1, 1);
    host.Press({EditKey{VK_RETURN, false, false, L'\r'}});
    EXPECT_EQ(TextOf(edit), L"a\r\nb");
    EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD{3}, DWORD{3}));
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 2);
    host.Press({Plain(VK_UP)});
    EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD{0}, DWORD{0})) << "the start of the line above";
    host.Press({Plain(VK_END), Plain(VK_RIGHT)});
    EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD{3}, DWORD{3})) << "over the break at once";
    host.Press({Backspace()});
    EXPECT_EQ(TextOf(edit), L"ab");

    const HWND single = host.AddEdit(0, 0, L"ab", RECT{10, 100, 210, 124}, 101);
    SetFocus(single);
    host.Press({EditKey{VK_RETURN, false, false, L'\r'}, EditKey{VK_TAB, false, false, L'\t'}});
    EXPECT_EQ(TextOf(single), L"ab") << "a single-line edit leaves Enter and Tab to the dialog";
}

TEST(EditKeys, DialogCodesAndWrapping)
{
    EditHost host;
    const struct {
        DWORD style;
        LRESULT code;
    } cases[] = {
        {0, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
        {ES_MULTILINE, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
        {ES_MULTILINE | ES_WANTRETURN, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS},
    };
    for (const auto& c : cases) {
        const HWND edit = host.AddEdit(c.style, 0, L"");
        EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(edit);
    }
    const HWND wrapped = host.AddEdit(ES_MULTILINE, 0, L"many words that cannot stand on one narrow line",
        RECT{10, 10, 70, 200});
    EXPECT_GT(SendMessage(wrapped, EM_GETLINECOUNT, 0, 0), 3);
    const auto lineAtTop = [&] {
        return HIWORD(static_cast<DWORD>(SendMessage(wrapped, EM_CHARFROMPOS, 0, MAKELPARAM(5, 3))));
    };
    EXPECT_EQ(lineAtTop(), 0);
    EXPECT_TRUE(SendMessage(wrapped, EM_LINESCROLL, 0, 2));
    EXPECT_EQ(lineAtTop(), 2);
    SendMessage(wrapped, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(lineAtTop(), 0) << "the wheel scrolls back up";
    const HWND scrolled = host.AddEdit(ES_MULTILINE | ES_AUTOHSCROLL, 0, L"many words that stand on one line",
        RECT{10, 10, 70, 200}, 101);
    EXPECT_EQ(SendMessage(scrolled, EM_GETLINECOUNT, 0, 0), 1) << "scrolling, not wrapping";
}

TEST(EditKeys, TheDialogFocusSelectsTheWholeText)
{
    EditHost host;
    const HWND edit = host.AddEdit(0, 0, L"whole");
    FocusDlgControl(edit);
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD{0}, DWORD{5}));
    EXPECT_EQ(host.Count(EN_SETFOCUS), 1);
    SetFocus(host.Window());
    EXPECT_EQ(host.Count(EN_KILLFOCUS), 1);
}

TEST(EditKeys, ANarrowEditScrollsOnlyWithAutoHScroll)
{
    EditHost host;
    const std::wstring typed(30, L'w');
    const HWND fixed = host.AddEdit(0, 0, L"", RECT{10, 10, 60, 34});
    SetFocus(fixed);
    host.Press(TypedKeys(typed));
    const std::wstring kept = TextOf(fixed);
    EXPECT_GT(kept.size(), 0u);
    EXPECT_LT(kept.size(), typed.size()) << "what does not fit is refused";
    EXPECT_EQ(host.Count(EN_MAXTEXT), static_cast<int>(typed.size() - kept.size()));

    const HWND scrolling = host.AddEdit(ES_AUTOHSCROLL, 0, L"", RECT{10, 40, 60, 64}, 101);
    SetFocus(scrolling);
    host.Press(TypedKeys(typed));
    EXPECT_EQ(TextOf(scrolling), typed);
    const auto end = static_cast<DWORD>(SendMessage(scrolling, EM_POSFROMCHAR, typed.size(), 0));
    EXPECT_LT(static_cast<SHORT>(LOWORD(end)), 50) << "scrolled to the caret";
    const auto start = static_cast<DWORD>(SendMessage(scrolling, EM_POSFROMCHAR, 0, 0));
    EXPECT_LT(static_cast<SHORT>(LOWORD(start)), 0) << "the start scrolled out";
}

TEST(EditKeys, KeysSentByTheFramesCommandsEditAsTyped)
{
    EditHost host;
    const HWND edit = host.AddEdit(0, 0, L"12");
    SendMessage(edit, EM_SETSEL, 2, 2);
    for (const wchar_t character : {L'*', L'+', L'-', L'/'})
        SendMessage(edit, WM_CHAR, character, 1);
    EXPECT_EQ(TextOf(edit), L"12*+-/");
    SendMessage(edit, WM_CHAR, L'\b', 1);
    SendMessage(edit, EM_SETSEL, 0, 0);
    SendMessage(edit, WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(TextOf(edit), L"2*+-");
    EXPECT_EQ(host.Count(EN_CHANGE), 6);
}

TEST(EditKeys, WrappedLinesKeepTheirBlanks)
{
    EditHost host;
    const HWND edit = host.AddEdit(ES_MULTILINE, 0, L"  ab cdef ghij klmn opqr", RECT{10, 10, 70, 200});
    ASSERT_GT(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 1);
    LONG before = -1;
    for (std::size_t position = 0; position <= 4; ++position) {
        const auto at = static_cast<DWORD>(SendMessage(edit, EM_POSFROMCHAR, position, 0));
        EXPECT_GT(static_cast<SHORT>(LOWORD(at)), before) << position;
        EXPECT_EQ(HIWORD(at), 1) << "on the first line, below the top margin";
        before = static_cast<SHORT>(LOWORD(at));
    }
}
