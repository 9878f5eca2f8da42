#pragma once
// A document window for the document tests: an application thread on a thread of its own with a
// message loop, a main window and a view window in it, entered in the test's thread map. Both
// windows write down the operation codes of the WM_APP_THREAD_CALL messages they get, the view also
// into a log shared by every window, in the order they are handled.

#include "document/VantorDoc.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowStyles.h"
#include "tests/document/TestAppThreads.h"
#include "tests/platform/ui/UiTestSupport.h"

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

class TestDocWindow {
public:
    TestDocWindow(TestThreadMap& map, TestViewLog& log)
        : m_map(map), m_frameScript(Recorder(m_frameCodes, nullptr)), m_viewScript(Recorder(m_viewCodes, &log))
    {
        m_ui.Run([this] {
            thread.m_threadId = GetCurrentThreadId();
            thread.m_mainWnd = m_frameScript.Create();
            thread.m_viewWnd = m_viewScript.Create(thread.m_mainWnd, WS_CHILD);
            thread.m_hasView = true;
        });
        m_map.Enter(thread);
    }
    ~TestDocWindow()
    {
        Close();
        m_map.Leave(thread);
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

    TestAppThread thread{0};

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

    private:
        mutable std::mutex m_lock;
        std::vector<int> m_codes;
    };

    static ScriptedWindow::Handler Recorder(Codes& codes, TestViewLog* log)
    {
        return [&codes, log](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_APP_THREAD_CALL)
                return std::nullopt;
            codes.Add(static_cast<int>(wParam));
            if (log != nullptr)
                log->Add(GetCurrentThreadId(), static_cast<int>(wParam));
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
