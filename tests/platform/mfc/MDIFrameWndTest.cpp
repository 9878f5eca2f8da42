/*
 * Runs multi-document frames with real windows and checks how they are built, laid out, sent
 * commands and closed. `TestApplication` supplies the application, its main frame and the document
 * templates, while the test classes write what happens to them into `DocumentLog()`. The tests
 * then compare the log's order with the state of the windows. Because the log outlasts a single
 * step, it is cleared before each stretch that is to be examined. The last test gives two threads
 * a frame each and closes them in both orders.
 */
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/mfc/frames/MDIFrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/windows/MdiClient.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Wait.h"
#include "tests/support/mfc/RoutedTargets.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/mfc/TestDocument.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mdi_frame_wnd_test {

using Log = std::vector<std::string>;

// `m_run` is constructed before `SetUp` and destroyed after `TearDown`. Clearing in `SetUp`
// therefore also drops anything logged while the main frame was being made, and a test starts with
// an empty log.
class MDIFrameWndTest : public testing::Test {
protected:
    void SetUp() override { DocumentLog().clear(); }
    void TearDown() override { DocumentLog().clear(); }

    // The cast holds because `m_run` is told to make its main frame from `CMDIFrameWnd`.
    CMDIFrameWnd& MainFrame() { return static_cast<CMDIFrameWnd&>(m_run.MainFrame()); }

    TestApplication m_run{nullptr, RUNTIME_CLASS(CMDIFrameWnd)};
};

TEST_F(MDIFrameWndTest, TheTemplateMakesTheChildFrameAndItsViewInsideTheClient)
{
    CMultiDocTemplate& docTemplate = m_run.AddTemplate(nullptr, RUNTIME_CLASS(CTestChildFrame));
    ASSERT_NE(MainFrame().m_hWndMDIClient, nullptr);

    // A null path asks for a new, empty document, which is why the log has `OnNewDocument`.
    CDocument* const document = docTemplate.OpenDocumentFile(nullptr, TRUE);

    ASSERT_NE(document, nullptr);
    // The document exists before its frame, and the view is made inside the child frame's own
    // creation, from `OnCreateClient`. The whole log is compared, so the number of activations,
    // two, is fixed as well as the order.
    EXPECT_EQ(DocumentLog(), (Log{"document made", "document OnNewDocument", "child frame PreCreateWindow",
                                 "child frame OnCreate", "child frame OnCreateClient", "view OnCreate 0xE900",
                                 "view OnInitialUpdate", "view activated", "view activated"}));
    CView* const view = TestApplication::ViewOf(document);
    auto* const child = static_cast<CMDIChildWnd*>(view->GetParentFrame());
    ASSERT_TRUE(child->IsKindOf(RUNTIME_CLASS(CTestChildFrame)));
    // The child's parent window is the client and not the main frame, so `GetMDIFrame` has to look
    // one level further up.
    EXPECT_EQ(::GetParent(child->m_hWnd), MainFrame().m_hWndMDIClient);
    EXPECT_EQ(child->GetDlgCtrlID(), static_cast<int>(AFX_IDM_FIRST_MDICHILD));
    EXPECT_EQ(child->GetMDIFrame(), &MainFrame());
    EXPECT_EQ(MainFrame().MDIGetActive(), child);
    EXPECT_EQ(MainFrame().GetActiveFrame(), child);
    EXPECT_EQ(child->GetActiveView(), view);
    // The main frame has no view of its own; it answers with the view and the document of its
    // active child.
    EXPECT_EQ(MainFrame().GetActiveView(), view);
    EXPECT_EQ(MainFrame().GetActiveDocument(), document);
    EXPECT_NE(child->GetStyle() & WS_VISIBLE, 0u);

    // Maximised, its client area fills the frame's client.
    child->MDIMaximize();
    RECT client;
    ::GetClientRect(MainFrame().m_hWndMDIClient, &client);
    RECT area;
    child->GetClientRect(&area);
    EXPECT_EQ(area, client);

    // Closed, it takes its view and document along, and the frame keeps no view that has gone.
    DocumentLog().clear();
    // `SendMessage` returns after the close has been handled, so the results can be checked at
    // once. `child`, `view` and `document` point to objects that have gone and mustn't be used
    // from here on.
    child->SendMessage(WM_CLOSE);
    EXPECT_EQ(MainFrame().MDIGetActive(), nullptr);
    EXPECT_EQ(MainFrame().GetActiveView(), nullptr);
    EXPECT_EQ(DocumentLog().back(), "document gone");
    EXPECT_EQ(docTemplate.GetFirstDocPosition(), nullptr);
}

