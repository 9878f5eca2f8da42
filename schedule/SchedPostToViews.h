#pragma once
// Tells each view window of a recalculation's results: every message carries a reference of its own
// to the record, which its receiver releases; a message that does not go out gives it back.

#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/ui/PostMessage.h"

#include <memory>
#include <vector>

template <class Record>
void PostToViews(const std::vector<HWND>& views, WPARAM operation, Record& record)
{
    for (HWND view : views) {
        record.AddRef();
        auto message = std::make_unique<CUtilWorkingThreadMessageData>(true, 0);
        message->m_slots[0] = &record;
        if (PostMessage(view, WM_APP_THREAD_CALL, operation, reinterpret_cast<LPARAM>(message.get())))
            message.release();  // the receiver's now
        else
            record.Release();
    }
}
