/*
 * Runs the save and backup settings dialog through scripted steps and checks what it shows, which
 * controls it enables and what it leaves in the profile. A test first puts any starting values it
 * needs into the profile, then hands Run a step that works the open dialog and ends it with IDOK
 * or IDCANCEL. What the step sees is copied into locals of the test, because the controls exist
 * only while the dialog is open, and the expectations follow once Run has returned. The last test
 * also works the folder browser, through the dialog's button and by a direct call.
 */
#include "views/dialogs/VantorDlgSaveBackupSettings.h"

#include "foundation/files/UtilFolder.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/FolderBrowser.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/win/NativePath.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace test {
namespace {

// The using declaration makes the dialog's path label reachable from the tests, which need the
// control itself to ask what it would draw, not only its text.
class ScriptedSettings : public ScriptedModal<CVantorDlgSaveBackupSettings, ScriptedSettings> {
public:
    using CVantorDlgSaveBackupSettings::m_pathLabel;

    CString Text(int id) const
    {
        CString text;
        GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    void SetText(int id, const wchar_t* text) { GetDlgItem(id)->SetWindowText(text); }
    bool Checked(int id) const { return ::SendMessage(GetDlgItem(id)->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // As a click gives it: the new state, then the click's notice.
    void SetChecked(int id, bool checked)
    {
        ::SendMessage(GetDlgItem(id)->m_hWnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        // BM_SETCHECK changes the box without telling its parent, so without this message the
        // dialog would not learn of the new state and would leave its other controls as they were.
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(id)->m_hWnd));
    }
    bool Enabled(int id) const { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }
};

constexpr wchar_t kSection[] = L"SaveBackup";

// Reads the results back from outside the dialog: single values through the application's profile,
// or the whole home folder as bytes when nothing at all may have changed.
class VantorDlgSaveBackupSettingsTest : public DialogsTest {
protected:
    // Every file under the scratch home, by path, with its bytes.
    std::map<std::string, std::string> HomeFiles() const
    {
        // Keyed by path, so two snapshots compare equal whatever order the directory is walked in.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_home.Path())) {
            if (!entry.is_regular_file())
                continue;
            std::ostringstream bytes;
            // Binary mode keeps the bytes as they are on disk. An empty file sets the fail state
            // of the stream and still gives an empty string, so it keeps its entry in the map.
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            files[entry.path().string()] = bytes.str();
        }
        return files;
    }
    // The fallback of -99 tells a missing key from a stored 0 or 1, so a value that was never
    // written fails the comparison.
    static int Stored(const wchar_t* key) { return static_cast<int>(AfxGetApp()->GetProfileInt(kSection, key, -99)); }
    static CString StoredText(const wchar_t* key) { return AfxGetApp()->GetProfileString(kSection, key, L"none"); }
};

TEST_F(VantorDlgSaveBackupSettingsTest, AnEmptySectionShowsTheDefaultsAndOkStoresThem)
{
    ScriptedSettings dialog;
    CString title;
    std::map<int, CString> texts;
    std::map<int, bool> checks;
    const INT_PTR result = dialog.Run({[&](ScriptedSettings& open) {
        open.GetWindowText(title);
        for (const int id : {CVantorDlgSaveBackupSettings::kSaveIntervalId, CVantorDlgSaveBackupSettings::kBackupIntervalId,
                 CVantorDlgSaveBackupSettings::kBackupCountId, CVantorDlgSaveBackupSettings::kFileNameId,
                 CVantorDlgSaveBackupSettings::kPathId})
            texts[id] = open.Text(id);
        for (const int id : {CVantorDlgSaveBackupSettings::kSaveReminderId, CVantorDlgSaveBackupSettings::kBackupReminderId,
                 CVantorDlgSaveBackupSettings::kAutomaticId, CVantorDlgSaveBackupSettings::kDeleteOldId})
            checks[id] = open.Checked(id);
        // Nothing was edited before OK, so the values found in the profile afterwards are the
        // defaults themselves, written out.
        open.SendMessage(WM_COMMAND, IDOK);
    }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(title, GetPhrase(3669));
    EXPECT_EQ(texts[CVantorDlgSaveBackupSettings::kSaveIntervalId], L"15");
    EXPECT_EQ(texts[CVantorDlgSaveBackupSettings::kBackupIntervalId], L"60");
    EXPECT_EQ(texts[CVantorDlgSaveBackupSettings::kBackupCountId], L"20");
    EXPECT_EQ(texts[CVantorDlgSaveBackupSettings::kFileNameId], L"Backup");
    EXPECT_EQ(texts[CVantorDlgSaveBackupSettings::kPathId], GetModuleFolder() + L"Backups");
    for (const auto& [id, checked] : checks)
        EXPECT_TRUE(checked) << id;
    EXPECT_EQ(Stored(L"SaveWarning"), 1);
    EXPECT_EQ(Stored(L"SaveTimeLimit"), 15);
    EXPECT_EQ(Stored(L"BackupWarning"), 1);
    EXPECT_EQ(Stored(L"BackupTimeLimit"), 60);
    EXPECT_EQ(Stored(L"AutoBackup"), 1);
    EXPECT_EQ(StoredText(L"BackupPath"), GetModuleFolder() + L"Backups");
    EXPECT_EQ(StoredText(L"BackupFileName"), L"Backup");
    EXPECT_EQ(Stored(L"IsNumDelFiles"), 1);
    EXPECT_EQ(Stored(L"NumDelFiles"), 20);
}

TEST_F(VantorDlgSaveBackupSettingsTest, EachControlIsEnabledByTheChecksItDependsOn)
{
    using D = CVantorDlgSaveBackupSettings;
    // The controls that go dark together when the backup reminder is off. The reminder's own box
    // is left out, since it has to stay usable to switch the group on again.
    const int backupGroup[] = {D::kBackupSpinId, D::kBackupIntervalId, 3411, 3412, D::kAutomaticId, D::kBrowseId,
        D::kDeleteOldId, D::kFileNameId, D::kPathId, 3414, 3415, 3416, D::kCountSpinId, D::kBackupCountId};
    // A subset of the group above, which needs the deletion of old backups checked as well.
    const int countOnly[] = {D::kCountSpinId, D::kBackupCountId};
    const struct {
        const char* name;
        bool backup, automatic, deleteOld;
    } cases[] = {
        {"backup reminder off", false, true, true},
        {"backup reminder off, nothing else", false, false, false},
        {"deleting old backups off", true, true, false},
        {"all on", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSettings dialog;
        std::map<int, bool> enabled;
        bool saveEnabled = false;
        dialog.Run({[&](ScriptedSettings& open) {
            // The backup reminder is set last, so its notice has to settle the group with the
            // other two boxes already in their final state. The enabled states are read only after
            // all three.
            open.SetChecked(D::kDeleteOldId, c.deleteOld);
            open.SetChecked(D::kAutomaticId, c.automatic);
            open.SetChecked(D::kBackupReminderId, c.backup);
            for (const int id : backupGroup)
                enabled[id] = open.Enabled(id);
            enabled[D::kBackupReminderId] = open.Enabled(D::kBackupReminderId);
            saveEnabled = open.Enabled(D::kSaveIntervalId);
            // Cancelling stores nothing, so the next case opens with the same defaults as this
            // one.
            open.SendMessage(WM_COMMAND, IDCANCEL);
        }});
        EXPECT_TRUE(enabled[D::kBackupReminderId]);
        EXPECT_TRUE(saveEnabled);
        for (const int id : backupGroup) {
            const bool inCount = std::find(std::begin(countOnly), std::end(countOnly), id) != std::end(countOnly);
            // With the backup reminder on and deletion off, kPathId is expected enabled (true &&
            // (false || true)) and kBackupCountId disabled (true && (false || false)). The
            // automatic flag has no part in the rule.
            const bool expected = c.backup && (c.deleteOld || !inCount);
            EXPECT_EQ(enabled[id], expected) << id;
        }
    }
}

TEST_F(VantorDlgSaveBackupSettingsTest, NumbersAreStoredAsTheirLeadingDigitsAndALongPathWhole)
{
    using D = CVantorDlgSaveBackupSettings;
    const CString longPath = L"\\home\\user\\a folder with a long name\\another folder with a long name\\"
                             L"and one more folder with a long name\\Backups";
    // Written before the dialog runs, so that it opens with this path.
    AfxGetApp()->WriteProfileString(kSection, L"BackupPath", longPath);
    ScriptedSettings dialog;
    CString shown;
    CString labelText;
    dialog.Run({[&](ScriptedSettings& open) {
        CClientDC dc(&open.m_pathLabel);
        CRect label;
        open.m_pathLabel.GetClientRect(&label);
        // A fresh device context holds the system font. The label's own font must be selected for
        // the text to be measured as the label draws it, and the previous one goes back before the
        // context is destroyed.
        CFont* const previous = dc.SelectObject(open.m_pathLabel.GetFont());
        shown = open.m_pathLabel.GetShownText(dc, label.Width());
        dc.SelectObject(previous);
        // The control's text is the full path; only the text worked out for drawing is shortened.
        labelText = open.Text(D::kPathId);
        // Three kinds of input: no digits gives 0, 5000 is stored without being capped, and "
        // 12ab" gives 12, the leading space skipped and the letters dropped.
        open.SetText(D::kSaveIntervalId, L"abc");
        open.SetText(D::kBackupIntervalId, L"5000");
        open.SetText(D::kBackupCountId, L" 12ab");
        open.SendMessage(WM_COMMAND, IDOK);
    }});
    EXPECT_EQ(labelText, longPath);
    EXPECT_NE(shown.Find(L"..."), -1) << static_cast<const char*>(CStringA(shown));
    // Eight characters are the backslash and the seven letters of the last folder, so the
    // shortening must fall before them.
    EXPECT_EQ(shown.Right(8), L"\\Backups");
    EXPECT_EQ(Stored(L"SaveTimeLimit"), 0);
    EXPECT_EQ(Stored(L"BackupTimeLimit"), 5000);
    EXPECT_EQ(Stored(L"NumDelFiles"), 12);
    EXPECT_EQ(StoredText(L"BackupPath"), longPath);
}

TEST_F(VantorDlgSaveBackupSettingsTest, CancelLeavesTheProfileAsItWas)
{
    // Gives the profile a value that differs from the one typed below, so a write on cancel would
    // show up in the files.
    AfxGetApp()->WriteProfileInt(kSection, L"SaveTimeLimit", 7);
    const std::map<std::string, std::string> before = HomeFiles();
    // Two empty snapshots would compare equal and prove nothing, so the test stops here if the
    // home holds no file.
    ASSERT_FALSE(before.empty());
    ScriptedSettings dialog;
    const INT_PTR result = dialog.Run({[&](ScriptedSettings& open) {
        open.SetText(CVantorDlgSaveBackupSettings::kSaveIntervalId, L"30");
        open.SetChecked(CVantorDlgSaveBackupSettings::kSaveReminderId, false);
        open.SendMessage(WM_COMMAND, IDCANCEL);
    }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(HomeFiles(), before);
}

// The caption check boxes on the groups' frames fit their texts keeping their leading edge: the left
// one, or right to left (the mirrored template) the right one.
TEST_F(VantorDlgSaveBackupSettingsTest, TheGroupCaptionChecksFitTheirTextsKeepingTheirLeadingEdge)
{
    using D = CVantorDlgSaveBackupSettings;
    // Each check box is paired with the id of the group frame it sits on.
    const std::pair<int, int> checks[] = {{D::kSaveReminderId, 21803}, {D::kBackupReminderId, 21804}};
    // The boxes' widths in the template, in dialog units.
    const std::map<int, int> templateWidth = {{D::kSaveReminderId, 139}, {D::kBackupReminderId, 212}};
    std::map<int, int> templatePixels;
    // Keyed by right-to-left first, then by check box id; the pair is the distance from the
    // leading edge and the width, both in pixels.
    std::map<bool, std::map<int, std::pair<int, int>>> leadAndWidth;
    for (const bool rightToLeft : {false, true}) {
        // Set before the dialog is created, as the layout is chosen then, and put back at the end
        // of each pass.
        const ScopedValue<bool> layout(g_bRightToLeft, rightToLeft);
        ScriptedSettings dialog;
        dialog.Run({[&](ScriptedSettings& open) {
            for (const auto& [check, frame] : checks) {
                CRect box;
                CRect group;
                open.GetDlgItem(check)->GetWindowRect(&box);
                open.GetDlgItem(frame)->GetWindowRect(&group);
                // Screen coordinates are not mirrored, so the leading edge has to be picked by
                // hand. For a frame from 100 to 400, a box from 110 to 200 leads by 10 left to
                // right, and one from 300 to 390 leads by 10 right to left.
                const int lead = rightToLeft ? group.right - box.right : box.left - group.left;
                leadAndWidth[rightToLeft][check] = {lead, box.Width()};
                // The conversion depends on the dialog's font and so needs the open dialog. Only
                // the width is used; the height of 10 is a filler.
                CRect units(0, 0, templateWidth.at(check), 10);
                open.MapDialogRect(&units);
                templatePixels[check] = units.Width();
            }
            open.SendMessage(WM_COMMAND, IDCANCEL);
        }});
    }
    for (const auto& [check, frame] : checks) {
        SCOPED_TRACE(check);
        // Compares distance and width together, so mirroring may change neither.
        EXPECT_EQ(leadAndWidth[true][check], leadAndWidth[false][check]);
        EXPECT_GT(leadAndWidth[false][check].first, 0);
        EXPECT_LT(leadAndWidth[false][check].second, templatePixels[check]) << "fitted to the text";
    }
    EXPECT_LT(leadAndWidth[false][D::kSaveReminderId].second, leadAndWidth[false][D::kBackupReminderId].second)
        << "\"Save Notification\" is the shorter text";
}
// Browse offers the folder browser at the current path: a choice becomes the path as chosen, a cancel
// leaves it, and the browser of a suffix answers the folder with it, or an empty path when cancelled.
TEST_F(VantorDlgSaveBackupSettingsTest, BrowseTakesTheChosenFolderAndACancelLeavesThePath)
{
    using D = CVantorDlgSaveBackupSettings;
    ui::test::SetDriven(true);
    ScratchFolder folders;
    std::filesystem::create_directories(folders.Path() / "Work");
    const CString work = WindowsPathFromNative((folders.Path() / "Work").string()).c_str();
    AfxGetApp()->WriteProfileString(kSection, L"BackupPath", work);
    const struct {
        const char* name;
        WPARAM key;
    } cases[] = {{"chosen", VK_RETURN}, {"cancelled", VK_ESCAPE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSettings dialog;
        CString title;
        CString shown;
        dialog.Run({[&](ScriptedSettings& open) {
            open.SetText(D::kPathId, work + L"\\..\\Work");
            // The click does not return until the browser has closed, so the keys must come from
            // the script given here; the path is read straight after.
            OpenDialogScript::Run(open.m_hWnd, [&](HWND browser) {
                wchar_t text[MAX_PATH] = {};
                GetDlgItemTextW(browser, kBrowseTitleId, text, MAX_PATH);
                title = text;
                Tap(browser, c.key);
            }, [&] { return open.SendMessage(WM_COMMAND, D::kBrowseId); });
            shown = open.Text(D::kPathId);
            open.SendMessage(WM_COMMAND, IDCANCEL);
        }});
        EXPECT_EQ(title, L"Please choose the path below.");
        EXPECT_EQ(shown, c.key == VK_RETURN ? work : work + L"\\..\\Work");
    }

    for (const bool chosen : {true, false}) {
        SCOPED_TRACE(chosen ? "with a suffix" : "cancelled");
        // A non-empty start shows that a cancel empties the path and does not merely leave it
        // alone.
        CString path = L"before";
        BOOL result = FALSE;
        OpenDialogScript::Run(nullptr, [&](HWND browser) { Tap(browser, chosen ? VK_RETURN : VK_ESCAPE); },
            [&] {
                result = BrowseForFolderEx(path, L"Title", nullptr, nullptr, work, L"Backups");
                // The opener has to return a result, but the answer under test travels out through
                // the captured variable.
                return INT_PTR{0};
            });
        EXPECT_EQ(result, chosen ? TRUE : FALSE);
        // Only Work was created above, so the suffix is joined to the chosen folder without a
        // Backups folder being there.
        EXPECT_EQ(path, chosen ? work + L"\\Backups" : CString());
    }
    ui::test::SetDriven(false);
}

}  // namespace
}  // namespace test
