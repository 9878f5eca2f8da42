/*
 * Opens documents through a multi-document template in a test application and checks the objects,
 * windows, titles and command routing that result. The test documents, frames and views add lines
 * to one shared DocumentLog as they are made, activated and destroyed, and the fixture empties
 * that log around each test. Three of the tests compare the log with literal entries, so the order
 * of the steps is part of what they check. The others read the state back from the document, its
 * frame or the application.
 */
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/support/mfc/RoutedTargets.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/mfc/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace doc_template_test {

using Log = std::vector<std::string>;

// Refuses its window once the base has joined it to its document.
class CRefusingView : public CTestView {
    DECLARE_DYNCREATE(CRefusingView)

public:
    // Static because the template makes and destroys the view itself: the test has no object to
    // ask, and these handles stay readable after it has gone.
    static inline HWND made = nullptr;
    static inline HWND frame = nullptr;

protected:
    CRefusingView() = default;

    // Reached through the ON_WM_CREATE entry of the message map; without that entry the view would
    // be made normally and the failure would not happen.
    int OnCreate(CREATESTRUCT* creation)
    {
        CTestView::OnCreate(creation);
        made = m_hWnd;
        frame = ::GetParent(m_hWnd);
        // -1 from WM_CREATE makes the window's creation fail, and with it the opening of the
        // document.
        return -1;
    }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CRefusingView, CTestView)

BEGIN_MESSAGE_MAP(CRefusingView, CTestView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class DocTemplateTest : public testing::Test {
protected:
    // The log is cleared on both sides: a test's local TestApplication is destroyed before
    // TearDown runs, so what its end logs is emptied as well.
    void SetUp() override { DocumentLog().clear(); }
    void TearDown() override { DocumentLog().clear(); }
};

TEST_F(DocTemplateTest, OpeningANewDocumentMakesTheDocumentItsFrameAndItsActiveViewInOrder)
{
    TestApplication run;
    CMultiDocTemplate& docTemplate = run.AddTemplate();

    CDocument* const document = docTemplate.OpenDocumentFile(nullptr, TRUE);

    ASSERT_NE(document, nullptr);
    // The view's OnCreate stands after the frame's OnCreateClient because the view is made as the
    // frame's client while the frame itself is being created. 0xE900 is AFX_IDW_PANE_FIRST, the
    // child id checked below.
    EXPECT_EQ(DocumentLog(), (Log{"document made", "document OnNewDocument", "frame PreCreateWindow",
                                 "frame OnCreate", "frame OnCreateClient", "view OnCreate 0xE900",
                                 "view OnInitialUpdate", "view activated"}));
    POSITION position = document->GetFirstViewPosition();
    ASSERT_NE(position, nullptr);
    CView* const view = document->GetNextView(position);
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(view->GetDocument(), document);
    EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    CFrameWnd* const frame = view->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CTestFrame)));
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(frame->GetActiveDocument(), document);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(::GetWindow(frame->m_hWnd, GW_OWNER), run.MainFrame().m_hWnd);
    EXPECT_EQ(document->GetDocTemplate(), &docTemplate);
    position = docTemplate.GetFirstDocPosition();
    EXPECT_EQ(docTemplate.GetNextDoc(position), document);

    // Its only frame's close closes the document, and everything goes.
    DocumentLog().clear();
    // Copied out first, since closing destroys the frame object along with its window and frame
    // may not be used afterwards.
    const HWND frameWindow = frame->m_hWnd;
    ::SendMessage(frameWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(frameWindow));
    EXPECT_EQ(DocumentLog(), (Log{"view deactivated", "view gone", "frame gone", "document gone"}));
    EXPECT_EQ(docTemplate.GetFirstDocPosition(), nullptr);
}

