/*
 * Checks how the record of a recalculation reaches the views of a document when each view is a
 * window on its own UI thread. Recalc posts the record to the windows in m_views; the window
 * procedure reads its title, releases the view's reference and notes the arrival under a lock. The
 * test thread waits for the expected number of arrivals and then gives up its own reference, which
 * has to be the last.
 */
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/processes/Thread.h"
#include "schedule/SchedChanges.h"
#include "schedule/SchedChangesRecalcData.h"
#include "tests/schedule/TestChangesDays.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A view of the document on a UI thread of its own: it takes every recalculation record posted to
// it, notes its title and the thread it was handled on, and releases it.
class ChangesViewThread {
public:
    ChangesViewThread()
    {
        std::promise<HWND> made;
        std::future<HWND> window = made.get_future();
        // Started in the constructor's body, when the members declared after m_thread, among them
        // the lock and the condition variable, already exist for the new thread to use.
        m_thread = std::thread([this, &made] {
            // Set before the window exists, because the window procedure finds its view through
            // this thread's pointer.
            t_view = this;
            m_threadId = GetCurrentThreadId();
            made.set_value(MakeWindow());
            MSG message;
            while (GetMessage(&message, nullptr, 0, 0) > 0)
                DispatchMessage(&message);
            // Done here because a window can be destroyed only by the thread that created it.
            DestroyWindow(m_window);
        });
        m_window = window.get();
    }
    ~ChangesViewThread()
    {
        // Ends the message loop, as GetMessage returns 0 for WM_QUIT. The thread's queue is sure
        // to exist, since the constructor waited for the window.
        PostThreadMessage(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    ChangesViewThread(const ChangesViewThread&) = delete;
    ChangesViewThread& operator=(const ChangesViewThread&) = delete;

    HWND Window() const { return m_window; }
    // A window of the views' class on the calling thread.
    static HWND MakeWindow()
    {
        return CreateWindowEx(0, ClassName(), L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    // The titles of the records handled, once count have come; what came by then after a second.
    std::vector<std::string> WaitForRecords(std::size_t count)
    {
        std::unique_lock lock(m_lock);
        // The condition is tested before the first wait too, so records that arrived earlier are
        // not missed.
        m_arrived.wait_for(lock, std::chrono::seconds(1), [&] { return m_titles.size() >= count; });
        return m_titles;
    }
    bool AllOnOwnThread()
    {
        const std::lock_guard lock(m_lock);
        return m_foreignThreads == 0;
    }

private:
    static const wchar_t* ClassName()
    {
        // A local static is initialized once even when several threads get here together, so the
        // class name is registered a single time.
        static const ATOM registered = [] {
            WNDCLASS description;
            description.lpfnWndProc = &Procedure;
            description.lpszClassName = L"VantorTestChangesView";
            return RegisterClass(&description);
        }();
        EXPECT_NE(registered, 0);
        return L"VantorTestChangesView";
    }

    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_APP_THREAD_CALL || wParam != kOpChangesRecalculated)
            return DefWindowProc(window, message, wParam, lParam);
        auto* record = reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam);
        auto* run = static_cast<CSchedChangesRecalcData*>(record->m_slots[0]);
        ChangesViewThread& view = *t_view;
        // Copied while the view still holds its reference; after Release the run may no longer
        // exist.
        const std::string title = WideToUtf8(static_cast<LPCTSTR>(run->GetTitle()));
        // Released before it is counted: a test that saw every record may take the last reference.
        run->Release();
        {
            const std::lock_guard lock(view.m_lock);
            view.m_titles.push_back(title);
            if (GetCurrentThreadId() != view.m_threadId)
                ++view.m_foreignThreads;
        }
        // Concerns only the message data that carried the run, and not the run, which has its own
        // reference count.
        if (record->OwnsSlots())
            delete record;
        view.m_arrived.notify_all();
        return 0;
    }

    static inline thread_local ChangesViewThread* t_view = nullptr;
    std::thread m_thread;
    DWORD m_threadId = 0;
    HWND m_window = nullptr;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::vector<std::string> m_titles;
    int m_foreignThreads = 0;
};

class SchedChangesViewThreads : public testing::Test, protected test::TestChangesDays {
protected:
    SchedChangesViewThreads() { document.m_views = {first.Window(), second.Window()}; }

    // Both views are destroyed before the base class, so their threads have ended when the
    // document and the tracker go.
    ChangesViewThread first;
    ChangesViewThread second;
};

TEST_F(SchedChangesViewThreads, EveryViewGetsEachRunAndReleasesItOnce)
{
    changes.BeginRecalc(L"outer");
    CSchedChangesRecalcData* run = changes.GetCurrentRecalc();
    run->AddRef();  // the test's, the last one left once both views are done
    changes.BeginRecalc(L"inner");
    changes.MarkChanged(a1.m_selfRef, cd, false, false);
    // Closes the nested level and already posts the shared record, which bears the outer title.
    // The second Recalc posts it again, hence two arrivals in each view.
    changes.Recalc();
    changes.Recalc();
    for (ChangesViewThread* view : {&first, &second}) {
        EXPECT_EQ(view->WaitForRecords(2), (std::vector<std::string>{"outer", "outer"}))
            << "the nested run posts too, the same record";
        EXPECT_TRUE(view->AllOnOwnThread());
    }
    EXPECT_TRUE(run->Release());
}

TEST_F(SchedChangesViewThreads, AViewThatIsGoneLeavesNoReferenceBehind)
{
    HWND gone = nullptr;
    // The windows of a thread are destroyed when it ends, so after the join the handle no longer
    // names a window.
    std::thread([&] { gone = ChangesViewThread::MakeWindow(); }).join();
    ASSERT_NE(gone, nullptr);
    document.m_views = {gone, first.Window()};
    changes.BeginRecalc(L"run");
    CSchedChangesRecalcData* run = changes.GetCurrentRecalc();
    run->AddRef();
    changes.Recalc();
    // Waits until the living view has released its reference, which leaves only the test's if the
    // failed post kept none.
    EXPECT_EQ(first.WaitForRecords(1).size(), 1U);
    EXPECT_TRUE(run->Release()) << "the post that failed gave its reference back";
}

}  // namespace
