#pragma once
// Tells each view window of an operation. With a record (a recalculation's results) every message
// carries a reference of its own to it, which its receiver releases; a message that does not go out
// gives it back. Without one the operation is the whole message.

#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/ui/messages/PostMessage.h"

#include <memory>
#include <vector>

// Whether the message, carrying the record (or none), went out to the view.
inline bool PostToView(HWND view, WPARAM operation, void* record)
{
    auto message = std::make_unique<CUtilWorkingThreadMessageData>(true, 0);
    message->m_slots[0] = record;
    if (!PostMessage(view, WM_APP_THREAD_CALL, operation, reinterpret_cast<LPARAM>(message.get())))
        return false;
    message.release();  // the receiver's now
    return true;
}

template <class Record>
void PostToViews(const std::vector<HWND>& views, WPARAM operation, Record& record)
{
    for (HWND view : views) {
        record.AddRef();
        if (!PostToView(view, operation, &record))
            record.Release();
    }
}

inline void PostToViews(const std::vector<HWND>& views, WPARAM operation)
{
    for (HWND view : views)
        PostToView(view, operation, nullptr);
}
