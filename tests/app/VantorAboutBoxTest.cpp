#include "app/VantorAboutBox.h"

#include "controls/SkinFrame.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/NativeText.h"
#include "tests/app/TestMainFrame.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <utility>

namespace test {
namespace {

TEST(VantorAboutBox, ShowsTheThreePartVersionTheBuildsDateTheNoticesAndTheWarning)
{
    FileTestFolder folder;
    CWinApp app(L"AboutBoxTest");
    EnglishVocabulary vocabulary(app);
    const CIntelliHelpMarkup about = CIntelliHelpMarkup::Parse(GetAboutText());
    ASSERT_EQ(about.sections.size(), 3u) << "no answer of its own: the box it is shown in has that";

    const CString& lines = about.sections[0].body;
    const int lineBreak = lines.Find(L'\n');
    ASSERT_GT(lineBreak, 0);
    EXPECT_EQ(lines.Left(lineBreak), L"Version: 24.71.0") << "never the build number";
    const std::string date = WideToUtf8(static_cast<LPCTSTR>(lines.Mid(lineBreak + 1)));
    EXPECT_TRUE(std::regex_match(date, std::regex("Release Date: [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}"))) << date;

    const CString& notices = about.sections[1].body;
    EXPECT_EQ(notices.Find(L"Merova Calvaro"), 0);
    EXPECT_GE(notices.Find(L"OpenSSL Project"), 0);
    EXPECT_EQ(about.sections[2].title, L"Warning:");
    EXPECT_FALSE(about.sections[2].body.IsEmpty());
}

// Runs the test's step once the box's modal loop falls idle with the box laid out and shown.
class ScriptedAboutBox final : public CVantorAboutBox {
public:
    std::function<void(ScriptedAboutBox&)> whenIdle;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KICKIDLE && whenIdle) {
            // Looked at again after the message, which makes the loop idle once more.
            if (!IsWindowVisible())
                PostMessage(WM_NULL);
            else
                std::exchange(whenIdle, {})(*this);
        }
        return CVantorAboutBox::WindowProc(message, wParam, lParam);
    }
};

using AboutBoxTest = MainFrameTest;

TEST_F(AboutBoxTest, EndsByEveryWayOutAndLeavesItsFrameTakingInput)
{
    CVantorMainFrame& frame = BuildFrame();
    frame.SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
    frame.ShowWindow(SW_SHOW);
    const auto outside = [&frame](ScriptedAboutBox& box) {
        CRect shown;
        box.GetWindowRect(&shown);
        CRect frameRect;
        frame.GetWindowRect(&frameRect);
        return CPoint(shown.left - 40 > frameRect.left ? shown.left - 40 : shown.right + 40, frameRect.bottom - 60);
    };
    const struct {
        const char* way;
        std::function<void(ScriptedAboutBox&)> step;
        INT_PTR answer;
    } cases[] = {
        {"Escape", [](ScriptedAboutBox& box) { Tap(box.m_hWnd, VK_ESCAPE); }, IDCANCEL},
        {"Enter", [](ScriptedAboutBox& box) { Tap(box.m_hWnd, VK_RETURN); }, IDOK},
        {"the window manager's close", [](ScriptedAboutBox& box) { box.PostMessage(WM_SYSCOMMAND, SC_CLOSE); },
            IDCANCEL},
        {"a click on its frame", [&](ScriptedAboutBox& box) { Click(outside(box)); }, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        ScriptedAboutBox box;
        bool frameEnabled = false;
        int closeButton = -1;
        box.whenIdle = [&](ScriptedAboutBox& shown) {
            frameEnabled = frame.IsWindowEnabled() != FALSE;
            closeButton = shown.skin.ButtonState(SKIN_CLOSE);
            c.step(shown);
        };
        EXPECT_EQ(box.DoModal(), c.answer);
        // The rest of the click goes to the frame.
        PumpUntilIdle();
        EXPECT_TRUE(frameEnabled);
        EXPECT_EQ(closeButton, SKIN_NORMAL);
        EXPECT_TRUE(frame.IsWindowEnabled());
        EXPECT_EQ(frame.GetModalDialogHead(), nullptr);
    }
}

}  // namespace
}  // namespace test
