#pragma once
// Catches the deadlock of a thread that blocks in a wait that serves no sent messages (a plain
// wait, a SendMessageTimeout with SMTO_BLOCK, a message wait without QS_SENDMESSAGE) while other
// threads wait for it to serve what they sent: a worker holding a lock sends to a window whose
// thread waits for that lock. In debug builds one watch runs for the process, looks twice a
// second and reports to stderr a thread blocked so for more than 2 seconds.

#include "platform/ui/WindowTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct WatchdogReport {
    DWORD threadId = 0;
    DWORD blockedFor = 0;  // milliseconds on the message clock
    std::size_t sentWaiting = 0;
    MSG firstSent;         // the oldest of the messages waiting
};

class Watchdog {
public:
    using Sink = std::function<void(const WatchdogReport&)>;

    Watchdog(DWORD thresholdMilliseconds, Sink sink);

    // Reports every thread blocked for longer than the threshold with sent messages waiting;
    // each wait once.
    void Scan();

    static std::string Describe(const WatchdogReport& report);

    // Done with the first message queue: the queues hear from then on when their threads begin
    // and end waits; in debug builds the process's watch starts.
    static void WatchWaits();

private:
    const DWORD m_threshold;
    const Sink m_sink;
    std::map<DWORD, std::uint32_t> m_reported;  // thread id to the wait last reported
};
