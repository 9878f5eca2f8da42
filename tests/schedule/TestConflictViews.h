/*
 * Gives every view a window made, pumped and destroyed on one thread, and lets tests look at what
 * reached it. The constructor returns once all windows exist, so their handles can be posted to at
 * once. The window procedure appends each result to the vector whose address lies in the window's
 * user data. No lock guards these vectors: a thread writes to its own alone, and joining the
 * threads in Finish makes the results readable.
 */
#pragma once
// Views of the conflict store's tests, each a window on a UI thread of its own: a window that gets a
// recalculation (operation 14) notes what it carried and releases it, as a view does. Finish lets every
// thread serve what was posted to it and end.

#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "schedule/conflicts/SchedConflictsRecalcData.h"

#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace test {

class TestConflictViews {
public:
    // What one recalculation told a view.
    struct Received {
        bool reset = false;
        // Counts all entries of the map, covered ones included: entries valued 1, 0 and 1 give
        // newConflicts 3 and covered 1.
        int newConflicts = 0;
        int covered = 0;  // of the new ones, those that a stored one covered
        int transient = 0;
        int removed = 0;
        bool dropped = false;
    };

    explicit TestConflictViews(int count) : m_received(static_cast<std::size_t>(count))
    {
        // A window class is registered once per process, so a static holds the outcome for later
        // instances too.
        static const bool registered = [] {
            WNDCLASS description;
            description.lpfnWndProc = &Procedure;
            description.lpszClassName = L"VantorTestConflictView";
            return RegisterClass(&description) != 0;
        }();
        for (std::vector<Received>& received : m_received) {
            // The promise brings the handle back from the thread, since a window's messages go to
            // the queue of the thread that created it.
            std::promise<HWND> made;
            std::future<HWND> window = made.get_future();
            m_threads.emplace_back([&received, made = std::move(made)]() mutable {
                HWND view = registered ? CreateWindowEx(0, L"VantorTestConflictView", L"", 0, 0, 0, 10, 10, nullptr,
                                                        nullptr, nullptr, nullptr)
                                       : nullptr;
                // Set before the handle is handed over, so a recalculation posted by a test finds
                // its vector. Messages sent during creation still find null and get default
                // handling.
                SetWindowLongPtr(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&received));
                made.set_value(view);
                MSG message;
                // Ends on 0, the quit message, and on -1, an error; a plain truth test would loop
                // on the error.
                while (view != nullptr && GetMessage(&message, nullptr, 0, 0) > 0)
                    DispatchMessage(&message);
                DestroyWindow(view);
            });
            m_windows.push_back(window.get());
        }
    }
    ~TestConflictViews() { Finish(); }
    TestConflictViews(const TestConflictViews&) = delete;
    TestConflictViews& operator=(const TestConflictViews&) = delete;

    const std::vector<HWND>& Windows() const { return m_windows; }
    void Finish()
    {
        // Posted rather than sent, so it queues behind earlier posts. A second call, as from the
        // destructor, finds no thread left to join.
        for (HWND window : m_windows)
            PostMessage(window, kQuitView, 0, 0);
        for (std::thread& thread : m_threads) {
            if (thread.joinable())
                thread.join();
        }
    }
    // Per view, in order; read after Finish.
    const std::vector<Received>& ReceivedBy(int view) const { return m_received.at(static_cast<std::size_t>(view)); }

private:
    static constexpr UINT kQuitView = WM_USER + 100;

    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* received = reinterpret_cast<std::vector<Received>*>(GetWindowLongPtr(window, GWLP_USERDATA));
        if (message == kQuitView) {
            PostQuitMessage(0);
            return 0;
        }
        if (received != nullptr && message == WM_APP_THREAD_CALL && wParam == kOpConflictsRecalculated) {
            // The receiver owns the posted message data, so it is deleted on return; the
            // recalculation in slot 0 is released separately, after its counts were read.
            std::unique_ptr<CUtilWorkingThreadMessageData> data(reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam));
            auto* recalc = static_cast<CSchedConflictsRecalcData*>(data->m_slots[0]);
            int covered = 0;
            for (POSITION position = recalc->m_newConflicts.GetStartPosition(); position != nullptr;) {
                CSchedConflict* record = nullptr;
                int isNew = 0;
                recalc->m_newConflicts.GetNextAssoc(position, record, isNew);
                covered += isNew == 0 ? 1 : 0;
            }
            received->push_back({recalc->m_reset, static_cast<int>(recalc->m_newConflicts.GetCount()), covered,
                                 static_cast<int>(recalc->m_transient.GetCount()), recalc->m_removedCount,
                                 recalc->m_dropped});
            recalc->Release();
            return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    // Sized once in the constructor and never resized, because the threads keep references to its
    // elements.
    std::vector<std::vector<Received>> m_received;
    std::vector<HWND> m_windows;
    std::vector<std::thread> m_threads;
};

}  // namespace test
