/*
 * Brings message windows to their end in different ways and checks which answer comes out. DoModal
 * blocks the test, so the step for a modal window is handed over beforehand and runs inside its
 * loop; it must end the window, or the call would not return. A modeless window is opened, given
 * input and pumped until idle. Its outcome is then read from m_log, from m_answer and from whether
 * m_disabled is enabled again.
 */
#include "tests/controls/message/TestIntelliHelpDlg.h"

#include "controls/CtrlTip.h"
#include "controls/SkinFrame.h"
#include "controls/TipBalloons.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowState.h"

#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using test::HelpEvent;
using test::IntelliHelpDlgFixture;

// Runs the test's step once its modal loop first falls idle, when the window is laid out and shown.
class CScriptedHelpDlg : public CIntelliHelpDlg {
public:
    using CIntelliHelpDlg::CIntelliHelpDlg;

    std::function<void(CScriptedHelpDlg&)> whenIdle;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The exchange empties whenIdle before the step runs. Steps may pump messages themselves,
        // and a WM_KICKIDLE arriving meanwhile would otherwise start the same step again.
        if (message == WM_KICKIDLE && whenIdle)
            std::exchange(whenIdle, {})(*this);
        return CIntelliHelpDlg::WindowProc(message, wParam, lParam);
    }
};

class IntelliHelpDlgAnswerTest : public IntelliHelpDlgFixture {
protected:
    // The modal window's result after the step.
    INT_PTR RunModal(const CString& markup, const std::function<void(CScriptedHelpDlg&)>& setUp,
        std::function<void(CScriptedHelpDlg&)> step)
    {
        CScriptedHelpDlg dialog(markup, nullptr);
        dialog.width = 300;
        dialog.height = 300;
        // Runs before the window is created, so that answers and tips set here are in place from
        // the start. An empty function is skipped.
        if (setUp)
            setUp(dialog);
        dialog.whenIdle = std::move(step);
        return dialog.DoModal();
    }

    // A modeless window on the heap that answers the host with the data value 5780.
    CIntelliHelpDlg& OpenModeless(const CString& markup, bool closeOnDeactivate)
    {
        // Not deleted here: the window is expected to go by itself once it is answered or closed.
        // The returned reference is good only until then, so tests keep m_hWnd and ask IsWindow.
        auto* const dialog = new CIntelliHelpDlg(markup, nullptr);
        dialog->modal = false;
        dialog->width = 300;
        dialog->height = 300;
        dialog->closeOnDeactivate = closeOnDeactivate;
        dialog->answerWnd = m_host;
        dialog->answerOut = &m_answer;
        dialog->dataValue = 5780;
        dialog->disabledWindow = m_disabled.m_hWnd;
        EXPECT_TRUE(dialog->Create(CIntelliHelpDlg::kTemplateId, nullptr));
        m_modeless.push_back(dialog->m_hWnd);
        PumpUntilIdle();
        // Drops what creating the window has logged, so that the counts in the tests cover only
        // what they cause themselves.
        m_log.clear();
        return *dialog;
    }
    void SetUp() override
    {
        IntelliHelpDlgFixture::SetUp();
        m_disabled.CreateEx(0, nullptr, L"Disabled", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr);
        // Plays the window that stays disabled as long as the message is open; the tests expect
        // the end of the message to enable it.
        m_disabled.EnableWindow(FALSE);
    }
    void TearDown() override
    {
        m_disabled.DestroyWindow();
        IntelliHelpDlgFixture::TearDown();
    }
    std::vector<HelpEvent> Logged(const char* what) const
    {
        std::vector<HelpEvent> found;
        for (const HelpEvent& event : m_log) {
            if (event.what == what)
                found.push_back(event);
        }
        return found;
    }

    CWnd m_disabled;
    int m_answer = -1;
};

