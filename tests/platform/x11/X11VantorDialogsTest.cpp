// The program's password question and message box on the virtual X server: their pixels are those the
// layer composes headless, in both directions, and what is typed on the display reaches the question.

#include "app/VantorApp.h"
#include "app/VantorIconStrips.h"
#include "app/VantorProgramServices.h"
#include "controls/BaseDialog.h"
#include "graphics/GrfxUiMetrics.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedValue.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/dialogs/VantorDlgMessage.h"
#include "views/dialogs/VantorDlgPassword.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <string>

using namespace x11::test;

namespace {

using ShownPassword = test::ScriptedDialog<CVantorDlgPassword>;
using ShownMessage = test::ScriptedDialog<CVantorDlgMessage>;

class X11VantorDialogsTest : public testing::Test {
protected:
    X11VantorDialogsTest()
    {
        // As the program's start makes them.
        InitUiMetrics();
        LoadFirstIconStrip();
        LoadOtherIconStrips();
        RegisterBaseDialogClass();
        // What earlier tests left in the queue would end the modal loop or keep it from falling idle.
        DrainMessages();
    }

    // The window's rectangle once the server shows it under its title.
    static bool Shown(CWnd& window, const std::string& title, CRect& rect)
    {
        window.GetWindowRect(&rect);
        return PumpUntil([&] { return XWindowTitled(title) != 0; });
    }

    CVantorApp m_app;
    CVantorProgramServices m_services;
    test::EnglishVocabulary m_vocabulary{m_app};
};

TEST_F(X11VantorDialogsTest, ThePasswordQuestionShowsAsComposedAndTakesWhatIsTyped)
{
    if (!Needed("xdotool") || !Needed("xwd"))
        GTEST_SKIP() << "xdotool and xwd drive and read the display (tools/apt-packages.txt)";
    ShownPassword dialog(false, GetPhrase(5492), L"Secret", false, false);
    bool composed = false;
    bool typed = false;
    const INT_PTR result = dialog.Run({
        [&](ShownPassword& open) {
            CRect window;
            composed = Shown(open, "Secret", window) && ShowsAsComposed(window);
        },
        [&](ShownPassword& open) {
            CRect cell = open.GetTree().GetItemScreenRect(open.FindRow(CVantorDlgPassword::kPasswordRow), true,
                CVantorDlgProperties::kValueColumn, false);
            // A click gives the display's focus to the dialog, whose open editor then takes the keys.
            RunCommand("xdotool mousemove " + std::to_string(cell.CenterPoint().x) + " " +
                std::to_string(cell.CenterPoint().y) + " click 1");
            RunCommand("xdotool type --delay 10 'pass1!'");
            typed = PumpUntil([&] {
                CString text;
                open.GetTree().GetVisibleEdit().GetWindowText(text);
                return text == L"pass1!";
            });
            RunCommand("xdotool key Return");
        },
    });
    EXPECT_TRUE(composed) << "the question's pixels before typing are those the layer composes";
    EXPECT_TRUE(typed) << "the keys typed on the display reach the password's editor";
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.password, L"pass1!");
}

// Right to left the icon stands at the right and the buttons are mirrored on the screen as headless.
TEST_F(X11VantorDialogsTest, TheMessageBoxShowsAsComposedInBothDirections)
{
    if (!Needed("xwd"))
        GTEST_SKIP() << "xwd reads the display (tools/apt-packages.txt)";
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        ShownMessage box(L"Go on?", CDataStringID(L"Question"), MB_YESNO | MB_ICONQUESTION, CString());
        bool composed = false;
        CRect icon;
        CRect text;
        CRect yes;
        CRect no;
        const INT_PTR result = box.Run({[&](ShownMessage& open) {
            CRect window;
            composed = Shown(open, "Question", window) && ShowsAsComposed(window);
            open.m_iconLabel.GetWindowRect(&icon);
            open.m_textLabel.GetWindowRect(&text);
            int noControl = 0;
            for (size_t at = 0; at < open.m_buttons.size(); ++at) {
                CString caption;
                open.m_buttons[at].GetWindowText(caption);
                if (caption == L"Yes")
                    open.m_buttons[at].GetWindowRect(&yes);
                if (caption == L"No") {
                    open.m_buttons[at].GetWindowRect(&no);
                    noControl = CVantorDlgMessage::kButtonIds[at];
                }
            }
            open.PostMessage(WM_COMMAND, static_cast<WPARAM>(noControl), 0);
        }});
        EXPECT_TRUE(composed) << "the box's pixels are those the layer composes";
        EXPECT_EQ(result, IDNO);
        EXPECT_EQ(icon.left > text.left, rightToLeft) << "the icon's side";
        EXPECT_EQ(yes.left > no.left, rightToLeft) << "the buttons' order";
    }
}

}  // namespace
