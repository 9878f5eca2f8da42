#include "tests/app/TestDocumentWindow.h"

#include "app/VantorChildFrame.h"
#include "document/VantorDoc.h"
#include "document/VantorDocView.h"
#include "foundation/data/UtilMessageDlg.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/document/TestTimetableFiles.h"

TestViewScript g_testViewScript;

IMPLEMENT_DYNCREATE(CTestFrameView, CVantorPlainView)

BEGIN_MESSAGE_MAP(CTestFrameView, CVantorPlainView)
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(kTestViewCommands[0], kTestViewCommands[0], &CTestFrameView::OnViewCommand)
    ON_COMMAND_RANGE(kTestViewCommands[1], kTestViewCommands[1], &CTestFrameView::OnViewCommand)
END_MESSAGE_MAP()

bool CTestFrameView::GetSidePaneRect(RECT& screen) const
{
    if (!g_testViewScript.sidePane)
        return false;
    screen = *g_testViewScript.sidePane;
    return true;
}

void CTestFrameView::ShowTabBarMessage(const CString& message, int milliseconds)
{
    g_testViewScript.message = message;
    g_testViewScript.messageTime = milliseconds;
}

void CTestFrameView::OnDestroy()
{
    g_testViewScript.destroyedWhileClosing = CVantorChildFrame::IsClosingOnThisThread();
    CVantorPlainView::OnDestroy();
}

namespace test {
namespace {

constexpr UINT kTestDocumentResource = 129;

int RecordBox(const CString& text, const CDataStringID& caption, UINT style)
{
    DocumentWindowTest::Boxes().push_back({text, caption.GetText(), style});
    return IDOK;
}

}  // namespace

bool ScriptedPasswords::AskPassword(const PasswordQuestion& question, CString& password)
{
    m_retries.push_back(question.retry);
    if (m_answers.empty() || !m_answers.front()) {
        m_answers.clear();
        return false;
    }
    password = *m_answers.front();
    m_answers.pop_front();
    return true;
}

std::vector<RecordedBox>& DocumentWindowTest::Boxes()
{
    static std::vector<RecordedBox> boxes;
    return boxes;
}

DocumentWindowTest::DocumentWindowTest()
{
    g_testViewScript = TestViewScript();
    Boxes().clear();
    SetDataMessageBox(&RecordBox);
    m_app.AddDocTemplate(new CMultiDocTemplate(kTestDocumentResource, RUNTIME_CLASS(CVantorDocView),
        RUNTIME_CLASS(CVantorChildFrame), RUNTIME_CLASS(CTestFrameView)));
    m_frame = new CVantorMainFrame(m_owner.m_thread);
    EXPECT_TRUE(m_frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW));
    // The template's child frames go into the application's main window, as into a thread's.
    m_app.m_pMainWnd = m_frame;
    m_frame->SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
    m_frame->ShowWindow(SW_SHOW);
}

DocumentWindowTest::~DocumentWindowTest()
{
    m_frame->DestroyWindow();
    m_app.m_pMainWnd = nullptr;
    LeaveDocument(m_owner.m_thread);
}

void DocumentWindowTest::WriteTimetable(const wchar_t* name, bool empty) const
{
    if (empty)
        ASSERT_TRUE(WriteTimetableFile(Path(name), L""));
    else
        ASSERT_TRUE(WriteTimetableParts(Path(name), L"", {{L"T", L"<T><t i=\"T1\" N=\"Tom\"/></T>"}}));
}

CVantorFileDesc DocumentWindowTest::WithoutPassword(const CString& path)
{
    CVantorFileDesc desc(path, CString(), -1);
    desc.SetPassword(CString());
    return desc;
}

void DocumentWindowTest::Open(const wchar_t* name)
{
    m_frame->OpenFile(WithoutPassword(Path(name)), nullptr);
}

}  // namespace test
