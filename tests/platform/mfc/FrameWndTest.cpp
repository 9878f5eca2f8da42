#include "platform/mfc/CmdUI.h"
#include "platform/mfc/CreateContext.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/windows/DeferredPlacement.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "tests/platform/mfc/ControlBarTestBars.h"
#include "tests/platform/ui/DialogFixtures.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/mfc/TestDocument.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frame_wnd_test {

constexpr int kStatusHeight = 20;

// A status bar's stand-in: it takes its height at the bottom of what the layout leaves, and counts
// the layouts it takes part in.
class CStatusStandIn : public CWnd {
public:
    // Lets a test tell a layout that was really done from one that was only asked for.
    int layouts = 0;

protected:
    // The frame sends WM_SIZEPARENT to its children in turn, and lParam carries the area still
    // free. A bar places itself in that area and cuts its part off, and the pane gets what
    // remains. If 500 by 300 is free, this bar goes to y 280 and leaves 500 by 280.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        ++layouts;
        auto* const layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        RECT& rest = layout->rect;
        // DeferWindowPos may return a different handle from the one it was given, so the result
        // has to be stored for the next window to use.
        layout->hDWP = DeferWindowPos(layout->hDWP, m_hWnd, nullptr, rest.left, rest.bottom - kStatusHeight,
            rest.right - rest.left, kStatusHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        // Only after the bar has been placed, since its top was reckoned from the old bottom edge.
        rest.bottom -= kStatusHeight;
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStatusStandIn, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CStatusStandIn::OnSizeParent)
END_MESSAGE_MAP()

// A view that answers the click itself, without the frame's view activation.
class CSelfActivatingView : public CTestView {
    DECLARE_DYNCREATE(CSelfActivatingView)

protected:
    CSelfActivatingView() = default;

    // CView's own handler is the one that tells the frame to change its active view. This one does
    // not call it, so the window is activated but the active view stays as it was. It is reached
    // through the message map entry below.
    int OnMouseActivate(CWnd*, UINT, UINT) { return MA_ACTIVATE; }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CSelfActivatingView, CTestView)

BEGIN_MESSAGE_MAP(CSelfActivatingView, CTestView)
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

// The child's rectangle in its parent's client area.
RECT PlaceOf(HWND child)
{
    RECT rect;
    GetWindowRect(child, &rect);
    // Maps from the screen, given as a null window, and treats the rectangle as its two corner
    // points.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

// The frame of a new document of a template with the frame class.
CFrameWnd* OpenFrameOf(TestApplication& run, const CRuntimeClass* frameClass)
{
    run.AddTemplate(nullptr, frameClass);
    CDocument* const document = run.App().OpenDocumentFile(nullptr);
    // Null when no document could be opened, which callers have to check before they use the
    // frame.
    return document != nullptr ? TestApplication::FrameOf(document) : nullptr;
}

class FrameWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Entries from an earlier test would otherwise show up in the comparisons of this one.
        DocumentLog().clear();
        m_run.AddTemplate();
        m_document = m_run.App().OpenDocumentFile(nullptr);
        ASSERT_NE(m_document, nullptr);
        m_frame = TestApplication::FrameOf(m_document);
        m_view = TestApplication::ViewOf(m_document);
    }
    void TearDown() override { DocumentLog().clear(); }

    // A second view of the document inside the frame.
    CView* AddView(const CRuntimeClass* viewClass, UINT id)
    {
        // The context is how the new view learns which document it belongs to.
        CCreateContext context;
        context.m_pCurrentDoc = m_document;
        auto* const view = static_cast<CView*>(viewClass->CreateObject());
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 50, 50), m_frame, id, &context));
        return view;
    }

    // The thread's idle work, as its loop runs it, with the frame as its main window.
    void RunIdle()
    {
        // Idle work is done for the application's main window, so the frame takes that place for
        // one pass. The real main frame is put back afterwards, as the rest of the application
        // expects it there.
        m_run.App().m_pMainWnd = m_frame;
        m_run.App().OnIdle(0);
        m_run.App().m_pMainWnd = &m_run.MainFrame();
    }

    TestApplication m_run;
    CDocument* m_document = nullptr;
    CFrameWnd* m_frame = nullptr;
    CView* m_view = nullptr;
};