TEST_F(MDIFrameWndTest, TheClientTakesTheFramesScrollStylesAndFillsItsClientArea)
{
    // Made on the heap through its runtime class. A frame window deletes itself when its window is
    // destroyed, so `DestroyWindow` at the end is the whole clean-up.
    auto* const frame = static_cast<CMDIFrameWnd*>(RUNTIME_CLASS(CMDIFrameWnd)->CreateObject());
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL));
    const auto clientStyle = static_cast<DWORD>(::GetWindowLongPtr(frame->m_hWndMDIClient, GWL_STYLE));
    EXPECT_EQ(clientStyle & (WS_HSCROLL | WS_VSCROLL | MDIS_ALLCHILDSTYLES),
        static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL | MDIS_ALLCHILDSTYLES));
    // The scroll styles are moved, not copied: the client gets them and the frame ends up without
    // them.
    EXPECT_EQ(frame->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);

    // The change of size makes the frame lay out its client again.
    frame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER);
    RECT area;
    frame->GetClientRect(&area);
    // `GetWindowRect` answers in screen coordinates. Mapping both corners from the screen (null)
    // to the frame makes the rectangle comparable with the frame's client area, which starts at 0,
    // 0.
    RECT place;
    ::GetWindowRect(frame->m_hWndMDIClient, &place);
    ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<LPPOINT>(&place), 2);
    EXPECT_EQ(place, area);
    frame->DestroyWindow();
}

// Each of these classes answers a single command, the one with its own number, and logs under the
// given name both the update request and the command.
ROUTED_CLASS(CRoutedView, CTestView, "view", 101)
ROUTED_CLASS(CRoutedChildFrame, CTestChildFrame, "child frame", 102)
ROUTED_CLASS(CRoutedMDIFrame, CMDIFrameWnd, "frame", 103)

TEST(MDIFrameWndRouting, ACommandReachesTheActiveChildsViewTheChildFrameTheFrameAndTheApplicationInThatOrder)
{
    DocumentLog().clear();
    TestApplication run(std::make_unique<CRoutedApp>(), RUNTIME_CLASS(CRoutedMDIFrame));
    run.AddTemplate(nullptr, RUNTIME_CLASS(CRoutedChildFrame), RUNTIME_CLASS(CRoutedView));
    // Without an open document there would be no active child, and commands 101 and 102 would find
    // nobody to handle them.
    ASSERT_NE(run.App().OpenDocumentFile(nullptr), nullptr);

    // The number decides how far a command travels. For instance, 103 isn't handled by the view or
    // the child frame and stops at the main frame, leaving "frame update 103" and "frame 103".
    const struct {
        UINT id;
        std::string who;
    } rows[] = {{101, "view"}, {102, "child frame"}, {103, "frame"}, {104, "application"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        DocumentLog().clear();
        // The command is sent to the main frame, whoever is to handle it, so reaching the view or
        // child frame depends on the routing.
        run.MainFrame().SendMessage(WM_COMMAND, row.id);
        // Asked first whether it is enabled, along the same way.
        const std::string id = std::to_string(row.id);
        EXPECT_EQ(DocumentLog(), (Log{row.who + " update " + id, row.who + " " + id}));
    }
    DocumentLog().clear();
}

}  // namespace mdi_frame_wnd_test

namespace mdi_frame_wnd_test {

// The program's form of the client: made by the frame itself, and subclassed by an object that
// notes the client's MDI messages around their default handling.
class CNotingClient : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Other messages get no name and pass through without a log entry.
        const char* const name = message == WM_MDICREATE ? "WM_MDICREATE" : message == WM_MDIDESTROY ? "WM_MDIDESTROY" : nullptr;
        if (name != nullptr)
            DocumentLog().push_back(std::string("client ") + name);
        // Whatever the default handling causes to be logged, such as the creation of the child,
        // falls between the two entries.
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (name != nullptr)
            DocumentLog().push_back(std::string("client ") + name + " done");
        return result;
    }
};

// Replaces the making of the client window and leaves the rest of the frame as it is. The handle
// has to end up in `m_hWndMDIClient`, since the frame finds its children through it.
class COwnClientFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(COwnClientFrame)

public:
    BOOL CreateClient(CREATESTRUCT* creation, CMenu*) override
    {
        CLIENTCREATESTRUCT parameters;
        parameters.idFirstChild = AFX_IDM_FIRST_MDICHILD;
        // Created without a size, because the frame's layout gives it one. The layout recognises
        // the window that fills the remaining space by the id `AFX_IDW_PANE_FIRST`. The scroll
        // styles are taken over from the frame's creation data.
        m_hWndMDIClient = ::CreateWindowEx(0, L"mdiclient", nullptr,
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | MDIS_ALLCHILDSTYLES |
                (static_cast<DWORD>(creation->style) & (WS_HSCROLL | WS_VSCROLL)),
            0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), nullptr,
            &parameters);
        // Subclassing is tried only if the window was made; a failure of either step is reported
        // as a failure to create the client.
        return m_hWndMDIClient != nullptr && m_client.SubclassWindow(m_hWndMDIClient);
    }

    // A member, so the object that handles the client's messages lives as long as the frame does.
    CNotingClient m_client;

protected:
    // Frames of this class are made through the runtime class, which the macros provide.
    COwnClientFrame() = default;
};

