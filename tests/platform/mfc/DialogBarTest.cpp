/*
 * Tests a dialog bar hosted by a document's frame: which of its controls the idle update disables,
 * how large it is, where its commands go, and what a failed creation leaves. The fixture opens a
 * new document through the test application, and the frame made for it becomes the bar's owner.
 * Idle updates are run by hand, with that frame standing in as the application's main window for
 * one call. Each bar that was created is destroyed before its stack object goes out of scope,
 * because the frame and its dock bars hold plain pointers to it.
 */
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/frames/DialogBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "tests/platform/ui/DialogFixtures.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/mfc/TestDocument.h"

#include <gtest/gtest.h>

namespace dialog_bar_test {

constexpr UINT kBarTemplate = 61014;
constexpr UINT kHandled = 7401;
constexpr UINT kOrphan = 7402;
constexpr UINT kOrphanEdit = 7403;
constexpr UINT kOrphanAutoCheck = 7404;
constexpr UINT kOrphanCheck = 7405;
constexpr UINT kOrphanList = 7406;
constexpr UINT kOrphanCombo = 7407;
constexpr UINT kOrphanLabel = 7408;
constexpr UINT kBarId = 0xE810;

// Takes the first button's command.
class CHandlingFrame : public CTestFrame {
    // The document template creates the frame from its runtime class, which requires the
    // dynamic-creation macros and a default constructor.
    DECLARE_DYNCREATE(CHandlingFrame)

public:
    int handled = 0;

protected:
    CHandlingFrame() = default;

    void OnHandled() { ++handled; }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CHandlingFrame, CTestFrame)

BEGIN_MESSAGE_MAP(CHandlingFrame, CTestFrame)
    ON_COMMAND(kHandled, &CHandlingFrame::OnHandled)
END_MESSAGE_MAP()

// Keeps the told check box's state itself.
class CSelfUpdatingBar : public CDialogBar {
protected:
    void OnUpdateCheck(CCmdUI* state)
    {
        // Having a handler is enough to keep the control from being disabled by default; the
        // explicit calls also make the result visible as an enabled, checked box.
        state->Enable(TRUE);
        state->SetCheck(1);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfUpdatingBar, CDialogBar)
    ON_UPDATE_COMMAND_UI(kOrphanCheck, &CSelfUpdatingBar::OnUpdateCheck)
END_MESSAGE_MAP()

class DialogBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterResourceFixtures();
        m_run.AddTemplate(nullptr, RUNTIME_CLASS(CHandlingFrame));
        CDocument* const document = m_run.App().OpenDocumentFile(nullptr);
        ASSERT_NE(document, nullptr);
        m_frame = TestApplication::FrameOf(document);
    }

    TestApplication m_run;
    // Borrowed from the opened document; the fixture does not delete it.
    CFrameWnd* m_frame = nullptr;
};

TEST_F(DialogBarTest, TheIdleUpdateDisablesOnlyTheButtonsWhoseCommandsNoOneTakes)
{
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(m_frame, kBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS, kBarId));
    EXPECT_EQ(m_frame->GetControlBar(kBarId), &bar);
    // The window styles passed to Create are not part of the bar style, so just the two CBRS flags
    // come back.
    EXPECT_EQ(bar.GetBarStyle(), CBRS_ALIGN_TOP | CBRS_TOOLTIPS);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(bar.GetStyle() & WS_POPUP, 0U);
    ::EnableWindow(bar.GetDlgItem(kHandled)->m_hWnd, FALSE);

    m_run.App().m_pMainWnd = m_frame;
    // The idle update starts from the main window and goes down to its descendants, so the frame
    // that owns the bar takes that role for this call. The real main frame is put back straight
    // after. The handled button was disabled beforehand, so finding it enabled proves that the
    // update acted on it rather than left it alone.
    m_run.App().OnIdle(0);
    m_run.App().m_pMainWnd = &m_run.MainFrame();

    EXPECT_TRUE(bar.GetDlgItem(kHandled)->IsWindowEnabled());
    EXPECT_FALSE(bar.GetDlgItem(kOrphan)->IsWindowEnabled());
    EXPECT_FALSE(bar.GetDlgItem(kOrphanCheck)->IsWindowEnabled());
    // They work without a command handler.
    for (const UINT working : {kOrphanEdit, kOrphanAutoCheck, kOrphanList, kOrphanCombo, kOrphanLabel})
        EXPECT_TRUE(bar.GetDlgItem(working)->IsWindowEnabled()) << working;
    bar.DestroyWindow();
}

