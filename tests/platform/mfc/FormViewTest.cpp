/*
 * Puts form views into a document's frame and checks their placement, data exchange, keyboard
 * handling and failed creation. The fixture registers the dialog templates, opens a new document
 * and keeps the frame and page that this makes, so the page has had its initial update before a
 * test body starts. Keys take effect when the messages are pumped, so checks on focus and commands
 * come after a pump. A page without controls and pages that cannot be made are tested outside the
 * fixture.
 */
#include "platform/mfc/views/FormView.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/input/Accelerators.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/platform/ui/DialogFixtures.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace form_view_test {

// A page on its template as the program's pages are: its first edit shows a member, its second is
// bound to an object, and its initial update turns scrolling off.
class CPageView : public CFormView {
    DECLARE_DYNCREATE(CPageView)

public:
    static constexpr UINT kAcceleratorCommand = 7390;

    CString title = L"Alpha";
    CEdit bound;
    // Counts exchanges in either direction, since DoDataExchange serves both loading and saving.
    int exchanges = 0;
    int acceleratorCommands = 0;

    void OnInitialUpdate() override
    {
        // The base class runs the exchange that fills the controls. The zero size is set after it
        // so that it has the last word: with nothing to scroll through, no scroll bar appears
        // however small the page gets.
        CFormView::OnInitialUpdate();
        SetScrollSizes(MM_TEXT, CSize(0, 0));
    }

protected:
    // Protected, so a page is made through its runtime class, as the document template does it.
    CPageView()
        : CFormView(61012)
    {
    }

    void DoDataExchange(CDataExchange* exchange) override
    {
        ++exchanges;
        DDX_Text(exchange, 7301, title);
        // Ties the CEdit to the window that the template made instead of creating another, so
        // bound.m_hWnd becomes the handle of control 7302.
        DDX_Control(exchange, 7302, bound);
    }

    void OnAcceleratorCommand() { ++acceleratorCommands; }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CPageView, CFormView)

BEGIN_MESSAGE_MAP(CPageView, CFormView)
    ON_COMMAND(CPageView::kAcceleratorCommand, &CPageView::OnAcceleratorCommand)
END_MESSAGE_MAP()

class CEmptyPageView : public CFormView {
    DECLARE_DYNCREATE(CEmptyPageView)

protected:
    CEmptyPageView()
        : CFormView(61013)
    {
    }
};

IMPLEMENT_DYNCREATE(CEmptyPageView, CFormView)

// Pages whose template has a control of a class that is not registered, or is missing.
class CBrokenPageView : public CFormView {
    DECLARE_DYNCREATE(CBrokenPageView)

protected:
    CBrokenPageView()
        : CFormView(61001)
    {
    }
};

IMPLEMENT_DYNCREATE(CBrokenPageView, CFormView)

class CMissingPageView : public CFormView {
    DECLARE_DYNCREATE(CMissingPageView)

protected:
    CMissingPageView()
        : CFormView(65000)
    {
    }
};

IMPLEMENT_DYNCREATE(CMissingPageView, CFormView)

class FormViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The templates must be registered before the document opens, because opening it creates
        // the page from template 61012.
        RegisterResourceFixtures();
        run.AddTemplate(nullptr, nullptr, RUNTIME_CLASS(CPageView));
        CDocument* const document = run.App().OpenDocumentFile(nullptr);
        ASSERT_NE(document, nullptr);
        frame = TestApplication::FrameOf(document);
        // Gives null when the view is of another class. The assertion below then fails the set-up,
        // and the test body is not run.
        page = dynamic_cast<CPageView*>(TestApplication::ViewOf(document));
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(page, nullptr);
    }
    // Handles what is still queued while the application is alive, since the fixture's members are
    // destroyed only after TearDown.
    void TearDown() override { PumpUntilIdle(); }

    HWND Control(int id) const { return ::GetDlgItem(page->m_hWnd, id); }

    TestApplication run;
    CFrameWnd* frame = nullptr;
    CPageView* page = nullptr;
};

}  // namespace form_view_test

using form_view_test::FormViewTest;

TEST_F(FormViewTest, ThePageIsTheFramesPaneWithItsControlsAtTheirDialogUnits)
{
    EXPECT_EQ(page->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(::GetParent(page->m_hWnd), frame->m_hWnd);
    const DWORD style = page->GetStyle();
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME), 0U) << "no frame of its own";
    CRect pane;
    page->GetWindowRect(pane);
    frame->ScreenToClient(pane);
    CRect client;
    frame->GetClientRect(client);
    EXPECT_EQ(pane.Size(), client.Size()) << "the frame's layout places it";

    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. With a base of 8 by 16, for example, {7, 7, 107, 21} becomes {14, 14, 214, 42}
    // in pixels.
    const auto baseUnits = DialogBaseUnits(page->m_hWnd);
    ASSERT_TRUE(baseUnits.has_value());
    const struct {
        int id;
        RECT units;
    } controls[] = {{7301, {7, 7, 107, 21}}, {7302, {7, 25, 107, 39}}, {7303, {7, 43, 67, 55}}};
    for (const auto& control : controls) {
        RECT place;
        GetWindowRect(Control(control.id), &place);
        page->ScreenToClient(&place);
        EXPECT_EQ(place, DialogUnitsToPixels(control.units, *baseUnits)) << "control " << control.id;
    }
}

