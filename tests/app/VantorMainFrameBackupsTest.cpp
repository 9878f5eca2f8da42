/*
 * Runs the main frame's backup commands against scripted dialogs and checks what the frame does
 * with their answers. Each fixture holds a ScriptedBackupSlots, which puts free functions into the
 * frame's dialog slots; these take their answer from one global record and note in it what the
 * frame handed them. A test sets the answer first, then triggers the frame, then reads the record,
 * the static backup settings or the status bar.
 */
#include "app/VantorApp.h"
#include "app/VantorFrameDialogs.h"
#include "app/VantorMainFrame.h"
#include "app/VantorSettingsTree.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "platform/mfc/WinApp.h"
#include "tests/app/TestDocumentWindow.h"
#include "tests/app/TestMainFrame.h"
#include "tests/support/StringPrinter.h"

#include <algorithm>
#include <vector>

namespace {

// The spare entries as the frame's bar holds them before they are reset.
constexpr UINT kBackupFrameIndicators[] = {0, ID_INDICATOR_CONNECTION, ID_INDICATOR_DATE, 20144, 20145};

// A test sets confirm and entered; the scripted functions fill in the rest. The restore dialog
// does not add to runs.
struct ScriptedBackupDialogs {
    bool confirm = false;
    int runs = 0;
    CVantorAutoBackupSettings shown;
    CVantorAutoBackupSettings entered;
    std::vector<CString> listed;  // what the restore dialog was given
};
// The scripted dialogs are free functions with no state of their own, so their record has to be
// global.
ScriptedBackupDialogs g_backupDialogs;

bool RunScriptedSettings(CVantorMainFrame&)
{
    ++g_backupDialogs.runs;
    return g_backupDialogs.confirm;
}

bool EditScriptedAutoBackup(CVantorMainFrame&, CVantorAutoBackupSettings& settings)
{
    ++g_backupDialogs.runs;
    // Copied before the entered values overwrite it, so shown keeps what the frame offered even
    // when the dialog is confirmed.
    g_backupDialogs.shown = settings;
    if (g_backupDialogs.confirm)
        settings = g_backupDialogs.entered;
    return g_backupDialogs.confirm;
}

bool ListScriptedBackups(CVantorMainFrame&, const CString&, const std::vector<CString>& backups, bool,
    const COleDateTimeSpan&, CVantorRestoreChoice&)
{
    g_backupDialogs.listed = backups;
    // Answers as a cancelled dialog, so a test can look at the list without choosing a backup.
    return false;
}

// The scripted dialogs in the frame's slots while it lives.
class ScriptedBackupSlots {
public:
    ScriptedBackupSlots()
    {
        // The record outlives a test, so the counts and answers of the one before are cleared
        // here.
        g_backupDialogs = {};
        CVantorFrameDialogs dialogs;
        dialogs.runSaveBackupSettings = &RunScriptedSettings;
        dialogs.editAutoBackup = &EditScriptedAutoBackup;
        dialogs.chooseBackups = &ListScriptedBackups;
        SetFrameDialogs(dialogs);
    }
    ~ScriptedBackupSlots()
    {
        // These settings are static and outlive the frame, so they are set back for the next test,
        // which expects a disk limit of 100 at its start.
        SetFrameDialogs({});
        g_bAutoBackup = false;
        CVantorMainFrame::SetAutoBackupFolders(CString(), CString());
        CVantorMainFrame::SetAutoBackupDiskLimit(100);
    }
};

class MainFrameBackupsTest : public test::MainFrameTest {
protected:
    ScriptedBackupSlots m_slots;
};

// The command is the File menu's, enabled with a document.
class DocumentFrameBackupsTest : public test::DocumentWindowTest {
protected:
    ScriptedBackupSlots m_slots;
};

TEST_F(DocumentFrameBackupsTest, SaveAndBackupSettingsResetsTheSpareIndicatorsOnlyWhenConfirmed)
{
    WriteTimetable(L"a.plorx8");
    Open(L"a.plorx8");
    CVantorMainFrame& frame = Frame();
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        // Filled again in each pass, so the confirmed pass starts from 20144 and 20145 whatever
        // the cancelled one left.
        ASSERT_TRUE(frame.GetStatusBar().SetIndicators(kBackupFrameIndicators, 5));
        g_backupDialogs.confirm = confirm;
        frame.SendMessage(WM_COMMAND, CVantorMainFrame::kSaveBackupSettingsCommand);
        const UINT spare = confirm ? static_cast<UINT>(-1) : 20144;
        EXPECT_EQ(frame.GetStatusBar().GetItemID(3), spare);
        EXPECT_EQ(frame.GetStatusBar().GetItemID(4), confirm ? static_cast<UINT>(-1) : 20145u);
    }
    // One run a pass: the dialog is asked in the cancelled pass too.
    EXPECT_EQ(g_backupDialogs.runs, 2);
}

