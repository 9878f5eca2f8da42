/*
 * Tracks a popup menu over a frame with scripted keys and checks how the frame's handlers shape
 * the menu and which prompts reach the status bar. The update pass runs as the popup opens, so the
 * keys already move through a menu whose items are enabled, disabled and renamed. A scripted
 * window in the status bar's place records each text it is sent, which gives the prompts in order.
 */
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/mfc/TestDocument.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frame_menu_tracking_test {

// Takes 1 and 4, disables 2 and renames 4 by their update handlers; 3 has no handler at all. Its
// prompts name the command.
class CTrackingFrame : public CTestFrame {
    DECLARE_DYNCREATE(CTrackingFrame)

public:
    // Builds the prompt from the id alone, so the test needs no string resources and can tell from
    // a text which item was selected.
    void GetMessageString(UINT id, CString& message) const override { message.Format(L"prompt %u", id); }

protected:
    CTrackingFrame() = default;

    void OnTracked() {}
    void OnUpdateDisabled(CCmdUI* update) { update->Enable(FALSE); }
    void OnUpdateRenamed(CCmdUI* update) { update->SetText(L"E&xit now"); }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTrackingFrame, CTestFrame)

BEGIN_MESSAGE_MAP(CTrackingFrame, CTestFrame)
    ON_COMMAND(1, &CTrackingFrame::OnTracked)
    ON_COMMAND(2, &CTrackingFrame::OnTracked)
    ON_COMMAND(4, &CTrackingFrame::OnTracked)
    ON_UPDATE_COMMAND_UI(2, &CTrackingFrame::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(4, &CTrackingFrame::OnUpdateRenamed)
END_MESSAGE_MAP()

TEST(FrameMenuTracking, TheUpdatePassAdaptsThePopupAsItOpensAndThePromptFollowsTheSelection)
{
    TestApplication run;
    run.AddTemplate(nullptr, RUNTIME_CLASS(CTrackingFrame));
    CDocument* const document = run.App().OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    CFrameWnd* const frame = TestApplication::FrameOf(document);
    // Declared before the window whose callback fills it, so it is destroyed after that window.
    std::vector<std::wstring> prompts;
    ScriptedWindow status([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_SETTEXT)
            prompts.emplace_back(reinterpret_cast<LPCWSTR>(lParam));
        return std::nullopt;
    });
    // The id is what makes this window the frame's status bar, and so the receiver of its prompts.
    status.Create(frame->m_hWnd, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, AFX_IDW_STATUS_BAR);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, L"&New");
    menu.AppendMenu(MF_STRING, 2, L"&Open");
    menu.AppendMenu(MF_STRING, 3, L"&Three");
    menu.AppendMenu(MF_STRING, 4, L"E&xit");
    // The keys are queued beforehand because TrackPopupMenu does not return until the menu closes.
    // The first Down selects 1, the second passes over the disabled 2 and 3 to 4, and Enter
    // chooses it.
    for (const WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        Key(frame->m_hWnd, KeyStroke{key, true});
        Key(frame->m_hWnd, KeyStroke{key, false});
    }

    // TPM_RETURNCMD makes the call return the chosen id instead of sending the command to the
    // frame.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 300, 300, frame), 4);

    EXPECT_EQ(prompts, (std::vector<std::wstring>{L"prompt 1", L"prompt 4", L"prompt " + std::to_wstring(AFX_IDS_IDLEMESSAGE)}));
    EXPECT_NE(menu.GetMenuState(2, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // Item 3 is greyed without an update handler, because no command handler takes it either.
    EXPECT_NE(menu.GetMenuState(3, MF_BYCOMMAND) & MF_GRAYED, 0u);
    CString text;
    menu.GetMenuString(4, text, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(static_cast<LPCTSTR>(text)), L"E&xit now");
    frame->DestroyWindow();
}

}  // namespace frame_menu_tracking_test
