#include "platform/ui/messages/MessagePump.h"

#include "platform/ui/messages/Hooks.h"
#include "platform/ui/input/InputRetrieval.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/ThreadQueue.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/sync/Wait.h"

#include <optional>
#include <span>

namespace {

constexpr DWORD kKnownKinds = QS_ALLINPUT | QS_ALLPOSTMESSAGE;

// Of the last message that the thread took.
struct LastMessage {
    POINT pt;
    DWORD time = 0;
};
thread_local LastMessage t_lastMessage;

void NoteTaken(const MSG& message)
{
    t_lastMessage = LastMessage{message.pt, message.time};
}

// A filter window must be one of the calling thread's windows.
bool IsFilterWindow(HWND window)
{
    if (!window || WindowTable::BelongsToCallingThread(window))
        return true;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

// A timer of the layer's own runs where it is found, taken off the queue even by a look.
void RunSystemTimer(MessageQueue& queue, const MSG& timer, bool removed)
{
    if (!removed)
        queue.Retrieve(MessageFilter{timer.hwnd, WM_SYSTIMER, WM_SYSTIMER}, true);
    const auto procedure = reinterpret_cast<TIMERPROC>(timer.lParam);
    if (procedure && queue.TimerProcedure(timer.hwnd, timer.wParam, WM_SYSTIMER) == procedure)
        procedure(timer.hwnd, WM_SYSTIMER, timer.wParam, timer.time);
}

// The message that the retrieval gives, past the input's making and the WH_GETMESSAGE hooks;
// nothing when the input was dropped or the message was the layer's own.
std::optional<MSG> Deliverable(MessageQueue& queue, const RetrievedMessage& taken, bool remove)
{
    if (taken.message.message == WM_SYSTIMER) {
        RunSystemTimer(queue, taken.message, remove);
        return std::nullopt;
    }
    std::optional<MSG> message = taken.input ? RetrieveInput(taken.message, remove) : taken.message;
    if (message)
        CallHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&*message));
    return message;
}

}  // namespace

BOOL GetMessage(LPMSG message, HWND window, UINT first, UINT last)
{
    if (!message) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (!IsFilterWindow(window))
        return -1;
    const std::shared_ptr<MessageQueue>& queue = CurrentThreadQueue();
    const MessageFilter filter{window, first, last};
    for (;;) {
        ServeSentMessages(*queue);
        if (const auto taken = queue->Retrieve(filter, true)) {
            const auto delivered = Deliverable(*queue, *taken, true);
            if (!delivered)
                continue;
            *message = *delivered;
            NoteTaken(*delivered);
            return delivered->message == WM_QUIT ? FALSE : TRUE;
        }
        queue->Wait(WakeCondition{true, nullptr, &filter}, {}, INFINITE);
    }
}

BOOL PeekMessage(LPMSG message, HWND window, UINT first, UINT last, UINT removal)
{
    if (!message) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if ((removal & ~(PM_REMOVE | PM_NOYIELD)) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return FALSE;
    }
    if (!IsFilterWindow(window))
        return FALSE;
    const std::shared_ptr<MessageQueue>& queue = CurrentThreadQueue();
    const bool remove = (removal & PM_REMOVE) != 0;
    for (;;) {
        ServeSentMessages(*queue);
        const auto taken = queue->Retrieve(MessageFilter{window, first, last}, remove);
        if (!taken)
            return FALSE;
        // Input dropped as it was taken leaves the queue; a look drops only mouse input that is
        // another thread's or has nowhere to go.
        if (const auto delivered = Deliverable(*queue, *taken, remove)) {
            *message = *delivered;
            NoteTaken(*delivered);
            return TRUE;
        }
    }
}

DWORD GetMessagePos()
{
    const POINT& at = t_lastMessage.pt;
    return MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
}

LONG GetMessageTime()
{
    return static_cast<LONG>(t_lastMessage.time);
}

BOOL TranslateMessage(const MSG* message)
{
    if (!message)
        return FALSE;
    const UINT kind = message->message;
    const bool down = kind == WM_KEYDOWN || kind == WM_SYSKEYDOWN;
    const WCHAR character = LOWORD(message->lPrivate);
    if (down && character != 0)
        PostMessage(message->hwnd, kind == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, character, message->lParam);
    return down || kind == WM_KEYUP || kind == WM_SYSKEYUP ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* message)
{
    if (!message) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (message->message == WM_TIMER && message->lParam != 0) {
        // Only a live timer's own procedure runs: lParam could name any address.
        const auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
        if (CurrentThreadQueue()->TimerProcedure(message->hwnd, message->wParam, WM_TIMER) == procedure)
            procedure(message->hwnd, WM_TIMER, message->wParam, MessageClock::Ticks());
        return 0;
    }
    if (!message->hwnd || !WindowTable::BelongsToCallingThread(message->hwnd))
        return 0;
    return CallWindowProcedure(message->hwnd, message->message, message->wParam, message->lParam);
}

DWORD GetQueueStatus(UINT flags)
{
    if ((flags & ~kKnownKinds) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    return CurrentThreadQueue()->Status(flags);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask)
{
    if ((count > 0 && !handles) || count >= MAXIMUM_WAIT_OBJECTS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    if (waitAll) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return WAIT_FAILED;
    }
    if ((wakeMask & ~kKnownKinds) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return WAIT_FAILED;
    }
    const auto objects = Waitable::FromHandles(std::span(handles, count), false);
    if (!objects)
        return WAIT_FAILED;
    const std::shared_ptr<MessageQueue>& queue = CurrentThreadQueue();
    ServeSentMessages(*queue);
    const bool servesSent = (wakeMask & QS_SENDMESSAGE) != 0;
    const DWORD woke =
        queue->Wait(WakeCondition{servesSent, nullptr, nullptr, wakeMask & ~QS_SENDMESSAGE}, *objects, milliseconds);
    if (woke == WAIT_OBJECT_0 + count && servesSent)
        ServeSentMessages(*queue);
    return woke;
}