TEST_F(FrameWndTest, TheBarsTakeTheirPartOfTheClientAreaAndThePaneTheRest)
{
    CStatusStandIn status;
    ASSERT_TRUE(status.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_frame, AFX_IDW_STATUS_BAR));
    CRect client;
    m_frame->GetClientRect(client);
    // With no more height than the bar's, there would be nothing left to show that the view gets
    // the rest.
    ASSERT_GT(client.Height(), kStatusHeight);

    m_frame->RecalcLayout();

    EXPECT_EQ(status.layouts, 1);
    EXPECT_EQ(PlaceOf(status.m_hWnd), (RECT{0, client.bottom - kStatusHeight, client.right, client.bottom}));
    EXPECT_EQ(PlaceOf(m_view->m_hWnd), (RECT{0, 0, client.right, client.bottom - kStatusHeight}));

    // Asked for twice, the layout is done once, at the next idle time.
    m_frame->DelayRecalcLayout();
    m_frame->DelayRecalcLayout();
    EXPECT_EQ(status.layouts, 1);
    RunIdle();
    EXPECT_EQ(status.layouts, 2);
    // A second idle pass finds nothing to do, which shows that the first one used up the request.
    RunIdle();
    EXPECT_EQ(status.layouts, 2);

    // A new size lays the frame out again.
    m_frame->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    // The rectangle read earlier belongs to the old size, so it is read again before it is
    // compared.
    m_frame->GetClientRect(client);
    EXPECT_EQ(status.layouts, 3);
    EXPECT_EQ(PlaceOf(m_view->m_hWnd), (RECT{0, 0, client.right, client.bottom - kStatusHeight}));

    // The status bar shows the frame's message texts.
    m_frame->SetMessageText(L"Ready");
    CString text;
    status.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Ready"));
    // The object lives on the stack, so its window is destroyed while the object still exists.
    status.DestroyWindow();
}

// Its prompts name the command.
class CPromptFrame : public CTestFrame {
    DECLARE_DYNCREATE(CPromptFrame)

public:
    void GetMessageString(UINT id, CString& message) const override { message.Format(L"prompt %u", id); }

protected:
    CPromptFrame() = default;
};

IMPLEMENT_DYNCREATE(CPromptFrame, CTestFrame)

TEST(FrameWndPrompts, TheStatusBarShowsTheSelectedItemsPromptAndTheIdleTextWhenTheMenuCloses)
{
    TestApplication run;
    CFrameWnd* const frame = OpenFrameOf(run, RUNTIME_CLASS(CPromptFrame));
    ASSERT_NE(frame, nullptr);
    CStatusStandIn status;
    ASSERT_TRUE(status.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_STATUS_BAR));
    CMenu menu;
    menu.CreatePopupMenu();
    // Sends WM_MENUSELECT as a menu does, with the item in the low word, the flags in the high
    // word and the menu's handle in lParam, then reads back what the status bar shows.
    const auto shown = [&](UINT item, UINT flags, HMENU handle) {
        frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(item), static_cast<WORD>(flags)),
            reinterpret_cast<LPARAM>(handle));
        CString text;
        status.GetWindowText(text);
        return std::wstring(static_cast<LPCTSTR>(text));
    };

    EXPECT_EQ(shown(3906, MF_STRING, menu.m_hMenu), L"prompt 3906");
    // For an item that opens a submenu the low word is a position and not a command, so the 2 must
    // not turn into "prompt 2".
    EXPECT_EQ(shown(2, MF_POPUP, menu.m_hMenu), L"prompt 0");
    // Flags of 0xFFFF with no menu handle are how Windows reports that the menu has closed.
    EXPECT_EQ(shown(0, 0xFFFF, nullptr), L"prompt " + std::to_wstring(AFX_IDS_IDLEMESSAGE));
    status.DestroyWindow();
}

// Serves as the tool's control id and so as the command its prompt names. The tool on the plain
// bar takes the next number.
constexpr UINT kFlyByToolId = 3906;