TEST_F(IntelliHelpDlgAnswerTest, AModalWindowEndsWithTheAnswerOfItsLinkKeyCloseButtonOrCloseMessage)
{
    // Escape and the close button get different answers, 2 and 3, so that the result tells which
    // one was used. The close message ends the window with 2, the Escape answer, and not with 3.
    const auto question = [](CScriptedHelpDlg& dialog) {
        dialog.GetView()->m_escapeAnswer = 2;
        dialog.closeAnswer = 3;
    };
    const struct {
        const char* name;
        std::function<void(CScriptedHelpDlg&)> step;
        INT_PTR answer;
    } cases[] = {
        {"link 6", [](CScriptedHelpDlg& d) { Click(LinkCentre(d, 6)); }, 6},
        {"link 7", [](CScriptedHelpDlg& d) { Click(LinkCentre(d, 7)); }, 7},
        {"Escape", [](CScriptedHelpDlg& d) { Tap(d.m_hWnd, VK_ESCAPE); }, 2},
        {"the close button", [](CScriptedHelpDlg& d) { Click(CloseButtonCentre(d)); }, 3},
        {"the close message", [](CScriptedHelpDlg& d) { d.PostMessage(WM_APP_HELP_CLOSE); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunModal(kQuestion, question, c.step), c.answer);
    }
}

TEST_F(IntelliHelpDlgAnswerTest, WithoutAnswersOfItsOwnOnlyALinkOrTheCloseMessageEndsTheWindow)
{
    int shownButtons = -1;
    const INT_PTR answer = RunModal(kQuestion, [](CScriptedHelpDlg& d) { d.GetView()->m_escapeAnswer = 0; },
        [&](CScriptedHelpDlg& dialog) {
            shownButtons = dialog.skin.ButtonState(SKIN_CLOSE);
            // Each of these would end a window that has answers for it. The click on link 7 comes
            // last, so the result 7 shows that nothing before it ended this one.
            Tap(dialog.m_hWnd, VK_ESCAPE);
            Tap(dialog.m_hWnd, VK_RETURN);
            dialog.PostMessage(WM_SYSCOMMAND, SC_CLOSE);
            dialog.PostMessage(WM_CLOSE);
            Click(LinkCentre(dialog, 7));
        });
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(shownButtons, SKIN_HIDDEN);
}

TEST_F(IntelliHelpDlgAnswerTest, ACloseTipAsksFirstNoKeepsTheWindowAndYesClosesWithTheCloseAnswer)
{
    HWND tip = nullptr;
    bool openAfterNo = false;
    const INT_PTR answer = RunModal(kQuestion,
        [](CScriptedHelpDlg& d) {
            d.closeAnswer = 4;
            d.closeTip = L"Stop sending?";
        },
        [&](CScriptedHelpDlg& dialog) {
            Click(CloseButtonCentre(dialog));
            PumpUntilIdle();
            Tick(1000);
            tip = CCtrlTip::CurrentTipWindow();
            // 2617 is the No of the tip. It is sent, not posted, and the queue is then drained, so
            // the next line sees its full effect.
            dialog.SendMessage(WM_APP_TIP_COMMAND, 2617);
            PumpUntilIdle();
            openAfterNo = ::IsWindow(dialog.m_hWnd) && dialog.IsWindowVisible();
            // 2616 is the Yes and ends the window. It is posted, so the step has returned to the
            // modal loop before the window closes.
            dialog.PostMessage(WM_APP_TIP_COMMAND, 2616);
        });
    EXPECT_NE(tip, nullptr);
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(answer, 4);
    HideTip();
}

TEST_F(IntelliHelpDlgAnswerTest, AWindowWithoutMarkupIgnoresAnswersAndHidesOnClose)
{
    // Without markup the answer 5 has no effect and WM_CLOSE only hides the window. It still
    // exists after that, so the test destroys it itself.
    CIntelliHelpDlg& empty = Open(L"");
    empty.ShowWindow(SW_SHOW);
    empty.SendMessage(WM_APP_HELP_ANSWER, 5);
    EXPECT_TRUE(empty.IsWindowVisible());
    empty.SendMessage(WM_CLOSE);
    EXPECT_FALSE(empty.IsWindowVisible());
    empty.DestroyWindow();

    // The counterpart: with markup in it, the same WM_CLOSE leaves the window visible.
    CIntelliHelpDlg& message = Open(kQuestion);
    message.SendMessage(WM_CLOSE);
    EXPECT_TRUE(message.IsWindowVisible());
}

TEST_F(IntelliHelpDlgAnswerTest, AModelessWindowTellsItsAnswerWindowWritesTheAnswerAndGoes)
{
    CIntelliHelpDlg& dialog = OpenModeless(kQuestion, false);
    // Taken before the click, because the dialog must not be touched once it has answered.
    const HWND window = dialog.m_hWnd;
    Click(LinkCentre(dialog, 7));
    PumpUntilIdle();
    // An ASSERT, since the next lines read the first entry and there must be one.
    ASSERT_EQ(Logged("answer").size(), 1u);
    EXPECT_EQ(Logged("answer")[0].wParam, 7u);
    EXPECT_EQ(Logged("answer")[0].lParam, 5780);
    EXPECT_EQ(m_answer, 7);
    EXPECT_TRUE(m_disabled.IsWindowEnabled());
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(IntelliHelpDlgAnswerTest, AModelessWindowClosedByMessageReenablesItsWindowWithoutAnAnswer)
{
    CIntelliHelpDlg& dialog = OpenModeless(kQuestion, false);
    const HWND window = dialog.m_hWnd;
    dialog.PostMessage(WM_APP_HELP_CLOSE);
    PumpUntilIdle();
    EXPECT_TRUE(Logged("answer").empty());
    // -1 is the fixture's starting value, so nothing was written through answerOut.
    EXPECT_EQ(m_answer, -1);
    EXPECT_TRUE(m_disabled.IsWindowEnabled());
    EXPECT_FALSE(::IsWindow(window));
}

// The view sends both from inside its own handlers: the window must outlive them.
TEST_F(IntelliHelpDlgAnswerTest, AWindowClosingOnDeactivationGoesAfterAKeyOrAClickElsewhere)
{
    {
        CIntelliHelpDlg& dialog = OpenModeless(kQuestion, true);
        const HWND window = dialog.m_hWnd;
        // Leads what the view sends to the fixture's owner, so that its keys and commands show up
        // in m_log.
        dialog.GetView()->m_owner = &m_owner;
        dialog.GetView()->SetFocus();
        Tap(window, VK_ESCAPE);
        PumpUntilIdle();
        const auto keys = Logged("key");
        ASSERT_FALSE(keys.empty());
        EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
        EXPECT_TRUE(Logged("command").empty()) << "the view gives no Escape answer of its own then";
        EXPECT_TRUE(Logged("answer").empty());
        EXPECT_FALSE(::IsWindow(window));
    }
    // The second part counts answers exactly and must not see entries of the first.
    m_log.clear();
    {
        CIntelliHelpDlg& dialog = OpenModeless(kQuestion, true);
        const HWND window = dialog.m_hWnd;
        dialog.GetView()->SetFocus();
        m_host->SetFocus();
        PumpUntilIdle();
        ASSERT_EQ(Logged("answer").size(), 1u);
        // Losing the focus gives the answer 0 together with the data value, while Escape above
        // gave no answer at all.
        EXPECT_EQ(Logged("answer")[0].wParam, 0u);
        EXPECT_EQ(Logged("answer")[0].lParam, 5780);
        EXPECT_FALSE(::IsWindow(window));
    }
}

TEST_F(IntelliHelpDlgAnswerTest, NewMarkupPostedFromAnotherThreadReplacesTheMessage)
{
    CIntelliHelpDlg& dialog = OpenModeless(kQuestion, false);
    const HWND window = dialog.m_hWnd;
    // The thread gives the string away: it posts the pointer and never frees it. After join the
    // message is already queued, so one pump is enough to have it handled.
    std::thread([window] {
        ::PostMessage(window, WM_APP_HELP_SET_TEXT, reinterpret_cast<WPARAM>(new CString(L"@{}+{Eight}+{8}")), 1);
    }).join();
    PumpUntilIdle();
    // Link 8 is there and link 7 is gone, so the new markup has replaced the old and was not added
    // to it.
    EXPECT_NE(dialog.GetView()->FindLink(8), nullptr);
    EXPECT_EQ(dialog.GetView()->FindLink(7), nullptr);
}

}  // namespace
