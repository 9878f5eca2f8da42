// Two threads of windows and a pool of workers that post and send to both windows for a few
// seconds, while the two threads also send to each other. Every post must arrive, in order per
// sender, and every send must come back with its answer. Built with VANTOR_SANITIZE=thread it is
// the layer's race check.

#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr auto kSendingTime = std::chrono::seconds(3);
constexpr int kWorkers = 4;
constexpr int kWindows = 2;
constexpr UINT kPosted = WM_APP + 1;
constexpr UINT kSent = WM_APP + 2;
constexpr UINT kFromPeer = WM_APP + 3;
constexpr UINT kFinish = WM_APP + 4;
constexpr int kPeerSendEvery = 64;

// What a worker posts: the receiver owns it.
struct Payload {
    int worker;
    long sequence;
};

// The counts of one window, touched only by its own thread until it has finished.
struct WindowCounts {
    std::array<long, kWorkers> posted{};
    bool inOrder = true;
    long sent = 0;
    long fromPeer = 0;
    long peerAnswers = 0;
    HWND peer = nullptr;
};

LRESULT CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* const counts = reinterpret_cast<WindowCounts*>(GetWindowLongPtr(window, GWLP_USERDATA));
    switch (message) {
    case kPosted: {
        const std::unique_ptr<Payload> payload(reinterpret_cast<Payload*>(lParam));
        long& received = counts->posted[static_cast<std::size_t>(payload->worker)];
        counts->inOrder = counts->inOrder && payload->sequence == received;
        ++received;
        if (received % kPeerSendEvery == 0 && SendMessage(counts->peer, kFromPeer, 1, 0) == 2)
            ++counts->peerAnswers;
        return 0;
    }
    case kSent:
        ++counts->sent;
        return static_cast<LRESULT>(wParam * 2 + 1);
    case kFromPeer:
        ++counts->fromPeer;
        return static_cast<LRESULT>(wParam + 1);
    case kFinish:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

// Runs a window of the counting class on a thread of its own until it is finished.
class CountingThread {
public:
    CountingThread()
    {
        static const ATOM registered = [] {
            WNDCLASS description;
            description.lpfnWndProc = &CountingProcedure;
            description.lpszClassName = L"VantorStressWindow";
            return RegisterClass(&description);
        }();
        EXPECT_NE(registered, 0);
        std::promise<HWND> made;
        auto created = made.get_future();
        m_thread = std::thread([this, made = std::move(made)]() mutable {
            const HWND window =
                CreateWindowEx(0, L"VantorStressWindow", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_counts));
            made.set_value(window);
            MSG message;
            while (GetMessage(&message, nullptr, 0, 0) > 0)
                DispatchMessage(&message);
            DestroyWindow(window);
        });
        m_window = created.get();
    }
    ~CountingThread() { Join(); }

    HWND Window() const { return m_window; }
    // Before any message comes.
    void SetPeer(HWND peer) { m_counts.peer = peer; }
    // After the thread has ended.
    const WindowCounts& Counts()
    {
        Join();
        return m_counts;
    }

private:
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    WindowCounts m_counts;
    std::thread m_thread;
    HWND m_window = nullptr;
};

struct WorkerCounts {
    std::array<long, kWindows> posted{};
    std::array<long, kWindows> sent{};
    long wrongAnswers = 0;
};

}  // namespace

TEST(UiStress, WorkersAndWindowThreadsLoseNoMessage)
{
    std::array<CountingThread, kWindows> threads;
    threads[0].SetPeer(threads[1].Window());
    threads[1].SetPeer(threads[0].Window());

    std::atomic<bool> stop = false;
    std::array<WorkerCounts, kWorkers> workers;
    std::vector<std::thread> pool;
    for (int worker = 0; worker < kWorkers; ++worker) {
        pool.emplace_back([&, worker] {
            WorkerCounts& counts = workers[static_cast<std::size_t>(worker)];
            for (long round = 0; !stop; ++round) {
                const auto target = static_cast<std::size_t>(round % kWindows);
                const HWND window = threads[target].Window();
                if (round % 3 == 0) {
                    const auto value = static_cast<WPARAM>(round);
                    if (SendMessage(window, kSent, value, 0) != static_cast<LRESULT>(value * 2 + 1))
                        ++counts.wrongAnswers;
                    ++counts.sent[target];
                } else {
                    auto payload = std::make_unique<Payload>(Payload{worker, counts.posted[target]});
                    if (PostMessage(window, kPosted, 0, reinterpret_cast<LPARAM>(payload.get()))) {
                        payload.release();
                        ++counts.posted[target];
                    }
                }
            }
        });
    }
    std::this_thread::sleep_for(kSendingTime);
    stop = true;
    for (std::thread& worker : pool)
        worker.join();
    // Posted after every worker's last message, so each window has taken them all when it ends.
    for (CountingThread& thread : threads)
        PostMessage(thread.Window(), kFinish, 0, 0);

    long peerSends = 0;
    for (std::size_t window = 0; window < kWindows; ++window) {
        const WindowCounts& counts = threads[window].Counts();
        EXPECT_TRUE(counts.inOrder) << "window " << window;
        long sent = 0;
        for (std::size_t worker = 0; worker < kWorkers; ++worker) {
            EXPECT_EQ(counts.posted[worker], workers[worker].posted[window]) << "window " << window << ", worker " << worker;
            EXPECT_GT(counts.posted[worker], 0) << "window " << window << ", worker " << worker;
            sent += workers[worker].sent[window];
        }
        EXPECT_EQ(counts.sent, sent) << "window " << window;
        peerSends += counts.peerAnswers;
    }
    EXPECT_EQ(threads[0].Counts().fromPeer + threads[1].Counts().fromPeer, peerSends);
    EXPECT_GT(peerSends, 0);
    for (const WorkerCounts& counts : workers)
        EXPECT_EQ(counts.wrongAnswers, 0);
}