IMPLEMENT_DYNCREATE(COwnClientFrame, CMDIFrameWnd)

TEST(MDIFrameWndOwnClient, ASubclassedClientSeesTheChildrenMadeAndDestroyedAroundItsDefaultHandling)
{
    DocumentLog().clear();
    TestApplication run(nullptr, RUNTIME_CLASS(COwnClientFrame));
    run.AddTemplate(nullptr, RUNTIME_CLASS(CTestChildFrame));
    CDocument* const document = run.App().OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    // A reference and not a copy: after the log is cleared below, it shows the entries of the
    // closing.
    const Log& log = DocumentLog();
    // Entries 0 and 1 belong to the document. The child frame may adjust its creation data first,
    // and only then is the client asked to create the window.
    EXPECT_EQ(log.at(2), "child frame PreCreateWindow");
    EXPECT_EQ(log.at(3), "client WM_MDICREATE");
    EXPECT_NE(std::find(log.begin(), log.end(), "client WM_MDICREATE done"), log.end());

    DocumentLog().clear();
    TestApplication::FrameOf(document)->SendMessage(WM_CLOSE);
    // Closing the child begins with a request to the client and ends with the document.
    EXPECT_EQ(log.front(), "client WM_MDIDESTROY");
    EXPECT_EQ(log.back(), "document gone");
    EXPECT_NE(std::find(log.begin(), log.end(), "client WM_MDIDESTROY done"), log.end());
    DocumentLog().clear();
}

// A document window's thread: a multi-document frame as its main window, showing a new document
// of the application's template; it keeps its thread's log once its loop is over.
class CDocumentThread : public CWinThread {
public:
    // The event is manual-reset and starts unsignalled. Automatic deletion is off because the
    // object is a local variable of the test and is read after the thread has ended.
    CDocumentThread() : m_ready(CreateEvent(nullptr, TRUE, FALSE, nullptr)) { m_bAutoDelete = FALSE; }
    ~CDocumentThread() override { CloseHandle(m_ready); }

    // Runs on the new thread. A window belongs to the thread that creates it, so making the frame
    // here ties its messages to this thread's loop.
    BOOL InitInstance() override
    {
        auto* const frame = static_cast<CMDIFrameWnd*>(RUNTIME_CLASS(CMDIFrameWnd)->CreateObject());
        if (frame->LoadFrame(128, WS_OVERLAPPEDWINDOW)) {
            m_pMainWnd = frame;
            frameWindow = frame->m_hWnd;
            opened = AfxGetApp()->OpenDocumentFile(nullptr) != nullptr;
        } else {
            delete frame;
        }
        // Signalled on failure too, so that `Start` doesn't wait out its time limit. The fields
        // are set before this, which lets the starting thread read them after its wait.
        SetEvent(m_ready);
        return frameWindow != nullptr;
    }
    int ExitInstance() override
    {
        // Copied on the thread itself before it ends; the test reads the copy once `Ended` has
        // returned true.
        log = DocumentLog();
        return CWinThread::ExitInstance();
    }

    // The order matters: `opened` is read only after the event has been signalled. The wait is
    // limited to 10000 ms, so a stuck thread fails the test and doesn't hang it.
    bool Start() { return CreateThread() && WaitForSingleObject(m_ready, 10000) == WAIT_OBJECT_0 && opened; }
    bool Ended() { return WaitForSingleObject(m_hThread, 10000) == WAIT_OBJECT_0; }

    HWND frameWindow = nullptr;
    bool opened = false;
    Log log;

private:
    const HANDLE m_ready;
};

TEST(MDIFrameWndThreads, EachThreadsLoopEndsWithItsFrameAndItsDocumentGoesOnce)
{
    for (const bool firstFirst : {true, false}) {
        SCOPED_TRACE(firstFirst ? "first closed first" : "second closed first");
        // Declared before the threads and so destroyed after them: they use the application and
        // its template.
        TestApplication run;
        run.AddTemplate(nullptr, RUNTIME_CLASS(CTestChildFrame));
        CDocumentThread first;
        CDocumentThread second;
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(second.Start());
        CDocumentThread& closed = firstFirst ? first : second;
        CDocumentThread& other = firstFirst ? second : first;

        // Posted, so that the call returns at once and the frame is closed by its own thread's
        // loop.
        ASSERT_TRUE(PostMessage(closed.frameWindow, WM_CLOSE, 0, 0));
        ASSERT_TRUE(closed.Ended());
        EXPECT_TRUE(IsWindow(other.frameWindow));
        ASSERT_TRUE(PostMessage(other.frameWindow, WM_CLOSE, 0, 0));
        ASSERT_TRUE(other.Ended());

        // Both threads have ended by now, so their logs can be read without synchronisation.
        for (const CDocumentThread* thread : {&first, &second}) {
            EXPECT_FALSE(IsWindow(thread->frameWindow));
            EXPECT_EQ(std::count(thread->log.begin(), thread->log.end(), "document gone"), 1);
        }
    }
}

}  // namespace mdi_frame_wnd_test
