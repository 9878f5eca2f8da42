#include "sharing/client/SharingReceiver.h"

#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/processes/Thread.h"

#include <mutex>

namespace {

constexpr wchar_t kReceiverClass[] = L"VantorSharingReceiver";
// lParam the work, which the sender keeps until the answer.
constexpr UINT kRunWork = WM_APP + 1;

LRESULT ReceiverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRunWork)
        return DefWindowProc(window, message, wParam, lParam);
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return TRUE;
}

}  // namespace

CSharingReceiver::CSharingReceiver()
    : m_threadId(GetCurrentThreadId())
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASS description;
        description.lpfnWndProc = &ReceiverProcedure;
        description.lpszClassName = kReceiverClass;
        RegisterClass(&description);
    });
    m_window = CreateWindowEx(0, kReceiverClass, L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

CSharingReceiver::~CSharingReceiver()
{
    Close();
}

bool CSharingReceiver::Run(const std::function<void()>& work) const
{
    const HWND window = m_window;
    const std::function<void()> counted = [this, &work] {
        ++m_runningWork;
        work();
        --m_runningWork;
    };
    return window != nullptr && SendMessage(window, kRunWork, 0, reinterpret_cast<LPARAM>(&counted)) == TRUE;
}

bool CSharingReceiver::IsRunningWork() const
{
    return GetCurrentThreadId() == m_threadId && m_runningWork > 0;
}

void CSharingReceiver::Close()
{
    const HWND window = m_window.exchange(nullptr);
    if (window == nullptr)
        return;
    if (GetCurrentThreadId() == m_threadId)
        DestroyWindow(window);
    else
        PostMessage(window, WM_CLOSE, 0, 0);
}
