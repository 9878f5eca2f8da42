/*
 * Checks a status bar inside a running test application: pane lookup and layout, repainting,
 * height by font, and updates at idle time. The fixture installs a phrase source, opens a document
 * to get a frame, then creates the bar in that frame with three indicators. Pane texts come from
 * the phrase source at first and later from the frame's update handlers. The bar is destroyed and
 * the global phrase source cleared after each test.
 */
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/frames/StatusBar.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/dialogs/DialogPhrases.h"
#include "platform/ui/painting/Invalidation.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/mfc/TestDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace status_bar_test {

constexpr UINT kWeekIndicator = 20142;
constexpr UINT kUserIndicator = 20126;
// The 0 makes the stretching message pane at index 0, so the week is pane 1 and the user pane 2.
constexpr UINT kIndicators[] = {0, kWeekIndicator, kUserIndicator};

std::wstring IndicatorPhrase(int id)
{
    return id == static_cast<int>(kWeekIndicator) ? L"Week 12" : id == static_cast<int>(kUserIndicator) ? L"User" : L"";
}

// Its update handler shows the week and disables the user's pane.
class CIndicatorFrame : public CTestFrame {
    DECLARE_DYNCREATE(CIndicatorFrame)

protected:
    // Protected because the frame is made through its runtime class, which the document template
    // in SetUp is given.
    CIndicatorFrame() = default;

    void OnUpdateWeek(CCmdUI* state) { state->SetText(L"Week 13"); }
    void OnUpdateUser(CCmdUI* state) { state->Enable(FALSE); }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CIndicatorFrame, CTestFrame)

BEGIN_MESSAGE_MAP(CIndicatorFrame, CTestFrame)
    ON_UPDATE_COMMAND_UI(kWeekIndicator, &CIndicatorFrame::OnUpdateWeek)
    ON_UPDATE_COMMAND_UI(kUserIndicator, &CIndicatorFrame::OnUpdateUser)
END_MESSAGE_MAP()

class StatusBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The source has to be in place before SetIndicators makes the panes, or pane 1 could not
        // read "Week 12".
        SetDialogPhraseSource(&IndicatorPhrase);
        m_run.AddTemplate(nullptr, RUNTIME_CLASS(CIndicatorFrame));
        CDocument* const document = m_run.App().OpenDocumentFile(nullptr);
        ASSERT_NE(document, nullptr);
        m_frame = TestApplication::FrameOf(document);
        ASSERT_TRUE(m_bar.Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP));
        ASSERT_TRUE(m_bar.SetIndicators(kIndicators, 3));
        m_frame->RecalcLayout();
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        SetDialogPhraseSource(nullptr);
    }

    TestApplication m_run;
    CFrameWnd* m_frame = nullptr;
    CStatusBar m_bar;
};

TEST_F(StatusBarTest, TheIndicatorsGivePanesAfterTheStretchingMessagePane)
{
    EXPECT_EQ(m_bar.CommandToIndex(kUserIndicator), 2);
    EXPECT_EQ(m_bar.CommandToIndex(kWeekIndicator), 1);
    EXPECT_EQ(m_bar.CommandToIndex(4711), -1);
    EXPECT_EQ(m_bar.GetItemID(2), kUserIndicator);
    EXPECT_EQ(m_bar.GetPaneText(1), CString(L"Week 12"));

    // The outputs start with values that differ from the expected ones, so a call that wrote
    // nothing would fail.
    UINT id = 1;
    UINT style = 0;
    int width = -1;
    m_bar.GetPaneInfo(0, id, style, width);
    EXPECT_EQ(id, 0U);
    EXPECT_NE(style & SBPS_STRETCH, 0U);
    // The message pane takes what the indicators leave, up to the bar's end.
    CRect client, message, week, user;
    m_bar.GetClientRect(client);
    m_bar.GetItemRect(0, message);
    m_bar.GetItemRect(1, week);
    m_bar.GetItemRect(2, user);
    EXPECT_EQ(message.left, 0);
    EXPECT_LT(message.right, week.left);
    EXPECT_LT(week.right, user.left);
    EXPECT_EQ(user.right, client.right);
    EXPECT_GT(week.Width(), 0);
    // Starts as a non-empty rectangle to show that an index past the last pane clears it.
    CRect outside(1, 1, 2, 2);
    m_bar.GetItemRect(3, outside);
    EXPECT_TRUE(outside.IsRectNull());
    // Its panes paint, disabled and raised ones too.
    m_bar.SetPaneInfo(2, kUserIndicator, SBPS_DISABLED | SBPS_POPOUT, 40);
    EXPECT_TRUE(m_bar.RedrawWindow());
}

TEST_F(StatusBarTest, APaneTextRepaintsOnlyItsPaneAndTheWindowTextIsTheMessagePane)
{
    // Empties the update region first, so that what is dirty afterwards comes from SetPaneText
    // alone.
    m_bar.ValidateRect(nullptr);
    ASSERT_TRUE(m_bar.SetPaneText(2, L"Someone"));
    CRect dirty, user;
    GetUpdateRect(m_bar.m_hWnd, dirty, FALSE);
    m_bar.GetItemRect(2, user);
    EXPECT_EQ(dirty, user);
    // Panes run from 0 to 2, so index 3 is refused.
    EXPECT_FALSE(m_bar.SetPaneText(3, L"none"));

    m_bar.SetWindowText(L"Ready");
    EXPECT_EQ(m_bar.GetPaneText(0), CString(L"Ready"));
    // The frame's message ends up in pane 0, which is also what GetWindowText reads.
    m_frame->SetMessageText(L"Saving");
    CString text;
    m_bar.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Saving"));
}

TEST_F(StatusBarTest, ItsHeightFollowsItsFontAndItsLengthTheSide)
{
    const CSize plain = m_bar.CalcFixedLayout(TRUE, TRUE);
    EXPECT_EQ(plain.cx, kStretchedBarLength);
    CFont large;
    // CreatePointFont counts in tenths of a point, so 240 asks for 24 points.
    ASSERT_TRUE(large.CreatePointFont(240, L"Tahoma"));
    m_bar.SetFont(&large);
    const CSize tall = m_bar.CalcFixedLayout(TRUE, TRUE);
    EXPECT_GT(tall.cy, plain.cy + 10);
    m_frame->RecalcLayout();
    CRect client;
    m_bar.GetClientRect(client);
    EXPECT_EQ(client.Height(), tall.cy);
    // The font is a local object, so the bar must let go of it before the test returns.
    m_bar.SetFont(nullptr);
}

TEST_F(StatusBarTest, TheIdleUpdateSetsTheIndicatorsThroughTheFrame)
{
    // The idle update starts from the main window, so the frame takes that place for one call and
    // the real main frame is put back straight after.
    m_run.App().m_pMainWnd = m_frame;
    m_run.App().OnIdle(0);
    m_run.App().m_pMainWnd = &m_run.MainFrame();

    EXPECT_EQ(m_bar.GetPaneText(1), CString(L"Week 13"));
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    m_bar.GetPaneInfo(2, id, style, width);
    // OnUpdateUser disabled this pane, while OnUpdateWeek changed just the text, so pane 1 stays
    // enabled.
    EXPECT_NE(style & SBPS_DISABLED, 0U);
    m_bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(style & SBPS_DISABLED, 0U);
}

}  // namespace status_bar_test
