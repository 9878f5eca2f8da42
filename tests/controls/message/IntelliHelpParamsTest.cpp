/*
 * Tests a help window's request in its three uses: as arguments of a modal call, as arguments of a
 * modeless call and as a record handed to the message handler. The modal tests first register a
 * step with WhenShown, then call the function that opens the window. The step receives the dialog,
 * drives it with simulated keys and clicks and ends it, so that the call can return the answer to
 * compare. The modeless test gets the dialog back at once and pumps messages itself.
 */
#include "controls/message/IntelliHelpParams.h"

#include "controls/SkinFrame.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/message/TestIntelliHelpDlg.h"

#include <functional>
#include <vector>

namespace {

using test::HelpEvent;
using test::IntelliHelpModalFixture;

// The resulting length is the smaller of the count and the number of values given, and a negative
// count acts as 0. With SetButtons(2, 5, 7, 9) the first two remain, {5, 7}; with SetButtons(3, 1)
// nothing is padded and the list is {1}.
TEST(IntelliHelpParamsTest, SetButtonsTakesExactlyTheCountOfDurations)
{
    const struct {
        const char* name;
        std::function<void(CIntelliHelpParams&)> set;
        std::vector<int> durations;
    } cases[] = {
        {"four frames of 6", [](CIntelliHelpParams& p) { p.SetButtons(4, 6, 6, 6, 6); }, {6, 6, 6, 6}},
        {"count 0 animates nothing", [](CIntelliHelpParams& p) { p.SetButtons(0, 6, 6); }, {}},
        {"fewer than given", [](CIntelliHelpParams& p) { p.SetButtons(2, 5, 7, 9); }, {5, 7}},
        {"more than given", [](CIntelliHelpParams& p) { p.SetButtons(3, 1); }, {1}},
        {"a negative count", [](CIntelliHelpParams& p) { p.SetButtons(-1, 3); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CIntelliHelpParams params;
        // The preset proves that a call replaces the old durations instead of appending: after it,
        // the case with count 0 must leave an empty list, not {9, 9}.
        params.SetButtons(2, 9, 9);
        c.set(params);
        EXPECT_EQ(params.frameDurations, c.durations);
    }
}

class IntelliHelpShowTest : public IntelliHelpModalFixture {};

TEST_F(IntelliHelpShowTest, ARequestOfDefaultsShowsAPlainCentredWindowThatOnlyItsLinkEnds)
{
    CRect window;
    int closeButton = -1;
    bool layered = false;
    WhenShown([&](CIntelliHelpDlg& dialog) {
        window = WindowRect(dialog);
        closeButton = dialog.skin.ButtonState(SKIN_CLOSE);
        layered = (dialog.GetExStyle() & WS_EX_LAYERED) != 0;
        EXPECT_EQ(dialog.GetPointerSide(), 0);
        EXPECT_EQ(dialog.GetAnimationRect().Width(), 0);
        // The request sets no answer for Enter or Escape, so neither key may end the window. Had
        // one done so, the call would not return the 7 of the link clicked after the queue is
        // drained.
        Tap(dialog.m_hWnd, VK_RETURN);
        Tap(dialog.m_hWnd, VK_ESCAPE);
        PumpUntilIdle();
        Click(LinkCentre(dialog, 7));
    });
    CIntelliHelpParams params;
    EXPECT_EQ(ShowIntelliHelp(CDataStringID(kOneLink), CDataStringID(L"Note"), &params), 7);
    EXPECT_EQ(window.Width(), 300);
    EXPECT_EQ(window.left, 400);
    // The height is not fixed by the test, so the vertical position is checked through the middle.
    // Horizontally, left 400 and width 300 put the middle at 550.
    EXPECT_EQ(window.top + window.Height() / 2, 500) << "centred on the work area";
    EXPECT_EQ(closeButton, SKIN_HIDDEN);
    EXPECT_TRUE(layered);
}

TEST_F(IntelliHelpShowTest, AQuestionAnswersWithItsLinksItsEscapeAnswerAndItsCloseButton)
{
    const struct {
        const char* name;
        std::function<void(CIntelliHelpDlg&)> step;
        int answer;
    } cases[] = {
        {"link 6", [](CIntelliHelpDlg& d) { Click(LinkCentre(d, 6)); }, 6},
        {"link 7", [](CIntelliHelpDlg& d) { Click(LinkCentre(d, 7)); }, 7},
        {"Escape", [](CIntelliHelpDlg& d) { Tap(d.m_hWnd, VK_ESCAPE); }, 2},
        {"the close button", [](CIntelliHelpDlg& d) { Click(CloseButtonCentre(d)); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CIntelliHelpParams params;
        // The value 2 belongs to none of the links, so it shows that the answer came from the
        // request's fields.
        params.escapeAnswer = 2;
        params.closeAnswer = 2;
        WhenShown(c.step);
        EXPECT_EQ(ShowIntelliHelp(CDataStringID(kQuestion), CDataStringID(L"Question"), &params), c.answer);
    }
}

TEST_F(IntelliHelpShowTest, AModelessWindowIsTopmostAnswersItsAnswerWindowAndKeepsEscapeAt2)
{
    int answer = -1;
    CIntelliHelpParams params;
    params.answerWnd = m_host;
    params.answerOut = &answer;
    // These two values differ from what is expected below: a modeless window answers Escape with
    // 2, not 9, and a close answer of 4 does not make the close button appear.
    params.escapeAnswer = 9;
    params.closeAnswer = 4;
    CIntelliHelpDlg* const dialog =
        ShowIntelliHelpModeless(CDataStringID(kQuestion), CDataStringID(L"Waiting"), &params, false);
    ASSERT_NE(dialog, nullptr);
    // The handle is copied now because the last check comes after the window has closed, when the
    // dialog object may be gone.
    const HWND window = dialog->m_hWnd;
    m_modeless.push_back(window);
    PumpUntilIdle();
    EXPECT_NE(dialog->GetExStyle() & WS_EX_TOPMOST, 0u);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->skin.ButtonState(SKIN_CLOSE), SKIN_HIDDEN);
    dialog->GetView()->SetFocus();
    Tap(window, VK_ESCAPE);
    PumpUntilIdle();
    EXPECT_EQ(answer, 2);
    // The answer arrives twice, written through answerOut and sent once to answerWnd with the
    // answer in wParam.
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].what, "answer");
    EXPECT_EQ(m_log[0].wParam, 2u);
    EXPECT_EQ(m_log[0].lParam, 0);
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(IntelliHelpShowTest, ARequestPostedToTheMainFrameIsShownAndAnswered)
{
    const struct {
        const char* name;
        std::function<void(CIntelliHelpDlg&)> step;
        LRESULT answer;
    } cases[] = {
        {"a link", [](CIntelliHelpDlg& d) { Click(LinkCentre(d, 6)); }, 6},
        {"closed by message", [](CIntelliHelpDlg& d) { d.PostMessage(WM_APP_HELP_CLOSE); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The request travels as a raw pointer in wParam, so it is made on the heap; the test does
        // not touch it again after the call.
        auto* const request = new CIntelliHelpParams;
        request->text = CDataStringID(kQuestion);
        request->title = CDataStringID(L"From a sender");
        WhenShown(c.step);
        // The handler is called directly and returns once the window has ended. Closing by message
        // chooses no link and gives 0.
        EXPECT_EQ(OnShowHelpMessage(reinterpret_cast<WPARAM>(request), 0), c.answer);
    }
}

}  // namespace