TEST(FrameWndPrompts, ThePromptFollowsTheToolUnderThePointerOfAFlyByBarAndComesBackToIdle)
{
    TestApplication run;
    CFrameWnd* const frame = OpenFrameOf(run, RUNTIME_CLASS(CPromptFrame));
    ASSERT_NE(frame, nullptr);
    CSizedBar status(CSize(0, 20)), bar(CSize(200, 30)), plain(CSize(200, 30));
    ASSERT_TRUE(status.Create(frame, CBRS_ALIGN_BOTTOM, AFX_IDW_STATUS_BAR));
    // This bar differs from the plain one in CBRS_FLYBY, which asks for prompts, and
    // CBRS_TOOLTIPS, which the ToolTipsEnabled check reads.
    ASSERT_TRUE(bar.Create(frame, CBRS_ALIGN_TOP | CBRS_FLYBY | CBRS_TOOLTIPS, 0xE810));
    ASSERT_TRUE(plain.Create(frame, CBRS_ALIGN_TOP, 0xE811));
    CWnd tool;
    ASSERT_TRUE(tool.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 5, 50, 25), &bar, kFlyByToolId));
    CWnd plainTool;
    ASSERT_TRUE(plainTool.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 5, 50, 25), &plain, kFlyByToolId + 1));
    // The bars get their places here, and the points below are turned into screen positions from
    // those places.
    frame->RecalcLayout();
    EXPECT_TRUE(bar.ToolTipsEnabled());

    // Hands a mouse move straight to PreTranslateMessage, without the queue. The point is given in
    // the window's client area, but MSG carries it in screen coordinates, so it is converted
    // first.
    const auto promptAfter = [&](const CWnd& window, CPoint client) {
        MSG message{};
        message.hwnd = window.m_hWnd;
        message.message = WM_MOUSEMOVE;
        message.pt = client;
        window.ClientToScreen(&message.pt);
        frame->PreTranslateMessage(&message);
        CString text;
        status.GetWindowText(text);
        return std::wstring(static_cast<LPCTSTR>(text));
    };
    const std::wstring idle = L"prompt " + std::to_wstring(AFX_IDS_IDLEMESSAGE);
    const std::wstring prompt = L"prompt " + std::to_wstring(kFlyByToolId);

    EXPECT_EQ(promptAfter(tool, CPoint(3, 3)), prompt);
    // The tool covers x from 10 to 50 and y from 5 to 25 of the bar. The point (150, 10) misses
    // it, while (20, 10) hits it although the message names the bar and not the tool.
    EXPECT_EQ(promptAfter(bar, CPoint(150, 10)), idle);
    EXPECT_EQ(promptAfter(bar, CPoint(20, 10)), prompt);
    // A bar without fly-by prompts shows none, and the pointer leaving brings the idle prompt back.
    EXPECT_EQ(promptAfter(plainTool, CPoint(3, 3)), idle);
    // A marker text: if a further move over the plain tool set the idle prompt again, the marker
    // would be gone.
    status.SetWindowText(L"untouched");
    EXPECT_EQ(promptAfter(plainTool, CPoint(4, 4)), L"untouched");
    tool.DestroyWindow();
    plainTool.DestroyWindow();
}

// Refuses its window before it is made.
class CRefusingFrame : public CTestFrame {
    DECLARE_DYNCREATE(CRefusingFrame)

protected:
    CRefusingFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCT& creation) override
    {
        // The base class still runs, which puts "frame PreCreateWindow" into the log; the FALSE
        // after it is what stops the window from being made.
        CTestFrame::PreCreateWindow(creation);
        return FALSE;
    }
};

IMPLEMENT_DYNCREATE(CRefusingFrame, CTestFrame)

TEST(FrameWndRefused, AFrameThatIsNeverMadeLeavesNoDocumentOrFrameBehind)
{
    DocumentLog().clear();
    TestApplication run;
    CMultiDocTemplate& docTemplate = run.AddTemplate(nullptr, RUNTIME_CLASS(CRefusingFrame));

    EXPECT_EQ(docTemplate.OpenDocumentFile(nullptr, TRUE), nullptr);

    // The document is made and initialised before its frame is tried. When the frame fails, it
    // goes first and the document after it, so neither is left to the caller.
    EXPECT_EQ(DocumentLog(), (std::vector<std::string>{"document made", "document OnNewDocument",
                                 "frame PreCreateWindow", "frame gone", "document gone"}));
    // The template's list of open documents must be empty too, or it would keep a pointer to the
    // deleted document.
    EXPECT_EQ(docTemplate.GetFirstDocPosition(), nullptr);
    DocumentLog().clear();
}