TEST_F(MainFrameBackupsTest, TheAutomaticBackupEntryStoresTheFourSettingsAndTheirProfileValues)
{
    CVantorMainFrame& frame = BuildFrame();
    CCtrlTree tree;
    tree.SetDataTree(tree.GetOwnDataTree(), true, true, true);
    const HTREEITEM other = tree.InsertItem(CString(L"other"), TVI_ROOT, TVI_LAST);
    // Any item data other than kAutoBackupEntry would do; the entry is told apart by this value,
    // not by its text.
    tree.SetItemData(other, 1025);
    const HTREEITEM entry = tree.InsertItem(CString(L"Automatic Backup"), TVI_ROOT, TVI_LAST);
    tree.SetItemData(entry, CVantorMainFrame::kAutoBackupEntry);
    // Sends the link click as the settings tree would. The structure can live on the stack because
    // SendMessage returns only after the frame has handled it.
    const auto click = [&](HTREEITEM item) {
        CCtrlTreeNotify told;
        told.header = {nullptr, CVantorSettingsTree::kId, TREEN_LINKCLICK};
        told.item = item;
        told.control = &tree;
        frame.SendMessage(WM_NOTIFY, CVantorSettingsTree::kId, reinterpret_cast<LPARAM>(&told));
    };

    click(other);
    EXPECT_EQ(g_backupDialogs.runs, 0) << "another entry";
    g_backupDialogs.confirm = true;
    m_folder.MakeFolder("first");
    m_folder.MakeFolder("second");
    // One backup in each folder, so the restore list below is complete only if both folders are
    // searched.
    m_folder.WriteFile("first/week 1-3-2026 (10-00-00).plorx8");
    m_folder.WriteFile("second/week 2-3-2026 (10-00-00).plorx8");
    g_backupDialogs.entered = {true, m_folder.Path(L"first\\").c_str(), m_folder.Path(L"second\\").c_str(), 250};
    click(entry);
    ASSERT_EQ(g_backupDialogs.runs, 1);
    EXPECT_FALSE(g_backupDialogs.shown.afterSave);
    EXPECT_TRUE(g_backupDialogs.shown.folder.IsEmpty());
    EXPECT_EQ(g_backupDialogs.shown.diskLimit, 100) << "as at start";
    EXPECT_TRUE(g_bAutoBackup);
    const CVantorAutoBackupSettings& entered = g_backupDialogs.entered;
    EXPECT_EQ(CVantorMainFrame::GetAutoBackupFolders()[0], entered.folder);
    EXPECT_EQ(CVantorMainFrame::GetAutoBackupFolders()[1], entered.otherFolder);
    EXPECT_EQ(CVantorMainFrame::GetAutoBackupDiskLimit(), 250);
    CWinApp& app = *AfxGetApp();
    // The default of -1 would come back as the largest UINT, so a value that was never written
    // cannot pass for 1.
    EXPECT_EQ(app.GetProfileInt(L"Options", L"AutoBackup", -1), 1u);
    EXPECT_EQ(app.GetProfileString(L"Options", L"AutoBackupFolder"), entered.folder);
    EXPECT_EQ(app.GetProfileString(L"Options", L"AutoBackupFolder2"), entered.otherFolder);
    EXPECT_EQ(app.GetProfileInt(L"Options", L"AutoBackupDiskLimit", -1), 250u);

    frame.RestoreFromLocalBackups(m_folder.Path(L"week.plorx8").c_str(), CRect());
    // Sorted in a copy, since the order in which the folders and files are found is not part of
    // what is tested.
    std::vector<CString> listed = g_backupDialogs.listed;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<CString>{m_folder.Path(L"first\\week 1-3-2026 (10-00-00).plorx8").c_str(),
                                          m_folder.Path(L"second\\week 2-3-2026 (10-00-00).plorx8").c_str()}))
        << "the local restore looks in the folders entered";

    // The first click left shown.folder empty, so finding the entered folder there proves that the
    // dialog opened again and was given the stored settings.
    g_backupDialogs.confirm = false;
    click(entry);
    EXPECT_EQ(g_backupDialogs.shown.folder, entered.folder) << "the settings stored";
    EXPECT_EQ(CVantorMainFrame::GetAutoBackupDiskLimit(), 250) << "a cancel keeps them";
}

}  // namespace
