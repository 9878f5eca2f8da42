// The Automatic Backup dialog on the virtual X server, driven by xdotool as a user drives it: its
// pixels are those the layer composes, and the values chosen with the mouse and typed are the ones a
// headless run stores.

#include "app/VantorApp.h"
#include "app/VantorIconStrips.h"
#include "app/VantorProgramServices.h"
#include "controls/BaseDialog.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/drop/CtrlDropDown.h"
#include "graphics/GrfxUiMetrics.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/dialogs/VantorDlgAutoBackup.h"

#include <gtest/gtest.h>

#include <string>

using namespace x11::test;

namespace {

// A modal whose steps, given to Run, receive this type itself, so that they can ask it where a row
// lies on the screen just before they click there.
class ShownAutoBackup : public test::ScriptedModal<CVantorDlgAutoBackup, ShownAutoBackup> {
public:
    using ScriptedModal::ScriptedModal;

    // The rectangle is in screen coordinates, which is what xdotool's mousemove takes, and it is
    // worked out anew on each call because rows may have moved since the step before.
    CRect CellOf(DWORD row) { return GetTree().GetItemScreenRect(FindRow(row), true, kValueColumn, false); }
};

std::string At(POINT point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

// The click has been sent when this returns, but the dialog acts on it only once this thread
// serves its messages. A caller therefore follows it with PumpUntil, or returns from its step,
// before it relies on the effect.
void ClickAt(POINT point)
{
    RunCommand("xdotool mousemove " + At(point) + " click 1");
}

class X11AutoBackupDialogTest : public testing::Test {
protected:
    X11AutoBackupDialogTest()
    {
        // As the program's start makes them.
        InitUiMetrics();
        LoadFirstIconStrip();
        LoadOtherIconStrips();
        RegisterBaseDialogClass();
        RegisterDropDownClass();
        // What earlier tests left in the queue would end the modal loop or keep it from falling idle.
        DrainMessages();
    }

    // These members are built before the constructor's body runs, so the application already
    // exists when the icon strips load. m_vocabulary takes m_app and must stay declared after it.
    FileTestFolder m_folder;
    CVantorApp m_app;
    CVantorProgramServices m_services;
    test::EnglishVocabulary m_vocabulary{m_app};
};

TEST_F(X11AutoBackupDialogTest, YesAndALimitTypedIntoTheShownDialogAreStoredAsHeadless)
{
    if (!Needed("xdotool") || !Needed("xwd"))
        GTEST_SKIP() << "xdotool and xwd drive and read the display (tools/apt-packages.txt)";
    const CString folder = m_folder.Path(L"backups").c_str();
    // Backups start off and the limit at 100, so true and 250 at the end can only have come from
    // the clicks and keys. The two folders are left alone and must come back as given.
    ShownAutoBackup dialog(CVantorAutoBackupSettings{false, folder, CString(), 100});
    // The steps only note what they saw, and the checks follow once the dialog has closed. An
    // ASSERT inside a step would leave just that lambda, with the dialog still open.
    bool composed = false;
    bool dropped = false;
    bool expanded = false;
    bool editing = false;
    const INT_PTR result = dialog.Run({
        [&](ShownAutoBackup& open) {
            CRect window;
            open.GetWindowRect(&window);
            composed = PumpUntil([] { return XWindowTitled("Automatic Backup") != 0; }) && ShowsAsComposed(window);
            ClickAt(open.CellOf(CVantorDlgAutoBackup::kEnabledRow).CenterPoint());
            CCtrlTree& tree = open.GetTree();
            // The drop is asked for again on each try, as it may not exist until the click has
            // been served. Its popup must also be visible, because the next step clicks inside it.
            dropped = PumpUntil([&] {
                CCtrlDrop* const drop = tree.GetEditDrop();
                return drop != nullptr && drop->IsDropped() && drop->GetPopup().IsWindowVisible();
            });
        },
        [&](ShownAutoBackup& open) {
            CCtrlTree& choices = *open.GetTree().GetEditDrop()->GetDropTree();
            // Yes is the choice of data 1.
            ClickAt(choices.GetItemScreenRect(choices.FindItemByData(1, TVI_ROOT, false), true, 0, false).CenterPoint());
            // The expansion is looked at only after the setting has changed, so a slow click is
            // waited for and not mistaken for a closed row.
            expanded = PumpUntil([&] { return open.settings.afterSave; }) &&
                CCtrlTree::IsItemExpanded(open.FindRow(CVantorDlgAutoBackup::kEnabledRow));
        },
        [&](ShownAutoBackup& open) {
            ClickAt(open.CellOf(CVantorDlgAutoBackup::kLimitRow).CenterPoint());
            CCtrlTree& tree = open.GetTree();
            // Typing waits until the edit is on the limit's row, since keys sent sooner would go
            // to whatever has the focus then.
            editing = PumpUntil([&] { return tree.GetEditItem() == open.FindRow(CVantorDlgAutoBackup::kLimitRow); });
            // Ctrl+A and BackSpace clear the old 100 first, so that 250 replaces it and is not
            // joined to it.
            RunCommand("xdotool key ctrl+a BackSpace type --delay 20 '250'");
            // This Return ends the edit, and the one in the next step closes the dialog with IDOK.
            // Waiting for 250 in between keeps the two apart.
            RunCommand("xdotool key Return");
            PumpUntil([&] { return open.settings.diskLimit == 250; });
        },
        [&](ShownAutoBackup&) { RunCommand("xdotool key Return"); },
    });
    EXPECT_TRUE(composed) << "the dialog's pixels are those the layer composes";
    EXPECT_TRUE(dropped) << "a click on row 101's value drops its choices";
    EXPECT_TRUE(expanded) << "Yes turns the backups on and opens the row";
    EXPECT_TRUE(editing) << "a click on the limit's value edits it";
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dialog.settings.afterSave);
    EXPECT_EQ(dialog.settings.folder, folder);
    EXPECT_TRUE(dialog.settings.otherFolder.IsEmpty());
    EXPECT_EQ(dialog.settings.diskLimit, 250);
}

}  // namespace
