/*
 * Builds a message box as a dialog template in memory, runs it modally and returns the id that
 * ended it. MessageBoxW checks the type and settles the buttons, default and sign in a BoxState,
 * BoxTemplate measures the text and lays out the items from that state, and BoxProcedure reads the
 * same state through the dialog's user data to answer commands. The state lives on the caller's
 * stack, which holds because the dialog ends before MessageBoxW returns.
 */
#include "platform/ui/dialogs/MessageBox.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/images/Icon.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/dialogs/LayerDialogTemplate.h"
#include "platform/ui/dialogs/LayerTexts.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace {

// In dialog units.
constexpr int kBoxMargin = 7;
constexpr int kBoxButtonWidth = 50;
constexpr int kBoxButtonHeight = 14;
constexpr int kBoxButtonGap = 4;

// Shared by layout and dialog procedure. The buttons are in the order shown from left to right,
// which is also the order that MB_DEFBUTTON1 to 3 count in.
struct BoxState {
    std::vector<int> buttons;
    int defaultId = IDOK;
    HICON sign = nullptr;
};

// An empty list marks a value that is no button set, which MessageBoxW turns into
// ERROR_INVALID_PARAMETER.
std::vector<int> ButtonsOfSet(UINT set)
{
    switch (set) {
    case MB_OK: return {IDOK};
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {};
    }
}

LayerText TextOfButton(int id)
{
    switch (id) {
    case IDOK: return LayerText::Ok;
    case IDCANCEL: return LayerText::Cancel;
    case IDABORT: return LayerText::Abort;
    case IDRETRY: return LayerText::Retry;
    case IDIGNORE: return LayerText::Ignore;
    case IDYES: return LayerText::Yes;
    default: return LayerText::No;
    }
}

// Null for no sign; the sign of a value that is none is reported through valid.
LPCWSTR SignOfType(UINT type, bool& valid)
{
    valid = true;
    switch (type & MB_ICONMASK) {
    case 0: return nullptr;
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: valid = false; return nullptr;
    }
}

// Rounds up, so that the units never cover fewer pixels than asked. With a base of 6 pixels to 4
// units, 100 pixels give (400 + 5) / 6 = 67 units, where rounding down to 66 would cover only 99
// pixels.
int PixelsToUnits(int pixels, int base, int perBase)
{
    return (pixels * perBase + base - 1) / base;
}

// The text's size in the box's font when it wraps at the width, in pixels.
SIZE WrappedTextSize(LPCWSTR text, HFONT font, int width)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ before = SelectObject(dc, font);
    RECT extent{0, 0, width, 0};
    // DT_CALCRECT draws nothing and only sets the rectangle to the wrapped text's extent.
    // DT_NOPREFIX measures an ampersand as a character, in step with SS_NOPREFIX on the text item.
    DrawTextW(dc, text, -1, &extent, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    // The font goes out of the context before the context is deleted, since the caller still uses
    // it and deletes it itself.
    SelectObject(dc, before);
    DeleteDC(dc);
    return SIZE{extent.right - extent.left, extent.bottom - extent.top};
}

RECT WorkAreaOfOwner(HWND owner)
{
    // Without an owner, or when its rectangle cannot be read, the primary monitor's work area
    // counts.
    RECT window;
    return owner && GetWindowRect(owner, &window) ? NearestWorkArea(window) : PrimaryMonitor().work;
}

