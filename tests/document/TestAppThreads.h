#pragma once
// For the document tests: a process-wide thread map installed while it lives, and application threads
// whose view, side pane and connection the test sets.

#include "document/VantorAppThread.h"
#include "platform/win/Thread.h"

#include <functional>

namespace test {

class TestThreadMap {
public:
    TestThreadMap() { SetAppThreadMap(&m_map); }
    ~TestThreadMap() { SetAppThreadMap(nullptr); }
    TestThreadMap(const TestThreadMap&) = delete;
    TestThreadMap& operator=(const TestThreadMap&) = delete;

    void Enter(CVantorAppThread& thread)
    {
        CUtilThreadSafeLock lock(m_map);
        m_map[thread.GetThreadId()] = &thread;
    }
    void Leave(CVantorAppThread& thread)
    {
        CUtilThreadSafeLock lock(m_map);
        m_map.erase(thread.GetThreadId());
    }

    CVantorAppThreadMap m_map;
};

// An application thread on the given thread, without a view or connection until the test gives them.
class TestAppThread final : public CVantorAppThread,
                            public CVantorThreadView,
                            public CVantorThreadPane,
                            public CVantorThreadConnection {
public:
    explicit TestAppThread(DWORD threadId = GetCurrentThreadId()) : m_threadId(threadId) {}
    TestAppThread(const TestAppThread&) = delete;
    TestAppThread& operator=(const TestAppThread&) = delete;

    DWORD GetThreadId() const override { return m_threadId; }
    CVantorDoc* GetDocument() const override { return m_document; }
    void SetDocument(CVantorDoc* document) override
    {
        m_document = document;
        if (document != nullptr && m_whenGivenDocument)
            m_whenGivenDocument();
    }
    void SetVocabularyVariant(int type) override { m_variant = type; }
    HWND GetMainWnd() const override { return m_mainWnd; }
    HWND GetViewWnd() const override { return m_viewWnd; }
    CVantorThreadView* GetView() override { return m_hasView ? this : nullptr; }
    CVantorThreadPane* GetSidePane() override { return m_hasView ? this : nullptr; }
    CVantorThreadConnection* GetConnection() override { return m_connected ? this : nullptr; }
    CString GetUserName() const override { return m_userName; }

    int GetViewPage() const override { return m_page; }
    int GetScheduleMode() const override { return m_mode; }
    bool HasReport() const override { return m_hasReport; }
    int GetActiveTab() const override { return m_activeTab; }
    int GetUserPermission() const override { return m_permission; }
    CString GetDepartments() const override { return m_departments; }

    DWORD m_threadId;
    CVantorDoc* m_document = nullptr;
    int m_variant = -1;
    HWND m_mainWnd = nullptr;
    HWND m_viewWnd = nullptr;
    bool m_hasView = false;
    int m_page = kPageTimetable;
    int m_mode = kModeInteractive;
    bool m_hasReport = false;
    int m_activeTab = 0;
    bool m_connected = false;
    int m_permission = 0;
    CString m_departments;
    CString m_userName;
    // Runs each time the thread is given a document.
    std::function<void()> m_whenGivenDocument;
};

}  // namespace test
