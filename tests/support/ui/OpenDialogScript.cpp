/*
 * Runs a test's action on a modal dialog from within the dialog's own message loop. The
 * constructor hooks the thread's message fetching and publishes the script in a thread-local
 * pointer, through which the static hook finds it. The hook waits until the active window is a
 * dialog, then acts once. A script must be destroyed on the thread that made it, and that thread
 * has room for one at a time.
 */
#include "tests/support/ui/OpenDialogScript.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/win/processes/Thread.h"

#include <cwchar>

namespace {

thread_local OpenDialogScript* t_runningScript = nullptr;

bool IsDialog(HWND window)
{
    // Longer class names are cut to 15 characters, which cannot equal the six of "#32770".
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return std::wcscmp(className, L"#32770") == 0;
}

}  // namespace

OpenDialogScript::OpenDialogScript(std::function<void(HWND dialog)> action)
    : m_action(std::move(action))
    , m_hook(SetWindowsHookExW(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId()))
{
    t_runningScript = this;
}

OpenDialogScript::~OpenDialogScript()
{
    UnhookWindowsHookEx(m_hook);
    t_runningScript = nullptr;
}

LRESULT OpenDialogScript::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    OpenDialogScript* const script = t_runningScript;
    const HWND active = GetActiveWindow();
    if (script && !script->m_dialog && active && IsDialog(active)) {
        // Set before the action runs: the action may pump messages and re-enter this hook, which
        // would otherwise start it again.
        script->m_dialog = active;
        script->m_action(active);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

INT_PTR OpenDialogScript::Run(HWND window, std::function<void(HWND dialog)> action, const std::function<INT_PTR()>& modal)
{
    const OpenDialogScript script(std::move(action));
    // Posted once the hook is in place, and before the modal call blocks this thread.
    PostMessage(window, WM_NULL, 0, 0);
    return modal();
}
