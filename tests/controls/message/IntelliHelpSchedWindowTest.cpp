/*
 * Tests the help window in its role as the scheduler's message window. SetUp installs it behind
 * ShowSchedMessage and TearDown takes it out again, so the tests talk to the scheduler's interface
 * and then look at the dialog that appears. Modal messages are driven by a step registered
 * beforehand with WhenShown, while the undo journal's wait is left open and has to be looked up. A
 * recording painter shows which item numbers and check marks reach the caller's drawing function.
 */
#include "controls/message/IntelliHelpSchedWindow.h"

#include "controls/message/IntelliHelpSection.h"
#include "document/SchedUndo.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/controls/message/TestIntelliHelpDlg.h"

#include <string>
#include <vector>

namespace {

using test::IntelliHelpModalFixture;

// A painted item in the shape of the new conflicts' message: a section whose picture number the
// caller resolves, whose lines carry the check marks of its cells, and the answers Continue and
// Cancel.
constexpr const wchar_t* kConflicts =
    L"|{1003}+{A conflict}+{~1 first cell\n~1 second cell}@{}+{Continue}+{1}+{Cancel}+{2}";

// One call of the painter, copied into plain values so that it can be compared after the window
// has ended.
struct Painted {
    int item = 0;
    std::string states;  // '1' a checked mark, '0' a clear one, in line order
    bool dc = false;
};

void RecordItem(HDC dc, const RECT&, int item, const std::vector<CSchedMessageElement>& elements, void* data)
{
    auto& painted = *static_cast<std::vector<Painted>*>(data);
    Painted call{item, {}, dc != nullptr};
    // An element that is no check mark would add '-'. The expected "00" therefore also proves that
    // the painter gets the two marks and nothing else.
    for (const CSchedMessageElement& element : elements)
        call.states += !element.m_isCheckMark ? '-' : element.m_checked ? '1' : '0';
    painted.push_back(call);
}

class IntelliHelpSchedWindowTest : public IntelliHelpModalFixture {
protected:
    void SetUp() override
    {
        IntelliHelpModalFixture::SetUp();
        // Comes after the base fixture's setup, and TearDown undoes the two in reverse order, so
        // that the installed window does not carry over into other tests.
        InstallIntelliHelpSchedWindow();
    }
    void TearDown() override
    {
        SetSchedMessageWindow(nullptr);
        IntelliHelpModalFixture::TearDown();
    }

    // Gives null for a view without boxes, because GetHead must not be called on an empty list;
    // callers test the result before they use it.
    static CIntelliHelpView::CCtrlCheck* FirstBox(const CIntelliHelpDlg& dialog)
    {
        const auto& boxes = dialog.GetView()->GetCheckBoxes();
        return boxes.IsEmpty() ? nullptr : boxes.GetHead();
    }
};

TEST_F(IntelliHelpSchedWindowTest, AModalMessageAnswersThroughItsLinksAndPaintsItsItemsWithTheirChecks)
{
    const struct {
        const char* name;
        int link;
    } cases[] = {{"Continue", 1}, {"Cancel", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Painted> painted;
        CSchedMessageParams params;
        params.m_text = kConflicts;
        params.m_caption = L"New conflicts";
        params.m_drawItem = &RecordItem;
        // The painter receives this address back as its data argument. The vector is local to the
        // loop, so each case starts without calls, and it lives until the modal call has returned.
        params.m_drawData = &painted;
        params.m_focusAfter = m_helper;
        params.m_owner = m_host->m_hWnd;
        CString title;
        HWND parent = nullptr;
        std::string beforeClick;
        WhenShown([&](CIntelliHelpDlg& dialog) {
            dialog.GetWindowText(title);
            parent = ::GetParent(dialog.m_hWnd);
            ASSERT_NE(FirstBox(dialog), nullptr);
            // Forces a paint before the states are read, so that the last recorded call shows the
            // marks as they are before the click.
            dialog.GetView()->RedrawWindow();
            PumpUntilIdle();
            beforeClick = painted.back().states;
            // The box is placed in the view's coordinates while Click takes a screen point, hence
            // the view's top left corner is added.
            Click(FirstBox(dialog)->boxRect.CenterPoint() + WindowRect(*dialog.GetView()).TopLeft());
            PumpUntilIdle();
            // Without this second paint the last record could still show the state from before the
            // click. Now it must read "10", the first mark set and the second untouched.
            dialog.GetView()->RedrawWindow();
            PumpUntilIdle();
            Click(LinkCentre(dialog, c.link));
        });
        EXPECT_EQ(ShowSchedMessage(params), c.link);
        EXPECT_EQ(title, L"New conflicts");
        EXPECT_EQ(parent, m_host->m_hWnd) << "the record's owner is the parent";
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.front().item, 1003) << "the item is the section's whole picture number";
        EXPECT_EQ(beforeClick, "00");
        EXPECT_EQ(painted.back().states, "10") << "the first mark was checked before the answer";
        EXPECT_TRUE(painted.back().dc);
        EXPECT_EQ(::GetFocus(), m_helper) << "the focus goes back where the record asks";
    }
}

TEST_F(IntelliHelpSchedWindowTest, ARecordOfDefaultsShowsTheRequestsDefaultsWithoutAPainter)
{
    CSchedMessageParams params;
    params.m_text = L"|{}+{}+{Locked}@{}+{Release}+{5}";
    int width = 0;
    // Starts as true so that the final check fails if the step never ran.
    bool animated = true;
    WhenShown([&](CIntelliHelpDlg& dialog) {
        width = WindowRect(dialog).Width();
        animated = !dialog.frameDurations.empty() || dialog.animationBitmap != 0;
        // The record names no drawing function, so the view must be left without a painter.
        EXPECT_EQ(dialog.GetView()->m_imagePainter, nullptr);
        Click(LinkCentre(dialog, 5));
    });
    EXPECT_EQ(ShowSchedMessage(params), 5);
    EXPECT_EQ(width, 300);
    EXPECT_FALSE(animated);
}

// The wait for another user, as the undo journal shows it: left open, animated, of the record's
// size, closed by its own link.
TEST_F(IntelliHelpSchedWindowTest, TheWaitForAnotherUserShowsModelessAnimatedAndClosesByItsLink)
{
    // The call returns while the window is still open and hands back no dialog, so the queue is
    // drained and the visible window is searched for. The rectangle is the anchor that the pointer
    // has to aim at.
    CSchedUndo::ShowWaitForUser(L"Ann", RECT{500, 300, 540, 320});
    PumpUntilIdle();
    CIntelliHelpDlg* const dialog = VisibleMessageWindow();
    ASSERT_NE(dialog, nullptr);
    // Kept for the check after the click, when the dialog itself may no longer be used.
    const HWND shown = dialog->m_hWnd;
    m_modeless.push_back(shown);
    EXPECT_NE(dialog->GetExStyle() & WS_EX_TOPMOST, 0u);
    EXPECT_EQ(dialog->animationBitmap, 29505u);
    EXPECT_EQ(dialog->frameDurations, (std::vector<int>{10, 10, 10, 10}));
    EXPECT_EQ(dialog->width, 300);
    EXPECT_NE(dialog->GetPointerSide(), 0) << "it points at the record's anchor";
    Click(LinkCentre(*dialog, 2));
    PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(shown));
}

}  // namespace