TEST_F(FrameWndTest, AClickMakesTheViewActiveUnlessItAnswersTheClickItself)
{
    CView* const second = AddView(RUNTIME_CLASS(CTestView), AFX_IDW_PANE_FIRST + 1);
    CView* const own = AddView(RUNTIME_CLASS(CSelfActivatingView), AFX_IDW_PANE_FIRST + 2);
    // Adding views does not change the active one, so a change seen below comes from a click.
    ASSERT_EQ(m_frame->GetActiveView(), m_view);
    const auto click = [&](CView* view) {
        // WM_MOUSEACTIVATE carries the top-level window in wParam, and in lParam the hit-test code
        // in the low word and the mouse message in the high word.
        return ::SendMessage(view->m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_frame->m_hWnd),
            MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    };

    DocumentLog().clear();
    EXPECT_EQ(click(second), MA_ACTIVATE);
    EXPECT_EQ(m_frame->GetActiveView(), second);
    // The old view is told before the new one, so there is no moment with two active views.
    EXPECT_EQ(DocumentLog(), (std::vector<std::string>{"view deactivated", "view activated"}));

    // The answer is the same as for the other view, so only the active view shows the difference:
    // it is still the second.
    EXPECT_EQ(click(own), MA_ACTIVATE);
    EXPECT_EQ(m_frame->GetActiveView(), second);
}

TEST_F(FrameWndTest, TheFramesAcceleratorsBecomeItsCommands)
{
    RegisterResourceFixtures();
    // Made with new and not deleted here, because a frame window deletes its object when the
    // window is destroyed.
    auto* const frame = new CFrameWnd;
    // One resource id serves for both the menu and the accelerator table, which the next checks
    // look for.
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    ASSERT_NE(frame->m_hAccelTable, nullptr);
    ASSERT_NE(frame->m_hMenuDefault, nullptr);
    EXPECT_EQ(frame->GetMenu()->m_hMenu, frame->m_hMenuDefault);
    // Takes the menu off the window. The keys below are still translated, as that depends on the
    // accelerator table and not on the menu.
    frame->SetMenu(nullptr);
    EXPECT_EQ(frame->GetMenu(), nullptr);

    // F1 is the table's command 57670, which no one takes: it is translated all the same.
    MSG key{};
    key.hwnd = frame->m_hWnd;
    key.message = WM_KEYDOWN;
    key.wParam = VK_F1;
    // TRUE means that the key was used up and must not be dispatched. 'Q' is not in the table, so
    // it gives FALSE and would go on to the focused window.
    EXPECT_TRUE(frame->PreTranslateMessage(&key));
    key.wParam = 'Q';
    EXPECT_FALSE(frame->PreTranslateMessage(&key));
    frame->DestroyWindow();
}

// Takes command 3906 and asks for the state of 57616 through the recent-file list's pattern.
class CMenuFrame : public CTestFrame {
    DECLARE_DYNCREATE(CMenuFrame)

protected:
    CMenuFrame() = default;

    // Does nothing when called: its entry in the message map is enough to have item 3906 enabled.
    void OnNew() {}
    void OnUpdateDisabled(CCmdUI* update) { update->Enable(FALSE); }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CMenuFrame, CTestFrame)

BEGIN_MESSAGE_MAP(CMenuFrame, CTestFrame)
    ON_COMMAND(3906, &CMenuFrame::OnNew)
    ON_UPDATE_COMMAND_UI(3902, &CMenuFrame::OnUpdateDisabled)
END_MESSAGE_MAP()

TEST(FrameWndMenus, APopupsItemsAreEnabledByTheirUpdateHandlersOrElseByWhetherAHandlerTakesThem)
{
    RegisterResourceFixtures();
    TestApplication run;
    CFrameWnd* const frame = OpenFrameOf(run, RUNTIME_CLASS(CMenuFrame));
    ASSERT_NE(frame, nullptr);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(128));
    CMenu* const popup = menu.GetSubMenu(0);

    // Sent directly, so the update pass runs without the menu being shown or any input being
    // needed.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), 0);

    const auto disabled = [&](UINT id) { return (popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    // Three cases: 3906 has a command handler and is enabled, 3902 is disabled by its update
    // handler, and 3904 has neither handler and is disabled for want of anyone to take it.
    EXPECT_FALSE(disabled(3906));
    EXPECT_TRUE(disabled(3902));
    EXPECT_TRUE(disabled(3904));
}

}  // namespace frame_wnd_test
