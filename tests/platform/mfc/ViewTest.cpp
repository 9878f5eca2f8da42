/*
 * Opens documents through a test application and checks two kinds of view: a scroll view whose
 * contents fit, and a view whose window is a control of another window class. Documents, frames,
 * views and the control write their steps to one shared log, and the tests compare it as an exact
 * sequence. The log must therefore be cleared just before the step under test, or entries from
 * opening the document would be compared as well.
 */
#include "platform/mfc/views/CtrlView.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/views/ScrollView.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/mfc/TestDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace view_test {

using Log = std::vector<std::string>;

// Contents that fit any client area, as every scroll view of the program sets them; painting
// notes its steps.
class CFittingView : public CScrollView {
    // Lets the template create the view from its runtime class alone, through the default
    // constructor. That constructor can stay protected because the creating function is a member
    // of the class.
    DECLARE_DYNCREATE(CFittingView)

public:
    void OnInitialUpdate() override
    {
        CScrollView::OnInitialUpdate();
        SetScrollSizes(MM_TEXT, CSize(1, 1));
    }
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override
    {
        // Noted before the base class runs, so the entry marks when preparation begins.
        DocumentLog().push_back("view OnPrepareDC");
        CScrollView::OnPrepareDC(dc, info);
    }
    void OnDraw(CDC*) override { DocumentLog().push_back("view OnDraw"); }

protected:
    CFittingView() = default;
};

IMPLEMENT_DYNCREATE(CFittingView, CScrollView)

class ViewTest : public testing::Test {
protected:
    void SetUp() override { DocumentLog().clear(); }
    void TearDown() override { DocumentLog().clear(); }
};

TEST_F(ViewTest, AScrollViewWhoseContentsFitScrollsNothing)
{
    TestApplication run;
    run.AddTemplate(nullptr, nullptr, RUNTIME_CLASS(CFittingView));
    CDocument* const document = run.App().OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    // The cast holds because the template was given the runtime class of CFittingView.
    auto* const view = static_cast<CFittingView*>(TestApplication::ViewOf(document));

    EXPECT_EQ(view->GetTotalSize(), CSize(1, 1));
    // An empty size must be accepted as well and must replace the 1 by 1 set in OnInitialUpdate.
    view->SetScrollSizes(MM_TEXT, CSize(0, 0));
    EXPECT_EQ(view->GetTotalSize(), CSize(0, 0));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 0));
    // The wheel's movement is in the high word; 120 is one notch. The position was already 0, 0,
    // and the message must simply return 0.
    EXPECT_EQ(view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 0);

    // Painting prepares the context, then draws.
    DocumentLog().clear();
    // RDW_UPDATENOW paints before the call returns, so the log can be compared without pumping
    // messages.
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(DocumentLog(), (Log{"view OnPrepareDC", "view OnDraw"}));
}

constexpr LPCTSTR kControlClass = L"ViewTest.Control";

// The control's own procedure: it notes its creation and paints itself.
LRESULT ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only noted here; the message still goes on to DefWindowProc, whose result lets the creation
    // continue.
    if (message == WM_CREATE)
        DocumentLog().push_back("control WM_CREATE");
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // Nothing is drawn, but the pair is needed: BeginPaint validates the update region, and
        // without that the system would keep sending WM_PAINT.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        DocumentLog().push_back("control painted");
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class CControlView : public CCtrlView {
    DECLARE_DYNCREATE(CControlView)

public:
    ~CControlView() override { DocumentLog().push_back("view gone"); }

protected:
    // Passes the window class and style to the base, which makes the view's window from them. The
    // class must be registered by the time a template creates the view.
    CControlView() : CCtrlView(kControlClass, WS_CHILD | WS_VISIBLE) {}
};

IMPLEMENT_DYNCREATE(CControlView, CCtrlView)

TEST_F(ViewTest, AControlViewIsTheControlsWindowAndJoinsItsDocument)
{
    WNDCLASS description;
    description.lpfnWndProc = &ControlProcedure;
    description.lpszClassName = kControlClass;
    // Comes before any document is opened, since opening one creates a window of this class.
    RegisterClass(&description);
    TestApplication run;
    CMultiDocTemplate& docTemplate = run.AddTemplate(nullptr, nullptr, RUNTIME_CLASS(CControlView));

    // A null path makes a new document instead of reading one, hence OnNewDocument in the log
    // below.
    CDocument* const document = docTemplate.OpenDocumentFile(nullptr, TRUE);

    ASSERT_NE(document, nullptr);
    CView* const view = TestApplication::ViewOf(document);
    ASSERT_NE(view, nullptr);
    // The control's creation comes last because the view is made while the frame creates its
    // client area.
    EXPECT_EQ(DocumentLog(), (Log{"document made", "document OnNewDocument", "frame PreCreateWindow",
                                 "frame OnCreate", "frame OnCreateClient", "control WM_CREATE"}));
    EXPECT_EQ(CWnd::FromHandlePermanent(view->m_hWnd), view);
    EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(view->GetParentFrame()->GetActiveView(), view);

    DocumentLog().clear();
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The control's own procedure does the painting, and it does so once.
    EXPECT_EQ(DocumentLog(), Log{"control painted"});

    DocumentLog().clear();
    // Deletes the view, the frame and the document in that order, so neither the view nor the
    // document pointer may be used afterwards.
    document->OnCloseDocument();
    EXPECT_EQ(DocumentLog(), (Log{"view gone", "frame gone", "document gone"}));
}

}  // namespace view_test
