#include "platform/ui/messages/ThreadQueue.h"

#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/messages/Watchdog.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/win/processes/Thread.h"

#include <mutex>

namespace {

thread_local MessageQueue* t_queue = nullptr;

// Lives in the thread's storage from the queue's first use to the thread's end.
class ThreadQueue {
public:
    ThreadQueue()
        : m_queue(MessageQueue::Create(GetCurrentThreadId()))
    {
        t_queue = m_queue.get();
    }
    ThreadQueue(const ThreadQueue&) = delete;
    ThreadQueue& operator=(const ThreadQueue&) = delete;
    ~ThreadQueue()
    {
        t_queue = nullptr;
        m_queue->End();
        ReleaseWindowsOfThread(m_queue->ThreadId());
    }

    const std::shared_ptr<MessageQueue>& Queue() const { return m_queue; }

private:
    const std::shared_ptr<MessageQueue> m_queue;
};

}  // namespace

const std::shared_ptr<MessageQueue>& CurrentThreadQueue()
{
    static std::once_flag watching;
    std::call_once(watching, Watchdog::WatchWaits);
    thread_local const ThreadQueue queue;
    return queue.Queue();
}

MessageQueue* ExistingThreadQueue()
{
    return t_queue;
}
