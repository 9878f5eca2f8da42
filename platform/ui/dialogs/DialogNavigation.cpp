#include "platform/ui/dialogs/DialogNavigation.h"

#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

namespace {

bool HasStyle(HWND window, DWORD style)
{
    return (static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)) & style) != 0;
}

// By the control's own styles: a dialog not shown yet still has its tab stops.
bool CanTakeFocus(HWND control)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtr(control, GWL_STYLE));
    return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

// The dialog's control that is the window or holds it.
HWND ControlHolding(HWND dialog, HWND window)
{
    while (window && GetParent(window) != dialog)
        window = GetParent(window);
    return window;
}

// The next control from the index that passes, going round the list once; none when none does.
template <typename Passes>
HWND NextPassing(const std::vector<HWND>& controls, size_t from, bool previous, Passes passes)
{
    const size_t count = controls.size();
    for (size_t step = 1; step <= count; ++step) {
        const size_t at = previous ? (from + count - step) % count : (from + step) % count;
        if (passes(controls[at]))
            return controls[at];
    }
    return nullptr;
}

size_t IndexOf(const std::vector<HWND>& controls, HWND control)
{
    return static_cast<size_t>(std::find(controls.begin(), controls.end(), control) - controls.begin());
}

bool IsTabStop(HWND control)
{
    return HasStyle(control, WS_TABSTOP) && CanTakeFocus(control);
}

// The mnemonic that a text marks with '&', "&&" standing for the '&' itself; 0 when none.
wchar_t MnemonicOf(const std::wstring& text)
{
    for (size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != L'&')
            continue;
        if (text[at + 1] != L'&')
            return text[at + 1];
        ++at;
    }
    return 0;
}

// The id set with DM_SETDEFID, else the template's default push button's, else IDOK.
int DefaultButtonId(HWND dialog)
{
    const LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(static_cast<DWORD>(answer)) == DC_HASDEFID)
        return LOWORD(static_cast<DWORD>(answer));
    for (const HWND control : DialogControls(dialog)) {
        if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            return GetDlgCtrlID(control);
    }
    return IDOK;
}

// The dialog's answer to a key the focused control does not want; false when it is no navigation key.
bool NavigateByKey(HWND dialog, HWND focus, WPARAM key, LRESULT wants)
{
    switch (key) {
    case VK_TAB:
        if (wants & DLGC_WANTTAB)
            return false;
        SendMessage(dialog, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((wants & DLGC_WANTARROWS) || !focus)
            return false;
        const HWND next = GetNextDlgGroupItem(dialog, focus, key == VK_LEFT || key == VK_UP);
        if (next)
            FocusDlgControl(next);
        return true;
    }
    case VK_RETURN:
        SendDialogCommand(dialog, DefaultButtonId(dialog));
        return true;
    case VK_ESCAPE:
        SendDialogCommand(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

// A mnemonic's control takes the focus; a static one passes it to the tab stop after it, and a
// push button is pressed.
bool NavigateByMnemonic(HWND dialog, wchar_t character)
{
    HWND control = FindDlgMnemonic(dialog, character);
    if (!control)
        return false;
    const LRESULT kind = SendMessage(control, WM_GETDLGCODE, 0, 0);
    if (kind & DLGC_STATIC) {
        control = GetNextDlgTabItem(dialog, control, FALSE);
        if (!control)
            return true;
    }
    FocusDlgControl(control);
    if (kind & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        SendDialogCommand(dialog, GetDlgCtrlID(control));
    return true;
}

}  // namespace

void FocusDlgControl(HWND control)
{
    SetFocus(control);
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
}

void SendDialogCommand(HWND dialog, int id, int code)
{
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
        reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

HWND FocusableSelfOrAncestor(HWND container, HWND window)
{
    for (; window && window != container && IsChild(container, window); window = GetParent(window)) {
        if (CanTakeFocus(window))
            return window;
    }
    return nullptr;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    const std::vector<HWND> controls = DialogControls(dialog);
    if (controls.empty())
        return nullptr;
    const HWND from = ControlHolding(dialog, control);
    // From no control the walk starts just outside the list, so that the first step lands on an end.
    const size_t at = from ? IndexOf(controls, from) : (previous ? 0 : controls.size() - 1);
    if (at == controls.size())
        return nullptr;
    return NextPassing(controls, at, previous != FALSE, IsTabStop);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    const std::vector<HWND> controls = DialogControls(dialog);
    const HWND from = ControlHolding(dialog, control);
    const size_t at = IndexOf(controls, from);
    if (at == controls.size())
        return nullptr;
    size_t first = at;
    while (first > 0 && !HasStyle(controls[first], WS_GROUP))
        --first;
    size_t end = at + 1;
    while (end < controls.size() && !HasStyle(controls[end], WS_GROUP))
        ++end;
    const std::vector<HWND> group(controls.begin() + static_cast<std::ptrdiff_t>(first),
        controls.begin() + static_cast<std::ptrdiff_t>(end));
    return NextPassing(group, at - first, previous != FALSE, CanTakeFocus);
}

HWND FindDlgMnemonic(HWND dialog, wchar_t character)
{
    const wchar_t wanted = static_cast<wchar_t>(std::towupper(character));
    for (const HWND control : DialogControls(dialog)) {
        const wchar_t mnemonic = MnemonicOf(WindowTextOf(control));
        if (mnemonic && static_cast<wchar_t>(std::towupper(mnemonic)) == wanted && CanTakeFocus(control))
            return control;
    }
    return nullptr;
}

BOOL IsDialogMessageW(HWND dialog, LPMSG message)
{
    if (!message || (message->hwnd != dialog && !IsChild(dialog, message->hwnd)))
        return FALSE;
    const bool isKey = message->message == WM_KEYDOWN || message->message == WM_CHAR
        || message->message == WM_SYSCHAR;
    if (isKey) {
        const HWND focus = GetFocus();
        const LRESULT wants = focus && IsChild(dialog, focus)
            ? SendMessage(focus, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message))
            : 0;
        if ((wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) == 0) {
            const wchar_t character = static_cast<wchar_t>(message->wParam);
            if (message->message == WM_KEYDOWN && NavigateByKey(dialog, focus, message->wParam, wants))
                return TRUE;
            if (message->message == WM_SYSCHAR && NavigateByMnemonic(dialog, character))
                return TRUE;
            if (message->message == WM_CHAR && (wants & DLGC_WANTCHARS) == 0
                && NavigateByMnemonic(dialog, character))
                return TRUE;
        }
    }
    TranslateMessage(message);
    DispatchMessage(message);
    return TRUE;
}