// The sign at the top left, the text beside it and the buttons centred below them.
DialogTemplate BoxTemplate(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, const BoxState& state)
{
    const HFONT font = CreateDialogFont(kLayerDialogFace, kLayerDialogPointSize);
    const SIZE base = DialogBaseUnitsOf(font);
    const RECT work = WorkAreaOfOwner(owner);
    // Measured in the font the dialog will use, so the breaks match. A work area 1920 pixels wide
    // lets the text run to 1440 before it wraps.
    const SIZE textPixels = WrappedTextSize(text, font, (work.right - work.left) * 3 / 4);
    DeleteObject(font);
    // Four horizontal units make one base width and eight vertical units one base height. The
    // spare unit keeps the item a little wider than the measured text, so that its lines do not
    // break again when shown.
    const int textWidth = PixelsToUnits(textPixels.cx, base.cx, 4) + 1;
    const int textHeight = PixelsToUnits(textPixels.cy, base.cy, 8);
    const int iconPixels = GetSystemMetrics(SM_CXICON);
    const int signWidth = state.sign ? PixelsToUnits(iconPixels, base.cx, 4) : 0;
    const int signHeight = state.sign ? PixelsToUnits(iconPixels, base.cy, 8) : 0;
    const int count = static_cast<int>(state.buttons.size());
    // Gaps lie only between buttons: three take 3 * 50 + 2 * 4 = 158 units, so with both margins
    // such a box is at least 172 wide however short its text.
    const int buttonsWidth = count * kBoxButtonWidth + (count - 1) * kBoxButtonGap;
    // A sign 22 units wide moves the text to 7 + 22 + 7 = 36; without a sign it starts at the
    // margin.
    const int textX = kBoxMargin + (state.sign ? signWidth + kBoxMargin : 0);
    const int bodyHeight = std::max(textHeight, signHeight);
    const int buttonsY = kBoxMargin + bodyHeight + kBoxMargin;

    DialogTemplate made = LayerDialogTemplate(owner, caption ? caption : std::wstring(LayerTextOf(LayerText::Error)),
        std::max(textX + textWidth + kBoxMargin, buttonsWidth + 2 * kBoxMargin),
        buttonsY + kBoxButtonHeight + kBoxMargin);
    if (type & MB_TOPMOST)
        made.exStyle |= WS_EX_TOPMOST;
    if (state.sign)
        made.items.push_back({kMessageBoxSignId, kStaticClassName, kBoxMargin, kBoxMargin, signWidth, signHeight,
            WS_VISIBLE | SS_ICON, 0, L""});
    // The body is as high as the taller of text and sign, and a text lower than the sign is
    // centred beside it: 8 units of text in a body of 20 start 6 below the margin.
    made.items.push_back({kMessageBoxTextId, kStaticClassName, textX,
        kBoxMargin + (bodyHeight - textHeight) / 2, textWidth, textHeight, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0,
        text});
    int x = (made.cx - buttonsWidth) / 2;
    for (const int id : state.buttons) {
        const DWORD kind = id == state.defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // Only the first button starts a group, so the arrow keys move among all the buttons as
        // one group.
        const DWORD group = id == state.buttons.front() ? WS_GROUP : 0;
        made.items.push_back({id, kButtonClassName, x, buttonsY, kBoxButtonWidth, kBoxButtonHeight,
            WS_VISIBLE | WS_TABSTOP | group | kind, 0, std::wstring(LayerTextOf(TextOfButton(id)))});
        x += kBoxButtonWidth + kBoxButtonGap;
    }
    return made;
}

// Starts the box on its default button and ends it with the id of a button that the box has.
INT_PTR BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const auto* state = reinterpret_cast<const BoxState*>(lParam);
        // WM_INITDIALOG alone carries the state in lParam, so the pointer is kept for the commands
        // that follow.
        SetWindowLongPtr(box, GWLP_USERDATA, lParam);
        if (state->sign)
            SendDlgItemMessageW(box, kMessageBoxSignId, STM_SETICON, reinterpret_cast<WPARAM>(state->sign), 0);
        SendMessage(box, DM_SETDEFID, state->defaultId, 0);
        SetFocus(GetDlgItem(box, state->defaultId));
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
        // focus to the first tab stop.
        return FALSE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    const auto* state = reinterpret_cast<const BoxState*>(GetWindowLongPtr(box, GWLP_USERDATA));
    const int id = LOWORD(wParam);
    // Esc and closing arrive as IDCANCEL too. They match here when the set has a Cancel button,
    // become IDOK in a box of OK alone, and leave a box such as MB_YESNO open.
    if (std::find(state->buttons.begin(), state->buttons.end(), id) != state->buttons.end())
        EndDialog(box, id);
    else if (id == IDCANCEL && state->buttons == std::vector<int>{IDOK})
        EndDialog(box, IDOK);
    return TRUE;
}

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    BoxState state;
    state.buttons = ButtonsOfSet(type & MB_TYPEMASK);
    bool validSign = false;
    const LPCWSTR signName = SignOfType(type, validSign);
    // Checked before anything is shown or written, so a wrong type fails alike with and without
    // someone to answer.
    if (state.buttons.empty() || !validSign) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The default button's index is in bits 8 to 11: MB_DEFBUTTON2 is 0x100 and gives 1, which is
    // IDNO in MB_YESNO. An index beyond the set, such as MB_DEFBUTTON3 with two buttons, falls
    // back to the first.
    const size_t defaultIndex = (type & MB_DEFMASK) >> 8;
    state.defaultId = state.buttons[defaultIndex < state.buttons.size() ? defaultIndex : 0];
    const LPCWSTR shown = text ? text : L"";
    // Answered before the sign is loaded, so this way out has nothing to free.
    if (!BackEnd::Current().SomeoneAnswers()) {
        std::cerr << WideToUtf8(caption ? caption : LayerTextOf(LayerText::Error)) << ": " << WideToUtf8(shown)
                  << std::endl;
        return state.defaultId;
    }
    // The box's static item uses this handle while it is open, so it is destroyed only after the
    // dialog has returned.
    state.sign = signName ? LoadIconW(nullptr, signName) : nullptr;
    const INT_PTR answer = DialogBoxFromTemplate(BoxTemplate(owner, shown, caption, type, state), owner,
        BoxProcedure, reinterpret_cast<LPARAM>(&state));
    if (state.sign)
        DestroyIcon(state.sign);
    // Every button id is positive, so zero or a negative result means that the box could not be
    // run.
    return answer > 0 ? static_cast<int>(answer) : 0;
}

BOOL MessageBeep(UINT)
{
    return TRUE;
}