TEST_F(FormViewTest, TheInitialUpdateExchangesTheControlsAndTurnsScrollingOff)
{
    EXPECT_EQ(page->exchanges, 1);
    wchar_t shown[16] = {};
    GetWindowText(Control(7301), shown, 16);
    EXPECT_STREQ(shown, L"Alpha");
    EXPECT_EQ(page->bound.m_hWnd, Control(7302));
    EXPECT_EQ(page->GetTotalSize(), CSize(0, 0));
    // The first size is too small for controls that reach 107 units across, where a scrolling view
    // would show its bars; the second has room to spare.
    for (const SIZE size : {SIZE{60, 40}, SIZE{1200, 900}}) {
        frame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpUntilIdle();
        EXPECT_EQ(page->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0U) << size.cx << " x " << size.cy;
    }
}

TEST_F(FormViewTest, TabCyclesInsideThePageAndTheFocusComesBackToItsLastControl)
{
    ::SetFocus(Control(7303));
    Tap(frame->m_hWnd, VK_TAB);
    PumpThroughThread();
    EXPECT_EQ(GetFocus(), Control(7301)) << "from the last tab stop back to the first, not out of the page";
    Tap(frame->m_hWnd, VK_TAB);
    PumpThroughThread();
    EXPECT_EQ(GetFocus(), Control(7302));

    ::SetFocus(frame->m_hWnd);
    // The focus was last on 7302, which is not the first tab stop, so this tells remembering the
    // control from starting over at the first one.
    page->SetFocus();
    EXPECT_EQ(GetFocus(), Control(7302));
}

TEST_F(FormViewTest, TheFramesAcceleratorsComeBeforeTheDialogKeysOfAFocusedControl)
{
    // FVIRTKEY makes 'N' a virtual-key code and FCONTROL asks for Ctrl to be down, so the script
    // holds Ctrl around the tap.
    const ACCEL entry{FVIRTKEY | FCONTROL, 'N', form_view_test::CPageView::kAcceleratorCommand};
    const HACCEL table = CreateAcceleratorTableW(&entry, 1);
    frame->m_hAccelTable = table;
    ::SetFocus(Control(7301));
    Key(frame->m_hWnd, {VK_CONTROL, true});
    Tap(frame->m_hWnd, 'N');
    Key(frame->m_hWnd, {VK_CONTROL, false});
    PumpThroughThread();
    // The table belongs to the frame but the handler to the page, so the command also has to be
    // routed from the frame to its view.
    EXPECT_EQ(page->acceleratorCommands, 1);
    EXPECT_EQ(GetFocus(), Control(7301));
    // The frame lets go of the table before it is destroyed, so that it is not left with a dead
    // handle.
    frame->m_hAccelTable = nullptr;
    DestroyAcceleratorTable(table);
}

TEST(FormViewWithoutControls, APageWithoutControlsIsThePaneAndKeepsTheFocusItself)
{
    RegisterResourceFixtures();
    TestApplication run;
    using form_view_test::CEmptyPageView;
    run.AddTemplate(nullptr, nullptr, RUNTIME_CLASS(CEmptyPageView));
    CDocument* const document = run.App().OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    CView* const page = TestApplication::ViewOf(document);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(::GetWindow(page->m_hWnd, GW_CHILD), nullptr);
    page->SetFocus();
    Tap(page->m_hWnd, VK_TAB);
    PumpThroughThread();
    EXPECT_EQ(GetFocus(), page->m_hWnd);
}

TEST(FormViewFailure, APageThatCannotBeMadeIsLeftWithoutAWindowToItsMaker)
{
    using form_view_test::CBrokenPageView;
    using form_view_test::CMissingPageView;
    RegisterResourceFixtures();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    for (const CRuntimeClass* page : {RUNTIME_CLASS(CBrokenPageView), RUNTIME_CLASS(CMissingPageView)}) {
        SCOPED_TRACE(page->m_lpszClassName);
        // The maker deletes it, as a frame deletes a view that it could not make.
        std::unique_ptr<CView> view(static_cast<CView*>(page->CreateObject()));
        ASSERT_NE(view, nullptr);
        // A failed Create must not delete the view: the unique_ptr still owns it, and the next
        // check reads its m_hWnd. The parent must have no child either, so a page that was half
        // made has to be taken down again.
        EXPECT_FALSE(view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 100, 50), &parent,
            AFX_IDW_PANE_FIRST));
        EXPECT_EQ(view->m_hWnd, nullptr);
        EXPECT_EQ(::GetWindow(parent.m_hWnd, GW_CHILD), nullptr);
    }
    parent.DestroyWindow();
}
