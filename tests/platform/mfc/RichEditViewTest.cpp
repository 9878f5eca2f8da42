/*
 * Drives real rich edit views through creation, edit commands, formatting, searching and focus,
 * and checks what the window and the frame report afterwards. Most tests share a fixture that owns
 * a visible popup as parent and resets a static count of deleted views. A view belongs to its
 * window: destroying the window deletes the object, so per-view results must be read before that
 * and the static count after it. The last test takes its view from a document template instead,
 * because it needs a frame.
 */
#include "platform/mfc/Document.h"
#include "platform/mfc/views/RichEditView.h"
#include "platform/mfc/frames/SplitterWnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace rich_edit_view_test {

// Counts its first updates and the views deleted.
class CCountedRichView : public CRichEditView {
    // Both CreateObject and the splitter's CreateView build the view from its runtime class, which
    // requires this macro and a default constructor.
    DECLARE_DYNCREATE(CCountedRichView)

public:
    // The count is how a test sees the deletion, since its pointer to the view dangles by then.
    ~CCountedRichView() override { ++deleted; }
    void OnInitialUpdate() override
    {
        ++updates;
        CRichEditView::OnInitialUpdate();
    }

    // Lives in the object, so it has to be read while the view's window still exists.
    int updates = 0;
    static int deleted;
};

IMPLEMENT_DYNCREATE(CCountedRichView, CRichEditView)

int CCountedRichView::deleted = 0;

class RichEditViewTest : public testing::Test {
protected:
    RichEditViewTest()
        : m_window(m_script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400}))
    {
        // The static outlives a test, so without this reset the next test would start from the
        // previous one's deletions.
        CCountedRichView::deleted = 0;
    }
    // Takes any child window a test left behind with it, so a test that stops at a failed ASSERT
    // leaves no view alive.
    ~RichEditViewTest() override { DestroyWindow(m_window); }

    CWnd* Parent() const { return CWnd::FromHandle(m_window); }

    // A view made as the program's cover page makes one, its first update run by the caller.
    CCountedRichView* Created(LPCWSTR text) const
    {
        // The object is on the heap and nobody here deletes it; it goes when its window is
        // destroyed, so a caller ends it with DestroyWindow, not delete.
        auto* const view = static_cast<CCountedRichView*>(RUNTIME_CLASS(CCountedRichView)->CreateObject());
        // WS_VISIBLE is left out, which is why the tests find the view hidden.
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | ES_MULTILINE, CRect(0, 0, 300, 200), Parent(), 100));
        // No frame sends the first update to a view made this way. It runs once the window exists
        // and before the text is set.
        view->OnInitialUpdate();
        view->SetWindowText(text);
        return view;
    }

    static CHARRANGE Selection(CRichEditView* view)
    {
        CHARRANGE range;
        view->GetRichEditCtrl().GetSel(range);
        return range;
    }

    // Must stay declared before m_window, whose initializer calls Create on it; members are
    // initialized in declaration order.
    ScriptedWindow m_script;
    HWND m_window;
};

TEST_F(RichEditViewTest, PanesMadeByRunTimeClassAreUpdatedOnceAndFoundByClassThroughTheHandleMap)
{
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(Parent(), 2, 1));
    for (int row = 0; row < 2; ++row)
        ASSERT_TRUE(splitter.CreateView(row, 0, RUNTIME_CLASS(CCountedRichView), CSize(400, 150), nullptr));
    splitter.MoveWindow(CRect(0, 0, 400, 300));
    // The first TRUE makes the message go deep: the panes are children of the splitter, so they
    // are grandchildren of the window it starts from. The second limits it to windows with a
    // permanent object.
    Parent()->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    for (int row = 0; row < 2; ++row) {
        // The cast holds because both panes were made from this runtime class.
        auto* const pane = static_cast<CCountedRichView*>(splitter.GetPane(row, 0));
        EXPECT_EQ(pane->updates, 1);
        EXPECT_EQ(pane->GetRichEditCtrl().GetSafeHwnd(), pane->GetSafeHwnd());
    }

    // The focus window is the pane's own, which the handle map gives back as the view.
    const HWND header = splitter.GetPane(0, 0)->GetSafeHwnd();
    ::SetFocus(header);
    CWnd* const focus = CWnd::FromHandle(::GetFocus());
    // Checked before the static_cast below, which would not notice an object of another class.
    ASSERT_TRUE(focus->IsKindOf(RUNTIME_CLASS(CRichEditView)));
    auto* const view = static_cast<CRichEditView*>(focus);
    // TRUE makes the replacement undoable; otherwise the undo command would have nothing to take
    // back. The length then goes from 5 to 0 on undo and back to 5 on redo.
    view->GetRichEditCtrl().ReplaceSel(L"typed", TRUE);
    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(view->GetRichEditCtrl().GetTextLength(), 0);
    EXPECT_TRUE(::SendMessage(header, EM_REDO, 0, 0));
    EXPECT_EQ(view->GetRichEditCtrl().GetTextLength(), 5);

    // The splitter is a local and the panes are heap objects, so its window is destroyed here,
    // before the count is read.
    splitter.DestroyWindow();
    EXPECT_EQ(CCountedRichView::deleted, 2) << "each pane deletes itself with its window";
}

