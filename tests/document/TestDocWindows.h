#pragma once
// A document window for the document tests: an application thread on a thread of its own with a
// message loop, a main window and a view window in it, entered in the test's thread map. Both
// windows write down the operation codes of the WM_APP_THREAD_CALL messages sent to them, the view
// also into a log shared by every window, in the order they are handled; the view keeps each code
// with what the tests read of its record, posted ones too, whose records it releases. The main window
// has a progress bar and a progress text window, which keep the messages they are sent. The frame
// agrees at once to the rebuild of the contents.

#include "document/VantorDoc.h"
#include "document/VantorFrameMessages.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/SchedSlot.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/sync/Event.h"
#include "schedule/Schedule.h"
#include "tests/document/TestAppThreads.h"
#include "tests/support/ui/UiTestSupport.h"

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace test {

// The views' codes in the order the views handled them, each with the view's thread.
class TestViewLog {
public:
    void Add(DWORD threadId, int code)
    {
        std::lock_guard lock(m_lock);
        m_entries.emplace_back(threadId, code);
    }
    std::vector<std::pair<DWORD, int>> Entries() const
    {
        std::lock_guard lock(m_lock);
        return m_entries;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::pair<DWORD, int>> m_entries;
};

// A code a view was told, with what the tests read of its record: of a step (codes 8 and 37) its
// recorded slots by object and whether it recorded the cells of every activity; of a posted run of
// the change tracking or the conflicts (13, 14) the objects it marked, each with whether on every day.
struct TestViewCall {
    int code = 0;
    bool posted = false;
    std::vector<std::pair<CObj*, CSchedSlot>> slots;
    bool allActivities = false;
    std::vector<std::pair<CObj*, bool>> marked;
};

// A view's part in a message posted to it: the message is the view's, and so is the reference to
// the record of a run of the change tracking or the conflicts it carries.
inline void ReleasePosted(int code, CUtilWorkingThreadMessageData* data)
{
    if (code == kOpChangesRecalculated)
        static_cast<CSchedChangesRecalcData*>(data->m_slots[0])->Release();
    else if (code == kOpConflictsRecalculated)
        static_cast<CSchedConflictsRecalcData*>(data->m_slots[0])->Release();
    delete data;
}

class TestDocWindow {
public:
    TestDocWindow(TestThreadMap& map, TestViewLog& log)
        : m_map(map), m_frameScript(Recorder(m_frameCodes, nullptr)), m_viewScript(Recorder(m_viewCodes, &log))
    {
        m_ui.Run([this] {
            thread.m_threadId = GetCurrentThreadId();
            thread.m_mainWnd = m_frameScript.Create();
            thread.m_viewWnd = m_viewScript.Create(thread.m_mainWnd, WS_CHILD);
            thread.m_progressBarWnd = progressBar.Create(thread.m_mainWnd, WS_CHILD);
            thread.m_progressTextWnd = progressText.Create(thread.m_mainWnd, WS_CHILD);
            thread.m_hasView = true;
        });
        m_map.Enter(thread);
    }
    ~TestDocWindow()
    {
        Close();
        m_map.Leave(thread);
        // A record posted to the view is the view's to release.
        Flush();
        m_ui.Run([this] { DestroyWindow(thread.m_mainWnd); });
    }
    TestDocWindow(const TestDocWindow&) = delete;
    TestDocWindow& operator=(const TestDocWindow&) = delete;

    CVantorDoc* Open(const CVantorFileDesc& desc)
    {
        CVantorDoc* document = nullptr;
        m_ui.Run([&] { document = GetOrCreateDocument(desc, nullptr); });
        return document;
    }
    // The window closes its document as its thread ends.
    void Close()
    {
        m_ui.Run([this] { LeaveDocument(thread); });
    }
    void Run(const std::function<void()>& work) { m_ui.Run(work); }
    DWORD Id() const { return thread.m_threadId; }

    std::vector<int> FrameCodes() const { return m_frameCodes.Get(); }
    std::vector<int> ViewCodes() const { return m_viewCodes.Get(); }
    std::vector<TestViewCall> ViewCalls() const { return m_viewCodes.GetCalls(); }
    // The messages posted to the thread until now are handled.
    void Flush()
    {
        m_ui.Run([] {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
        });
    }
    // Runs on the view's thread as the view answers a code sent to it.
    void WhenViewTold(std::function<void(int code)> answer) { m_viewCodes.SetAnswer(std::move(answer)); }

    TestAppThread thread{0};
    // The main window's status-area progress controls.
    ScriptedWindow progressBar;
    ScriptedWindow progressText;

private:
    class Codes {
    public:
        void Add(int code)
        {
            std::lock_guard lock(m_lock);
            m_codes.push_back(code);
        }
        std::vector<int> Get() const
        {
            std::lock_guard lock(m_lock);
            return m_codes;
        }
        void AddCall(TestViewCall call)
        {
            std::lock_guard lock(m_lock);
            m_calls.push_back(std::move(call));
        }
        std::vector<TestViewCall> GetCalls() const
        {
            std::lock_guard lock(m_lock);
            return m_calls;
        }
        void SetAnswer(std::function<void(int)> answer)
        {
            std::lock_guard lock(m_lock);
            m_answer = std::move(answer);
        }
        std::function<void(int)> GetAnswer() const
        {
            std::lock_guard lock(m_lock);
            return m_answer;
        }

    private:
        mutable std::mutex m_lock;
        std::vector<int> m_codes;
        std::vector<TestViewCall> m_calls;
        std::function<void(int)> m_answer;
    };

    static TestViewCall ReadCall(int code, CUtilWorkingThreadMessageData& data)
    {
        TestViewCall call;
        call.code = code;
        call.posted = data.OwnsSlots();
        if ((code == kOpStepApplied || code == kOpStepTip) && data.m_slots[0] != nullptr) {
            const CSchedUndoDepth& step = **static_cast<const CSchedUndoDepth**>(data.m_slots[0]);
            call.allActivities = step.m_allActivities;
            if (const CSchedUndoRecords* records = step.GetData()) {
                for (const auto& [schedule, slots] : records->m_cells) {
                    for (const auto& [slot, cells] : slots)
                        call.slots.emplace_back(schedule->GetObject().m_pObj, slot);
                }
            }
        } else if (code == kOpChangesRecalculated && call.posted) {
            static_cast<CSchedChangesRecalcData*>(data.m_slots[0])
                ->ForEachEntry([&call](const CSchedChangesRecalcData::CObjectEntry& entry) {
                    call.marked.emplace_back(entry.m_object.m_pObj, entry.m_allDays);
                });
        } else if (code == kOpConflictsRecalculated && call.posted) {
            for (const auto& [obj, entry] : static_cast<CSchedConflictsRecalcData*>(data.m_slots[0])->m_pending)
                call.marked.emplace_back(obj, entry->m_allDaysFlags != 0);
        }
        return call;
    }

    static ScriptedWindow::Handler Recorder(Codes& codes, TestViewLog* log)
    {
        return [&codes, log](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_APP_REMOTE_CHANGE_APPLIED) {
                // The frame is ready for the contents to be rebuilt.
                SetEvent(reinterpret_cast<HANDLE>(wParam));
                return 0;
            }
            if (message != WM_APP_THREAD_CALL)
                return std::nullopt;
            const int code = static_cast<int>(wParam);
            auto* data = reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam);
            if (data != nullptr && data->OwnsSlots()) {
                // Posted: the record is the receiver's, and so is the reference it carries.
                codes.AddCall(ReadCall(code, *data));
                ReleasePosted(code, data);
                return 0;
            }
            codes.Add(code);
            if (data != nullptr)
                codes.AddCall(ReadCall(code, *data));
            if (log != nullptr)
                log->Add(GetCurrentThreadId(), code);
            if (const std::function<void(int)> answer = codes.GetAnswer())
                answer(code);
            return 0;
        };
    }

    TestThreadMap& m_map;
    Codes m_frameCodes;
    Codes m_viewCodes;
    ScriptedWindow m_frameScript;
    ScriptedWindow m_viewScript;
    UiThread m_ui;
};

}  // namespace test