TEST_F(DocTemplateTest, AViewThatFailsLeavesNoDocumentFrameOrWindowBehind)
{
    TestApplication run;
    CMultiDocTemplate& docTemplate = run.AddTemplate(nullptr, nullptr, RUNTIME_CLASS(CRefusingView));

    EXPECT_EQ(docTemplate.OpenDocumentFile(nullptr, TRUE), nullptr);

    const Log& log = DocumentLog();
    // A count of 0 would mean an object left behind, 2 one destroyed twice.
    for (const char* gone : {"view gone", "frame gone", "document gone"})
        EXPECT_EQ(std::count(log.begin(), log.end(), gone), 1) << gone;
    EXPECT_EQ(log.back(), "document gone");
    // Shows that the view did get a window; with null handles the two IsWindow checks would pass
    // without proving anything.
    ASSERT_NE(CRefusingView::made, nullptr);
    EXPECT_FALSE(IsWindow(CRefusingView::made));
    EXPECT_FALSE(IsWindow(CRefusingView::frame));
    EXPECT_EQ(docTemplate.GetFirstDocPosition(), nullptr);
}

TEST_F(DocTemplateTest, TheApplicationsNewCommandOpensANewDocumentOfItsTemplate)
{
    TestApplication run;
    CMultiDocTemplate& docTemplate = run.AddTemplate();

    EXPECT_TRUE(run.App().OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr));
    // FileNothing succeeds without opening a document, while a fresh CCommandLineInfo asks for a
    // new one. With the command above that makes 1 + 0 + 1 = 2 documents.
    CCommandLineInfo nothing;
    nothing.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(run.App().ProcessShellCommand(nothing));
    CCommandLineInfo fresh;
    EXPECT_TRUE(run.App().ProcessShellCommand(fresh));

    int documents = 0;
    for (POSITION position = docTemplate.GetFirstDocPosition(); position != nullptr; docTemplate.GetNextDoc(position))
        ++documents;
    EXPECT_EQ(documents, 2);
    EXPECT_TRUE(run.App().SaveAllModified());
    EXPECT_FALSE(run.App().OnDDECommand(nullptr));
}

TEST_F(DocTemplateTest, TheDocumentKeepsItsPathTitleAndModifiedFlagAndItsPathJoinsTheRecentFiles)
{
    TestApplication run;
    CMultiDocTemplate& docTemplate = run.AddTemplate();
    CDocument* const document = docTemplate.OpenDocumentFile(nullptr, TRUE);
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(document->GetPathName().IsEmpty());

    run.App().LoadStdProfileSettings(4);

    document->SetModifiedFlag();
    document->SetPathName(L"C:\\Schools\\North.rvx", FALSE);
    document->SetPathName(L"C:\\Schools\\South.rvx");

    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), CString(L"C:\\Schools\\South.rvx"));
    EXPECT_EQ(document->GetTitle(), CString(L"South.rvx"));
    // Only the path given with its recent-file flag joins the application's list, in the profile at once.
    EXPECT_EQ(run.App().GetProfileString(L"Recent File List", L"File1"), CString(L"C:\\Schools\\South.rvx"));
    // The list holds one path, so File2 falls back to the default given here, while GetSize below
    // still gives the capacity of 4.
    EXPECT_EQ(run.App().GetProfileString(L"Recent File List", L"File2", L"(none)"), CString(L"(none)"));
    ASSERT_NE(run.App().m_pRecentFileList, nullptr);
    EXPECT_EQ(run.App().m_pRecentFileList->GetSize(), 4);
}

