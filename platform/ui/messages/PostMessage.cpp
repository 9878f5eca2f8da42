#include "platform/ui/messages/PostMessage.h"

#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/messages/ThreadQueue.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/win/ErrorCodes.h"

namespace {

MSG Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG posted;
    posted.hwnd = window;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    return posted;
}

}  // namespace

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!window) {
        CurrentThreadQueue()->Post(Message(nullptr, message, wParam, lParam));
        return TRUE;
    }
    const auto queue = WindowTable::QueueOf(window);
    if (!queue)
        return FALSE;
    if (!queue->Post(Message(window, message, wParam, lParam))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto queue = MessageQueue::OfThread(threadId);
    if (!queue || !queue->Post(Message(nullptr, message, wParam, lParam))) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    CurrentThreadQueue()->PostQuit(exitCode);
}
