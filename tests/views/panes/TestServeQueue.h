#pragma once
// A view's list queue served on the test's thread until its jobs have ended.

#include "foundation/threads/ListThreads.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "platform/win/sync/Event.h"
#include "platform/win/sync/Wait.h"

namespace test {

// Their calls served without the queue's waiting flag, which would stop them.
inline void ServeQueueUntilEmpty(CListThreads& jobs)
{
    const HANDLE never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    for (int i = 0; i < 2000; ++i) {
        {
            const CUtilThreadSafeLock guard(jobs);
            if (jobs.IsEmpty())
                break;
        }
        WaitServingSentMessages(never, 5);
    }
    CloseHandle(never);
}

}  // namespace test
