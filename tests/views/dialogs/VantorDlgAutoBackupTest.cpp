/*
 * Runs the auto-backup dialog in its own modal loop with scripted steps and checks what it
 * accepts, shows and stores. The user's edits and link clicks are played by sending the tree's
 * notifications for a row, not by mouse or keyboard. Answer plays a list of edits followed by OK
 * and returns the result, the balloon and the settings; the other tests script one step themselves
 * and read the tree while it exists. What a step sees is copied into locals, and the assertions
 * follow once the dialog has closed.
 */
#include "views/dialogs/VantorDlgAutoBackup.h"

#include "controls/tree/CtrlTreeNotify.h"
#include "platform/win/NativePath.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "vocabulary/PhraseLookup.h"

#include <filesystem>

namespace test {
namespace {

using ScriptedAutoBackup = ScriptedDialog<CVantorDlgAutoBackup>;
using D = CVantorDlgAutoBackup;

// What the tree tells its owner as the user ends an edit or clicks a link.
void Tell(ScriptedAutoBackup& dialog, UINT code, DWORD row, int column, const CString& value = {})
{
    CCtrlTree& tree = dialog.GetTree();
    CCtrlTreeNotify told;
    told.item = dialog.FindRow(row);
    told.column = column;
    told.control = &tree;
    // The new text is put in the cell before the owner is told, so that a handler reading the cell
    // finds it. It goes into column 1 whatever column is told; a link click leaves the cells as
    // they are.
    if (code == TREEN_ITEMEDITED)
        tree.SetItemText(told.item, 1, value);
    tree.SendNotify(code, told);
}

class VantorDlgAutoBackupTest : public DialogsTest {
protected:
    struct Outcome {
        INT_PTR result = 0;
        CString tip;
        // Stays empty when the balloon points at neither the folder row nor the limit row.
        std::optional<DWORD> tipRow;
        CVantorAutoBackupSettings settings;
    };
    // The edits told, then OK; a refusal leaves the balloon, and the dialog is cancelled.
    Outcome Answer(const CVantorAutoBackupSettings& start, std::vector<std::pair<DWORD, CString>> edits)
    {
        Outcome outcome;
        ScriptedAutoBackup dialog(start);
        // The second step is reached only after a refusal. An accepted OK ends the loop before it,
        // which leaves tip and tipRow empty.
        outcome.result = dialog.Run({
            [&](ScriptedAutoBackup& open) {
                for (const auto& [row, value] : edits)
                    Tell(open, TREEN_ITEMEDITED, row, 1, value);
                open.OnAnswer(IDOK);
                // The balloon does not show at once, so time has to pass before the next step
                // reads it.
                Pass(1000);
            },
            [&](ScriptedAutoBackup& open) {
                outcome.tip = TipText();
                const CRect tip = TipRect();
                for (const DWORD row : {D::kFolderRow, D::kLimitRow}) {
                    const CRect cell = open.GetTree().GetItemScreenRect(open.FindRow(row), true, 1, false);
                    // The first row that matches is kept, so a balloon touching both cells counts
                    // for the folder row.
                    if (!outcome.tipRow && PointsAt(tip, cell))
                        outcome.tipRow = row;
                }
                open.OnAnswer(IDCANCEL);
            },
        });
        outcome.settings = dialog.settings;
        return outcome;
    }
};

TEST_F(VantorDlgAutoBackupTest, WhileOnOkWantsAFolderThenALimitAboveZero)
{
    const CString yes = GetPhrase(2616);
    // The cases follow the order of the checks: no folder is refused at the folder row, and with a
    // folder the limit decides. A limit of 0 and one without digits are refused alike, while the
    // unit after 250 does no harm.
    const struct {
        const char* name;
        std::vector<std::pair<DWORD, CString>> edits;
        std::optional<DWORD> refusedAt;
    } cases[] = {
        {"on without a folder", {{D::kEnabledRow, yes}}, D::kFolderRow},
        {"on with a folder and a limit of 0", {{D::kEnabledRow, yes}, {D::kFolderRow, L"\\b"}, {D::kLimitRow, L"0"}},
            D::kLimitRow},
        {"a limit without digits", {{D::kEnabledRow, yes}, {D::kFolderRow, L"\\b"}, {D::kLimitRow, L"MB"}},
            D::kLimitRow},
        {"off without a folder", {}, std::nullopt},
        {"on with a folder and 250 MB", {{D::kEnabledRow, yes}, {D::kFolderRow, L"\\b"}, {D::kLimitRow, L"250 MB"}},
            std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts switched off, without folders and with a limit of 100. A row that is
        // not edited keeps that value, so the first case is refused for its folder and not for its
        // limit.
        const Outcome outcome = Answer({false, CString(), CString(), 100}, c.edits);
        if (c.refusedAt) {
            EXPECT_EQ(outcome.result, IDCANCEL);
            EXPECT_EQ(outcome.tip, GetPhrase(5810));
            EXPECT_EQ(outcome.tipRow, c.refusedAt);
        } else {
            EXPECT_EQ(outcome.result, IDOK);
        }
    }
    // The accepted answers once more, now for what is stored: the text 250 MB becomes the number
    // 250, and the other folder, which no edit touches, keeps its starting value.
    const Outcome stored = Answer({false, CString(), L"\\other", 100},
        {{D::kEnabledRow, yes}, {D::kFolderRow, L"\\b"}, {D::kLimitRow, L"250 MB"}});
    EXPECT_TRUE(stored.settings.afterSave);
    EXPECT_EQ(stored.settings.folder, L"\\b");
    EXPECT_EQ(stored.settings.otherFolder, L"\\other");
    EXPECT_EQ(stored.settings.diskLimit, 250);
}

TEST_F(VantorDlgAutoBackupTest, TheChildRowsAreGreyedAndCollapsedWhileOffAndYesExpandsThem)
{
    ScriptedAutoBackup dialog(CVantorAutoBackupSettings{false, L"\\a", CString(), 100});
    // Each flag starts as the opposite of what is expected, so a step that never runs fails the
    // test.
    bool expandedOff = true;
    bool greyedOff = false;
    bool expandedOn = false;
    bool greyedOn = true;
    CString limit;
    dialog.Run({[&](ScriptedAutoBackup& open) {
        CCtrlTree& tree = open.GetTree();
        expandedOff = CCtrlTree::IsItemExpanded(open.FindRow(D::kEnabledRow));
        // One row is asked in column 0 and the other in column 1, so the greying is checked
        // outside the value column too.
        greyedOff = tree.IsItemDisabled(open.FindRow(D::kFolderRow), 0) && tree.IsItemDisabled(open.FindRow(D::kLimitRow), 1);
        limit = tree.GetItemText(open.FindRow(D::kLimitRow), 1);
        Tell(open, TREEN_ITEMEDITED, D::kEnabledRow, 1, GetPhrase(2616));
        expandedOn = CCtrlTree::IsItemExpanded(open.FindRow(D::kEnabledRow));
        greyedOn = tree.IsItemDisabled(open.FindRow(D::kOtherFolderRow), 1);
        open.OnAnswer(IDCANCEL);
    }});
    EXPECT_FALSE(expandedOff);
    EXPECT_TRUE(greyedOff);
    EXPECT_EQ(limit, L"100 " + GetPhrase(6104));
    EXPECT_TRUE(expandedOn);
    EXPECT_FALSE(greyedOn);
}

TEST_F(VantorDlgAutoBackupTest, TheDeleteLinkEmptiesTheOtherFolderAndTheOpenLinkMakesAMissingFolder)
{
    RecordingPrograms programs;
    programs.AddRecorder("xdg-open");
    // Both new and backups are missing, so the link has to create the parent as well.
    const std::filesystem::path missing = programs.Scratch() / "new" / "backups";
    const CString folder = WindowsPathFromNative(missing.string()).c_str();
    ScriptedAutoBackup dialog(CVantorAutoBackupSettings{true, folder, L"\\other", 100});
    CString otherShown;
    bool folderRowHasDelete = true;
    const INT_PTR result = dialog.Run({[&](ScriptedAutoBackup& open) {
        folderRowHasDelete = open.GetTree().IsItemLink(open.FindRow(D::kFolderRow), D::kDeleteColumn);
        // This row has no link in the column, but the click is told all the same: the folder must
        // survive it.
        Tell(open, TREEN_LINKCLICK, D::kFolderRow, D::kDeleteColumn);
        Tell(open, TREEN_LINKCLICK, D::kOtherFolderRow, D::kDeleteColumn);
        otherShown = open.GetTree().GetItemText(open.FindRow(D::kOtherFolderRow), 1);
        Tell(open, TREEN_LINKCLICK, D::kFolderRow, D::kOpenColumn);
        open.OnAnswer(IDOK);
    }});
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(folderRowHasDelete);
    EXPECT_TRUE(otherShown.IsEmpty());
    EXPECT_TRUE(dialog.settings.otherFolder.IsEmpty());
    EXPECT_EQ(dialog.settings.folder, folder) << "row 103 has no Delete link";
    EXPECT_TRUE(std::filesystem::is_directory(missing));
}

}  // namespace
}  // namespace test