TEST_F(DocTemplateTest, TheFramesTitleNamesTheDocumentBeforeTheApplicationOnlyWithAddToTitle)
{
    TestApplication run;
    CMultiDocTemplate& docTemplate = run.AddTemplate();
    CDocument* const document = docTemplate.OpenDocumentFile(nullptr, TRUE);
    ASSERT_NE(document, nullptr);
    CFrameWnd* const frame = TestApplication::FrameOf(document);
    CString text;
    frame->GetWindowText(text);
    EXPECT_EQ(text, CString(L"App"));

    // The new title shows at the thread's next idle time.
    document->SetTitle(L"Doc");
    frame->GetWindowText(text);
    EXPECT_EQ(text, CString(L"App"));
    // The document's frame stands in as the main window for one idle pass, so that the pass
    // updates its title; the real main frame is put back for the rest of the run.
    run.App().m_pMainWnd = frame;
    run.App().OnIdle(0);
    run.App().m_pMainWnd = &run.MainFrame();
    frame->GetWindowText(text);
    EXPECT_EQ(text, CString(L"Doc - App"));

    // Without the style the frame's text is its own.
    CFrameWnd* const plain = new CFrameWnd;
    // The style is given without FWS_ADDTOTITLE, which LoadFrame's default would include, so even
    // OnUpdateFrameTitle(TRUE) leaves the text alone.
    ASSERT_TRUE(plain->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    plain->SetWindowText(L"Mine");
    plain->OnUpdateFrameTitle(TRUE);
    plain->GetWindowText(text);
    EXPECT_EQ(text, CString(L"Mine"));
    // A CFrameWnd deletes itself once its window has been destroyed, so no delete follows.
    plain->DestroyWindow();
}

ROUTED_CLASS(CRoutedView, CTestView, "view", 101)
ROUTED_CLASS(CRoutedDocument, CTestDocument, "document", 102)
ROUTED_CLASS(CRoutedFrame, CTestFrame, "frame", 104)

class CRoutedTemplate : public CMultiDocTemplate {
public:
    CRoutedTemplate()
        : CMultiDocTemplate(128, RUNTIME_CLASS(CRoutedDocument), RUNTIME_CLASS(CRoutedFrame), RUNTIME_CLASS(CRoutedView))
    {
    }

protected:
    void OnRouted(UINT id) { DocumentLog().push_back("template " + std::to_string(id)); }
    void OnUpdateRouted(CCmdUI* update) { DocumentLog().push_back("template update " + std::to_string(update->m_nID)); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutedTemplate, CMultiDocTemplate)
    ON_COMMAND_RANGE(101, 103, &CRoutedTemplate::OnRouted)
    ON_UPDATE_COMMAND_UI_RANGE(101, 103, &CRoutedTemplate::OnUpdateRouted)
END_MESSAGE_MAP()

TEST_F(DocTemplateTest, AFramesCommandsReachItsViewDocumentTemplateItselfAndTheApplicationInThatOrder)
{
    TestApplication run(std::make_unique<CRoutedApp>());
    auto* const docTemplate = new CRoutedTemplate;
    run.AddTemplate(docTemplate);
    CDocument* const document = docTemplate->OpenDocumentFile(nullptr, TRUE);
    ASSERT_NE(document, nullptr);
    CFrameWnd* const frame = TestApplication::FrameOf(document);

    // The template also answers 101 and 102, and the frame 101, so the first rows show who is
    // asked earlier and not merely who has a handler.
    const struct {
        UINT id;
        const char* reached;
    } rows[] = {
        {101, "view 101"},
        {102, "document 102"},
        {103, "template 103"},
        {104, "frame 104"},
        {105, "application 105"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        DocumentLog().clear();
        frame->SendMessage(WM_COMMAND, row.id);
        // A menu's command is first asked whether it is enabled: the same routing answers.
        const std::string reached = row.reached;
        // For 102, reached is "document 102" and who is "document", so the log must hold "document
        // update 102" and then "document 102".
        const std::string who = reached.substr(0, reached.find(' '));
        EXPECT_EQ(DocumentLog(), (Log{who + " update " + std::to_string(row.id), reached}));

        DocumentLog().clear();
        CCmdUI update;
        update.m_nID = row.id;
        EXPECT_TRUE(update.DoUpdate(frame, FALSE));
        EXPECT_EQ(DocumentLog(), Log{who + " update " + std::to_string(row.id)});
    }

    // Without the view the frame's commands skip it.
    frame->SetActiveView(nullptr);
    DocumentLog().clear();
    frame->SendMessage(WM_COMMAND, 101);
    // The document and the template are reached through the active view, so they drop out with it:
    // 101 is in the template's range, yet the frame answers.
    EXPECT_EQ(DocumentLog().back(), "frame 101");
}

}  // namespace doc_template_test
