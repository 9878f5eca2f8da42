// The two hooks of a main frame's thread: the wheel goes to the window under the cursor in whole
// notches, the click that closes a popup menu reaches no other window, Alt reaches the view, and Alt
// pressed and released alone or F10 open the caption strip's first menu.

#include "app/VantorMainFrame.h"

#include "app/VantorUIThread.h"
#include "document/VantorAppThread.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/mfc/views/RichEditView.h"
#include "platform/mfc/runtime/ThreadState.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"

#include <unordered_map>
#include <utility>

namespace {

constexpr int kWheelNotch = 120;
// A watched press ends with the first move this much later with the button up.
constexpr DWORD kPressWatchTime = 200;

// What the message hook keeps between messages. A window and a press belong to one thread, and so
// does its state: it goes with the thread.
struct HookThreadState {
    std::unordered_map<HWND, short> wheelRemainders;
    bool watchingPress = false;
    HMENU trackingMenu = nullptr;
    HWND trackingWindow = nullptr;
    DWORD pressTime = 0;
    // Alt went down with no menu open and no other key has come since.
    bool altAlone = false;
};

HookThreadState& HookState()
{
    thread_local HookThreadState state;
    return state;
}

CVantorMainFrame* HookFrame()
{
    return dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
}

void RetargetWheel(MSG& message)
{
    POINT cursor{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    HWND target = GetCapture();
    if (target == nullptr)
        target = WindowFromPoint(cursor);
    if (target == nullptr)
        return;
    if (GetWindowThreadProcessId(target, nullptr) == GetCurrentThreadId())
        message.hwnd = target;
    const auto delta = static_cast<short>(HIWORD(message.wParam));
    if (delta == 0)
        return;
    short& remainder = HookState().wheelRemainders[target];
    const int sum = remainder + delta;
    remainder = static_cast<short>(sum % kWheelNotch);
    const int whole = sum / kWheelNotch * kWheelNotch;
    message.wParam = MAKEWPARAM(LOWORD(message.wParam), static_cast<WORD>(static_cast<short>(whole)));
}

void WatchMenuPress(MSG& message)
{
    HookThreadState& state = HookState();
    switch (message.message) {
    case WM_LBUTTONDOWN:
        if (state.watchingPress) {
            if (message.hwnd != state.trackingWindow)
                message.hwnd = nullptr;
            return;
        }
        state.trackingMenu = AfxGetThreadState()->m_hTrackingMenu;
        state.trackingWindow = AfxGetThreadState()->m_hTrackingWindow;
        state.pressTime = message.time;
        state.watchingPress = state.trackingMenu != nullptr;
        return;
    case WM_LBUTTONUP:
        if (state.watchingPress && message.hwnd != state.trackingWindow)
            message.message = WM_MOUSEMOVE;
        state.watchingPress = false;
        return;
    case WM_MOUSEMOVE:
        if (state.watchingPress && message.time - state.pressTime > kPressWatchTime &&
            (GetKeyState(VK_LBUTTON) & 0x8000) == 0)
            state.watchingPress = false;
        if (state.watchingPress && message.hwnd != state.trackingWindow)
            message.hwnd = nullptr;
        return;
    default:
        return;
    }
}

bool IsAltKey(WPARAM key)
{
    return key == VK_MENU || key == VK_LMENU || key == VK_RMENU;
}

bool IsKeyUp(LPARAM flags)
{
    return (static_cast<DWORD>(flags) & 0x80000000u) != 0;
}

// Whether the key opens the first menu: F10 without Shift as it goes down, Alt as it comes up
// without another key pressed meanwhile. Alt that closes an open menu opens none.
bool OpensFirstMenu(WPARAM key, LPARAM flags)
{
    HookThreadState& state = HookState();
    const bool up = IsKeyUp(flags);
    if (!IsAltKey(key)) {
        if (!up)
            state.altAlone = false;
        return key == VK_F10 && !up && GetKeyState(VK_SHIFT) >= 0 && AfxGetThreadState()->m_hTrackingMenu == nullptr;
    }
    if (!up) {
        // A held key repeats its press.
        if ((static_cast<DWORD>(flags) & 0x40000000u) == 0)
            state.altAlone = AfxGetThreadState()->m_hTrackingMenu == nullptr;
        return false;
    }
    return std::exchange(state.altAlone, false);
}

// Alt stays with an edit that has the focus.
bool FocusIsEdit()
{
    const CWnd* const focus = CWnd::FromHandlePermanent(GetFocus());
    return dynamic_cast<const CEdit*>(focus) != nullptr || dynamic_cast<const CRichEditView*>(focus) != nullptr;
}

}  // namespace

LRESULT CVantorMainFrame::MouseWheelHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CVantorMainFrame* const frame = HookFrame();
    if (frame == nullptr)
        return 0;
    // A look at a message that leaves it queued changes nothing: it is seen again as it is taken.
    if (code == HC_ACTION && (wParam & PM_REMOVE) != 0) {
        MSG& message = *reinterpret_cast<MSG*>(lParam);
        if (message.message == WM_MOUSEWHEEL)
            RetargetWheel(message);
        else
            WatchMenuPress(message);
    }
    return CallNextHookEx(frame->m_hMessageHook, code, wParam, lParam);
}

LRESULT CVantorMainFrame::AltKeyHookProc(int code, WPARAM key, LPARAM flags)
{
    CVantorMainFrame* const frame = HookFrame();
    if (frame == nullptr)
        return 0;
    // Every key is noted, so that a key between Alt's press and release counts wherever it went.
    const bool opensMenu = code >= 0 && OpensFirstMenu(key, flags);
    if (code >= 0 && !FocusIsEdit() && frame->m_pModalDialogHead == nullptr) {
        if (IsAltKey(key)) {
            if (const HWND view = frame->m_thread.GetViewWnd())
                ::SendMessage(view, WM_KEYDOWN, key, flags);
        }
        // Posted: the menu's loop must not run inside the look at the key.
        if (opensMenu)
            frame->PostMessage(WM_COMMAND, ID_MENU_FILE);
    }
    return CallNextHookEx(frame->m_hKeyboardHook, code, key, flags);
}

void CVantorMainFrame::InstallHooks()
{
    m_hMessageHook = SetWindowsHookExW(WH_GETMESSAGE, &MouseWheelHookProc, nullptr, GetCurrentThreadId());
    m_hKeyboardHook = SetWindowsHookExW(WH_KEYBOARD, &AltKeyHookProc, nullptr, GetCurrentThreadId());
}
