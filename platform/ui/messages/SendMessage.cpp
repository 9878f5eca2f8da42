#include "platform/ui/messages/SendMessage.h"

#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/messages/ThreadQueue.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/Thread.h"

#include <chrono>
#include <optional>

namespace {

// The result of the window procedure, or nothing with the last error set.
std::optional<LRESULT> Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool serveWhileWaiting,
    DWORD milliseconds)
{
    const auto target = WindowTable::QueueOf(window);
    if (!target)
        return std::nullopt;
    if (target->ThreadId() == GetCurrentThreadId())
        return CallWindowProcedure(window, message, wParam, lParam);

    const std::shared_ptr<MessageQueue>& own = CurrentThreadQueue();
    MSG sent;
    sent.hwnd = window;
    sent.message = message;
    sent.wParam = wParam;
    sent.lParam = lParam;
    const auto record = std::make_shared<SentMessage>(sent, own);
    if (!target->Send(record)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return std::nullopt;
    }

    const WakeCondition condition{serveWhileWaiting, record.get()};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (const auto reply = MessageQueue::ReplyTo(*record)) {
            if (!reply->served) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return std::nullopt;
            }
            return reply->result;
        }
        DWORD left = INFINITE;
        if (milliseconds != INFINITE) {
            const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            left = remaining.count() > 0 ? static_cast<DWORD>(remaining.count()) : 0;
        }
        if (own->Wait(condition, {}, left) == WAIT_TIMEOUT) {
            SetLastError(ERROR_TIMEOUT);
            return std::nullopt;
        }
        ServeSentMessages(*own);
    }
}

}  // namespace

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Deliver(window, message, wParam, lParam, true, INFINITE).value_or(0);
}

LRESULT SendMessageTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
    DWORD_PTR* result)
{
    if ((flags & ~SMTO_BLOCK) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto served = Deliver(window, message, wParam, lParam, (flags & SMTO_BLOCK) == 0, timeout);
    if (!served)
        return 0;
    if (result)
        *result = static_cast<DWORD_PTR>(*served);
    return 1;
}

void ServeSentMessages(MessageQueue& queue)
{
    const DWORD lastError = GetLastError();
    while (const auto sent = queue.TakeSent()) {
        const MSG& message = sent->message;
        MessageQueue::Answer(*sent, CallWindowProcedure(message.hwnd, message.message, message.wParam, message.lParam));
    }
    SetLastError(lastError);
}
