#include "platform/ui/controls/UpDownBuddy.h"

#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"

namespace {

// The buddy's properties: the up-down that it steps, and the procedure it had before the hook.
constexpr wchar_t kBuddyUpDown[] = L"UpDownOfBuddy";
constexpr wchar_t kBuddyProcedure[] = L"UpDownBuddyProcedure";

WNDPROC ProcedureBefore(HWND buddy)
{
    return reinterpret_cast<WNDPROC>(GetProp(buddy, kBuddyProcedure));
}

LRESULT BuddyProcedure(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam);

// The procedure before goes back in place when the hook is still the buddy's own.
void TakeHookOff(HWND buddy)
{
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtr(buddy, GWLP_WNDPROC)) != &BuddyProcedure)
        return;
    SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ProcedureBefore(buddy)));
    RemoveProp(buddy, kBuddyProcedure);
}

LRESULT BuddyProcedure(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC before = ProcedureBefore(buddy);
    const auto upDown = static_cast<HWND>(GetProp(buddy, kBuddyUpDown));
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && upDown) {
        SendMessage(upDown, WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemoveProp(buddy, kBuddyUpDown);
        TakeHookOff(buddy);
        // Under a procedure put on after the hook, the buddy's end is the hook's end too.
        RemoveProp(buddy, kBuddyProcedure);
    }
    return CallWindowProc(before, buddy, message, wParam, lParam);
}

}  // namespace

void HookBuddy(HWND buddy, HWND upDown)
{
    if (!ProcedureBefore(buddy)) {
        const auto before = reinterpret_cast<WNDPROC>(GetWindowLongPtr(buddy, GWLP_WNDPROC));
        if (!before)
            return;
        SetProp(buddy, kBuddyProcedure, reinterpret_cast<HANDLE>(before));
        SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProcedure));
    }
    SetProp(buddy, kBuddyUpDown, upDown);
}

void UnhookBuddy(HWND buddy, HWND upDown)
{
    if (static_cast<HWND>(GetProp(buddy, kBuddyUpDown)) != upDown)
        return;
    RemoveProp(buddy, kBuddyUpDown);
    TakeHookOff(buddy);
}