TEST_F(RichEditViewTest, AViewMadeWithCreateIsHiddenWrapsToItsWindowAndRunsTheEditCommands)
{
    CCountedRichView* const view = Created(L"one two");
    EXPECT_EQ(view->updates, 1);
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_EQ(view->GetDocument(), nullptr);

    view->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
    // cpMax is the position after the last selected character, 7 for "one two".
    EXPECT_EQ(Selection(view).cpMax, 7);
    view->SendMessage(WM_COMMAND, ID_EDIT_CUT, 0);
    EXPECT_EQ(view->GetRichEditCtrl().GetTextLength(), 0);
    // The cut left the 7 characters on the clipboard, and the first paste leaves the caret behind
    // its text, so the second adds to it: 7 + 7 = 14.
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    EXPECT_EQ(view->GetRichEditCtrl().GetTextLength(), 14);
    view->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
    view->SendMessage(WM_COMMAND, ID_EDIT_CLEAR, 0);
    EXPECT_EQ(view->GetRichEditCtrl().GetTextLength(), 0);

    PARAFORMAT2 paragraph;
    // The mask names the members that count, so only the alignment is applied here; the bold
    // format below works the same way.
    paragraph.dwMask = PFM_ALIGNMENT;
    paragraph.wAlignment = PFA_CENTER;
    EXPECT_TRUE(view->SetParaFormat(paragraph));
    EXPECT_EQ(view->GetParaFormatSelection().wAlignment, PFA_CENTER);
    CHARFORMAT2 bold;
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    view->SetCharFormat(bold);
    // Masked, because the selection may carry other effects as well.
    EXPECT_EQ(view->GetCharFormatSelection().dwEffects & CFE_BOLD, CFE_BOLD);

    view->DestroyWindow();
    EXPECT_EQ(CCountedRichView::deleted, 1);
}

TEST_F(RichEditViewTest, AFreshSearchStartsAtTheSelectionAndGoesOnceRoundTheText)
{
    CCountedRichView* const view = Created(L"One two one two");
    // The search state is shared, not held by the view, so what an earlier search left in it has
    // to be reset through bFirstSearch.
    AfxRichEditState& state = AfxGetRichEditState();

    state.bFirstSearch = TRUE;
    // The matches lie at 0 and 8 for "one" and at 4 and 12 for "two"; the whole text is 15 long.
    view->GetRichEditCtrl().SetSel(0, 0);
    ASSERT_TRUE(view->FindText(L"one", FALSE, FALSE, TRUE));
    EXPECT_EQ(Selection(view).cpMin, 0);
    EXPECT_EQ(state.strFind, CString(L"one"));
    EXPECT_FALSE(state.bFirstSearch);
    ASSERT_TRUE(view->FindText(L"one", FALSE, FALSE, TRUE));
    EXPECT_EQ(Selection(view).cpMin, 8);
    EXPECT_FALSE(view->FindText(L"one", FALSE, FALSE, TRUE)) << "round to where the search began";
    // Expected to fail although the text has an exact "one" at 8: bFirstSearch was not set again,
    // so this is no fresh search.
    EXPECT_FALSE(view->FindText(L"one", TRUE, FALSE, TRUE));

    // From the middle: on to the end, then from the start.
    state.bFirstSearch = TRUE;
    // Starting at 4, the match at 8 comes first; the one at 0 lies before the start and is reached
    // after the wrap.
    view->GetRichEditCtrl().SetSel(4, 4);
    ASSERT_TRUE(view->FindText(L"one", FALSE, FALSE, TRUE));
    EXPECT_EQ(Selection(view).cpMin, 8);
    ASSERT_TRUE(view->FindText(L"one", FALSE, FALSE, TRUE));
    EXPECT_EQ(Selection(view).cpMin, 0);

    // Backwards from the end.
    state.bFirstSearch = TRUE;
    view->GetRichEditCtrl().SetSel(-1, -1);
    // 15 is the length of the text, so the caret stands behind the last "two" and the backward
    // search meets 12 before 4.
    view->GetRichEditCtrl().SetSel(15, 15);
    ASSERT_TRUE(view->FindText(L"two", FALSE, TRUE, FALSE));
    EXPECT_EQ(Selection(view).cpMin, 12);
    ASSERT_TRUE(view->FindText(L"two", FALSE, TRUE, FALSE));
    EXPECT_EQ(Selection(view).cpMin, 4);
    view->DestroyWindow();
}

TEST(RichEditFrameView, TheKeyboardFocusMakesTheViewItsFramesActiveView)
{
    TestApplication run;
    run.AddTemplate(nullptr, nullptr, RUNTIME_CLASS(CCountedRichView));
    CDocument* const document = run.App().OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    auto* const view = static_cast<CCountedRichView*>(TestApplication::ViewOf(document));
    CFrameWnd* const frame = TestApplication::FrameOf(document);
    EXPECT_EQ(view->updates, 1);
    // The active view is cleared and the focus parked on the frame, so that the view can become
    // active again only through the focus change below. The ASSERT makes sure that focusing the
    // frame did not restore it already.
    frame->SetActiveView(nullptr);
    ::SetFocus(frame->GetSafeHwnd());
    ASSERT_EQ(frame->GetActiveView(), nullptr);
    ::SetFocus(view->GetSafeHwnd());
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(::GetFocus(), view->GetSafeHwnd());
}

}  // namespace rich_edit_view_test
