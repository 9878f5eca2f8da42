#pragma once
// For the document tests: a process-wide thread map installed while it lives, and application threads
// whose view, side pane and connection the test sets.

#include "document/VantorAppThread.h"
#include "platform/win/processes/Thread.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/browse/SchedPropBrowse.h"

#include <functional>
#include <map>
#include <memory>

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
    HWND GetProgressBarWnd() const override { return m_progressBarWnd; }
    HWND GetProgressTextWnd() const override { return m_progressTextWnd; }
    CVantorThreadView* GetView() override { return m_hasView ? this : nullptr; }
    CVantorThreadPane* GetSidePane() override { return m_hasView ? this : nullptr; }
    CVantorThreadConnection* GetConnection() override { return m_connected ? this : nullptr; }
    CVantorThreadFrame* GetFrame() override { return m_frame; }
    CString GetUserName() const override { return m_userName; }

    int GetViewPage() const override { return m_page; }
    int GetScheduleMode() const override { return m_mode; }
    bool HasReport() const override { return m_hasReport; }
    bool GetShownReport(int&, int&) const override { return false; }
    int GetBrowseObjectType() const override { return -1; }
    int GetActiveTab() const override { return m_activeTab; }
    int GetUserPermission() const override { return m_permission; }
    CString GetDepartments() const override { return m_departments; }
    CVantorRemoteConnection* GetSharingClient() override { return m_sharingClient; }
    void SetPageAndMode(int page, int mode) override
    {
        m_page = page;
        m_mode = mode;
    }
    void GoToBrowse(const CSchedBrowse& browse, const std::shared_ptr<const CGridCellRanges>& ranges) override
    {
        m_browsedTab = browse.m_selections[1];
        m_browsedRanges = ranges;
    }
    void ShowConstraintObjects(const CSchedBrowse& browse) override { m_constraintsShown = browse.m_selections[2]; }
    void ShowStepViolations(const CSchedUndoDepth&) override { ++m_violationsShown; }
    void StoreViewState(CDataContainerFile&) override { ++m_viewStatesStored; }
    void ShowObjectType(int selection) override { m_objectTypeShown = selection; }
    RECT GetBrowseRect(const CSchedBrowse& browse) const override
    {
        const auto found = m_browseRects.find(browse.m_selections[1]);
        return found != m_browseRects.end() ? found->second : RECT{};
    }
    RECT GetCommandButtonRect(UINT command) const override
    {
        const auto found = m_buttonRects.find(command);
        return found != m_buttonRects.end() ? found->second : RECT{};
    }
    CSchedPropBrowse GetPropertiesSelection() const override { return m_propertiesSelection; }

    DWORD m_threadId;
    CVantorDoc* m_document = nullptr;
    int m_variant = -1;
    HWND m_mainWnd = nullptr;
    HWND m_viewWnd = nullptr;
    HWND m_progressBarWnd = nullptr;
    HWND m_progressTextWnd = nullptr;
    bool m_hasView = false;
    int m_page = kPageTimetable;
    int m_mode = kModeInteractive;
    bool m_hasReport = false;
    int m_activeTab = 0;
    bool m_connected = false;
    int m_permission = 0;
    CString m_departments;
    CString m_userName;
    CVantorRemoteConnection* m_sharingClient = nullptr;
    // Where the view and its panes were taken to show a step again: the selection each showed, -1
    // for none, and how often the violations list was told.
    int m_objectTypeShown = -1;
    int m_browsedTab = -1;
    std::shared_ptr<const CGridCellRanges> m_browsedRanges;
    int m_constraintsShown = -1;
    int m_violationsShown = 0;
    // The screen rectangles of the grids, by the tab of the browse they show, and of the toolbar's
    // buttons, by command; what the properties pane shows.
    std::map<int, RECT> m_browseRects;
    std::map<UINT, RECT> m_buttonRects;
    CSchedPropBrowse m_propertiesSelection{-1};
    int m_viewStatesStored = 0;
    // Runs each time the thread is given a document.
    std::function<void()> m_whenGivenDocument;
    CVantorThreadFrame* m_frame = nullptr;
};

}  // namespace test
