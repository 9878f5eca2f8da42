// Times the messages of a document window's thread taken off its queue and dispatched with the main
// frame's two hooks installed, beside the same without them: 1,000,000 mouse moves posted to a window
// of the thread, in batches that the queue holds. A measurement, not a test.

#include "app/VantorMainFrame.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/WindowMessages.h"
#include "tools/BenchAppThread.h"
#include "tools/BenchSeconds.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr long kMessages = 1'000'000;
constexpr long kBatch = 1'000;
constexpr int kRounds = 3;
constexpr double kGoalMicroseconds = 0.5;

// Microseconds a message, posted to the window and pumped as the thread's loop takes it.
double MicrosecondsPerMessage(CWnd& window)
{
    long received = 0;
    const double seconds = SecondsOf([&] {
        for (long sent = 0; sent < kMessages; sent += kBatch) {
            for (long n = 0; n < kBatch; ++n)
                window.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(n % 100, 10));
            MSG message;
            while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessage(&message);
                ++received;
            }
        }
    });
    if (received < kMessages)
        std::fprintf(stderr, "only %ld of %ld messages arrived\n", received, kMessages);
    return seconds * 1e6 / kMessages;
}

}  // namespace

int main()
{
    BenchAppThread shell("vantor-hooks-bench");
    CWnd target;
    target.CreateEx(0, nullptr, L"Target", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    double without = 1e9;
    double with = 1e9;
    // Alternately, as the machine is shared.
    for (int round = 0; round < kRounds; ++round) {
        without = std::min(without, MicrosecondsPerMessage(target));
        auto* const frame = new CVantorMainFrame(shell.Thread());
        if (!frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW)) {
            std::fprintf(stderr, "the main frame could not be made\n");
            return 1;
        }
        with = std::min(with, MicrosecondsPerMessage(target));
        frame->DestroyWindow();
    }
    target.DestroyWindow();
    const double cost = with - without;
    std::printf("%ld posted messages: %.3f us a message with the frame's hooks, %.3f us without: %.3f us more "
                "(goal at most %.1f us: %s)\n",
        kMessages, with, without, cost, kGoalMicroseconds, cost <= kGoalMicroseconds ? "met" : "missed");
    return 0;
}
