/*
 * Watches for stuck threads by sampling. The observer marks a thread's queue as its waits begin
 * and end, and Scan reads those marks, compares their age with the threshold and hands what is too
 * old to the sink. WatchWaits has to run first, since it is what connects the waits to the queues.
 * In debug builds it also starts a detached thread that owns its Watchdog and scans in a loop, so
 * the record of reported waits stays with that one thread.
 */
#include "platform/ui/messages/Watchdog.h"

#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/messages/ThreadQueue.h"
#include "platform/win/sync/Waitable.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <system_error>
#include <thread>

namespace {

// Tells the waiting thread's queue, if it has one, that a wait begins or ends.
class QueueWaitObserver final : public Waitable::WaitObserver {
public:
    void WaitBegins() override { Note(true); }
    void WaitEnds() override { Note(false); }

private:
    static void Note(bool begins)
    {
        if (MessageQueue* const queue = ExistingThreadQueue())
            queue->NoteWait(begins);
    }
};

#ifndef NDEBUG
constexpr DWORD kProcessThreshold = 2000;

void WatchProcess()
{
    // The sink runs on the watching thread, inside Scan, so a slow sink delays the next look at
    // all threads.
    Watchdog watchdog(kProcessThreshold, [](const WatchdogReport& report) {
        std::fprintf(stderr, "%s\n", Watchdog::Describe(report).c_str());
    });
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        watchdog.Scan();
    }
}
#endif

}  // namespace

Watchdog::Watchdog(DWORD thresholdMilliseconds, Sink sink)
    : m_threshold(thresholdMilliseconds)
    , m_sink(std::move(sink))
{
}

void Watchdog::Scan()
{
    const DWORD now = MessageClock::Ticks();
    std::map<DWORD, std::uint32_t> blockedNow;
    for (const BlockedThread& blocked : MessageQueue::BlockedThreads()) {
        // Unsigned subtraction holds when the tick count wraps: since 0xFFFFFF00 and now
        // 0x00000900 give 0xA00, which is 2560 ms.
        const DWORD blockedFor = now - blocked.since;
        if (blockedFor <= m_threshold)
            continue;
        // Recorded whether or not it is reported now, so that the next scan still knows the wait.
        // With wait 7 of a thread reported, later scans stay silent while it lasts; wait 8 of the
        // same thread is reported once it too passes the threshold.
        blockedNow.emplace(blocked.threadId, blocked.wait);
        const auto reported = m_reported.find(blocked.threadId);
        if (reported == m_reported.end() || reported->second != blocked.wait)
            m_sink(WatchdogReport{blocked.threadId, blockedFor, blocked.sentWaiting, blocked.firstSent});
    }
    // Replacing the map, not adding to it, drops the threads that are no longer blocked.
    m_reported = std::move(blockedNow);
}

std::string Watchdog::Describe(const WatchdogReport& report)
{
    char text[256];
    std::snprintf(text, sizeof text,
        "Watchdog: thread %" PRIu32 " has been blocked for %" PRIu32
        " ms in a wait that serves no sent messages while %zu sent to it wait (the first: message 0x%04X to "
        "window 0x%08" PRIxPTR ")",
        report.threadId, report.blockedFor, report.sentWaiting, report.firstSent.message,
        reinterpret_cast<std::uintptr_t>(report.firstSent.hwnd));
    return text;
}

void Watchdog::WatchWaits()
{
    // Never destroyed: threads that outlive main still wait.
    static QueueWaitObserver* const observer = new QueueWaitObserver;
    Waitable::Observe(*observer);
#ifndef NDEBUG
    // A debugging aid: a process without room for its thread goes on unwatched.
    try {
        // Detached because the loop never ends and nobody joins it; destroying a joinable
        // std::thread would terminate the process.
        std::thread(WatchProcess).detach();
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "Watchdog: not started: %s\n", error.what());
    }
#endif
}