TEST_F(DialogBarTest, TheBarsOwnUpdateHandlerSpeaksForItsControlBeforeTheFrame)
{
    CSelfUpdatingBar bar;
    ASSERT_TRUE(bar.Create(m_frame, kBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kBarId));

    m_run.App().m_pMainWnd = m_frame;
    m_run.App().OnIdle(0);
    m_run.App().m_pMainWnd = &m_run.MainFrame();

    EXPECT_TRUE(bar.GetDlgItem(kOrphanCheck)->IsWindowEnabled());
    EXPECT_EQ(bar.GetDlgItem(kOrphanCheck)->SendMessage(BM_GETCHECK), BST_CHECKED);
    // The bar's handler speaks for one control; a button without a handler in either the bar or
    // the frame is still disabled.
    EXPECT_FALSE(bar.GetDlgItem(kOrphan)->IsWindowEnabled());
    bar.DestroyWindow();
}

TEST_F(DialogBarTest, ItIsAsLargeAsItsTemplateAndAsLongAsItsSideWhenDocked)
{
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(m_frame, kBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kBarId));
    ASSERT_GT(bar.m_sizeDefault.cx, 100);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), bar.m_sizeDefault);
    // The first argument asks for stretching and the second for horizontal layout. Stretching
    // replaces the length along the docked side and keeps the template's size across it: the
    // height when horizontal, the width when vertical.
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), CSize(kStretchedBarLength, bar.m_sizeDefault.cy));
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, FALSE), CSize(bar.m_sizeDefault.cx, kStretchedBarLength));

    bar.EnableDocking(CBRS_ALIGN_TOP);
    m_frame->DockControlBar(&bar);
    m_frame->RecalcLayout();
    CRect place;
    bar.GetWindowRect(place);
    EXPECT_EQ(place.Size(), bar.m_sizeDefault);
    bar.DestroyWindow();
    // A dock bar's array begins with a null entry that marks a row, so a size of one means no bar
    // is left in it.
    EXPECT_EQ(static_cast<CDockBar*>(m_frame->GetControlBar(AFX_IDW_DOCKBAR_TOP))->m_arrBars.GetSize(), 1);
}

TEST_F(DialogBarTest, AClickOnItsButtonRunsTheFramesCommandDockedOrNot)
{
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(m_frame, kBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kBarId));
    // The reference form of dynamic_cast throws if the template made another kind of frame, so the
    // test cannot go on with a wrong type.
    auto& frame = dynamic_cast<CHandlingFrame&>(*m_frame);
    bar.GetDlgItem(kHandled)->SendMessage(BM_CLICK);
    EXPECT_EQ(frame.handled, 1);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    m_frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    // Docking gives the bar a new parent, the dock bar, so this second click checks that the
    // command still finds its way to the frame.
    bar.GetDlgItem(kHandled)->SendMessage(BM_CLICK);
    EXPECT_EQ(frame.handled, 2);
    bar.DestroyWindow();
}

TEST_F(DialogBarTest, AMissingTemplateMakesNoBar)
{
    CDialogBar bar;
    EXPECT_FALSE(bar.Create(m_frame, 61999, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kBarId));
    EXPECT_EQ(bar.m_hWnd, nullptr);
    // A failed Create must also leave no entry in the frame's list, which would otherwise point at
    // a dead stack object.
    EXPECT_EQ(m_frame->GetControlBar(kBarId), nullptr);
}

}  // namespace dialog_bar_test
