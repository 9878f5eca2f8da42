/*
 * Checks the dialog that lists backups for restoring, from the parsing of their names to the names
 * it hands back. LoadBackups comes before Run: it turns names into entries, and the open dialog
 * shows them in a tree grouped by day and month. BackupRowsOf flattens that tree into BackupRow
 * values, so a test compares a whole listing at once. A manual clock fixes the current day, and
 * real files in a scratch folder stand in for local backups, while the names of a server need no
 * file.
 */
#include "views/dialogs/VantorDlgRestore.h"

#include "app/VantorMainFrame.h"
#include "model/dates/DateSettings.h"
#include "model/dates/TimeOfDayText.h"
#include "platform/win/NativePath.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "vocabulary/PhraseLookup.h"

#include <fstream>
#include <string>
#include <vector>

namespace test {
namespace {

using ScriptedRestore = ScriptedDialog<CVantorDlgRestore>;

// Noon of 15 December 2026.
SYSTEMTIME RestoreDay()
{
    // The headings that the tests expect hang on this day: 15 December is Today, 14 December is
    // Yesterday, and older stamps go under their month.
    SYSTEMTIME time{};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDay = 15;
    time.wHour = 12;
    return time;
}

// A row as shown: its two texts, its depth, and for groups whether they are expanded.
struct BackupRow {
    CString date;
    CString time;
    bool group = false;
    bool expanded = false;
    // Compares all four fields, so a test that compares rows also checks which groups are
    // expanded.
    bool operator==(const BackupRow&) const = default;
};

// Lets a failed comparison print the rows as text, with groups set apart from the rows below them.
std::ostream& operator<<(std::ostream& out, const BackupRow& row)
{
    return out << (row.group ? "group " : "  ") << static_cast<const char*>(CStringA(row.date)) << " | "
               << static_cast<const char*>(CStringA(row.time)) << (row.expanded ? " (expanded)" : "");
}

std::vector<BackupRow> BackupRowsOf(CCtrlTree& tree)
{
    std::vector<BackupRow> rows;
    // Takes the top level and one level below it. A top row without children counts as no group,
    // which is how the note of an empty list comes out.
    for (HTREEITEM group = tree.GetRootItem(); group != nullptr; group = CCtrlTree::GetNextSiblingItem(group, false)) {
        const bool isGroup = CCtrlTree::ItemHasChildren(group);
        rows.push_back({tree.GetItemText(group, 0), tree.GetItemText(group, 1), isGroup,
            isGroup && CCtrlTree::IsItemExpanded(group)});
        // Follows the tree's structure and not the display, so the rows of a collapsed group are
        // listed too. They keep the default false for group and expanded.
        for (HTREEITEM row = CCtrlTree::GetChildItem(group); row != nullptr; row = CCtrlTree::GetNextSiblingItem(row, false))
            rows.push_back({tree.GetItemText(row, 0), tree.GetItemText(row, 1)});
    }
    return rows;
}

class VantorDlgRestoreTest : public DialogsTest {
protected:
    VantorDlgRestoreTest()
    {
        // The expected texts, such as 15/12/2026 and 13:45, depend on these program-wide settings,
        // so each test starts by setting them.
        SetDateSettings({});
        SetClockSetting(kClock24Hours);
    }
    ~VantorDlgRestoreTest() override
    {
        SetClockSetting(kClock24Hours);
        // The folders belong to the class and not to a dialog, so those set by one test would
        // still hold in the next.
        CVantorMainFrame::SetAutoBackupFolders(CString(), CString());
    }

    // A local backup of that many bytes in the scratch folder, by the program's path.
    CString Backup(const std::string& name, size_t size)
    {
        // The stream is a temporary that closes at the end of this statement, so the file has its
        // full size before its path is returned. A size of 0 still creates the file.
        std::ofstream(m_files.Path() / name, std::ios::binary) << std::string(size, 'x');
        return Program(name);
    }
    CString Program(const std::string& name) const
    {
        // Only builds the path. No file is created, which gives a test the name of a copy that
        // does not exist.
        return WindowsPathFromNative((m_files.Path() / name).string()).c_str();
    }
    CString Folder() const { return Program(""); }

    // The rows the dialog shows for the names, then cancelled.
    std::vector<BackupRow> Shown(const std::vector<CString>& names, bool server, COleDateTimeSpan shift = {})
    {
        ScriptedRestore dialog(L"Plan");
        // The entries have to be loaded before Run, because the tree is read as soon as the dialog
        // is open.
        dialog.LoadBackups(names, server, shift);
        std::vector<BackupRow> rows;
        dialog.Run({[&](ScriptedRestore& open) {
            rows = BackupRowsOf(open.GetTree());
            open.OnAnswer(IDCANCEL);
        }});
        return rows;
    }
    // The clock that decides Today and Yesterday, in place of the fixture's.
    ManualClock m_day{RestoreDay()};
    ScratchFolder m_files;
};

TEST_F(VantorDlgRestoreTest, NamesAreParsedFromTheEndAndTheRestoreNameDropsTheSeconds)
{
    // The second name shows the parts: the base keeps the bracket, the remark is the text inside
    // it, and 1-2-2026 is 1 February. Its restore name pads day and month but not the hour,
    // 01-02-2026 8-00. A time without seconds, a date that begins with the year and a name with
    // nothing before the date are not parsed. The hyphen in My-plan does no harm, as the date is
    // looked for from the end.
    const struct {
        const wchar_t* name;
        const wchar_t* base;  // null: not parsed
        const wchar_t* remark;
        COleDateTime stamp;
        const wchar_t* restoreName;
    } cases[] = {
        {L"Plan 14-12-2026 (13-45-07).plorx8", L"Plan", L"", COleDateTime(2026, 12, 14, 13, 45, 7),
            L"Plan 14-12-2026 13-45.plorx8"},
        {L"Plan [before exams] 1-2-2026 (08-00-00).plorx8", L"Plan [before exams]", L"before exams",
            COleDateTime(2026, 2, 1, 8, 0, 0), L"Plan [before exams] 01-02-2026 8-00.plorx8"},
        {L"Plan 3-4-2025 (23-59).plorx8", nullptr, L"", {}, nullptr},
        {L"My-plan 3-4-2025 (23-59-59).plorx8", L"My-plan", L"", COleDateTime(2025, 4, 3, 23, 59, 59),
            L"My-plan 03-04-2025 23-59.plorx8"},
        {L"week 2026-03-01.plorx8", nullptr, L"", {}, nullptr},
        {L" 1-2-2026 (08-00-00).plorx8", nullptr, L"", {}, nullptr},
        {L"", nullptr, L"", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<const char*>(CStringA(c.name)));
        CVantorDlgRestore dialog(L"Plan");
        // Loaded as names from a server, so no file has to exist and the size stays 0.
        dialog.LoadBackups({c.name}, true, COleDateTimeSpan());
        if (c.base == nullptr) {
            // A name that does not parse is dropped as a whole and leaves no partly filled entry.
            EXPECT_TRUE(dialog.GetBackups().empty());
            continue;
        }
        // Fatal, because the next line takes the first entry.
        ASSERT_EQ(dialog.GetBackups().size(), 1u);
        const CVantorDlgRestoreFile& backup = dialog.GetBackups()[0];
        EXPECT_EQ(backup.fullName, c.name);
        EXPECT_EQ(backup.baseName, c.base);
        EXPECT_EQ(backup.remark, c.remark);
        EXPECT_EQ(backup.extension, L".plorx8");
        EXPECT_EQ(backup.stamp, c.stamp);
        EXPECT_EQ(backup.size, 0);
        EXPECT_EQ(CVantorDlgRestore::RestoreNameOf(backup), c.restoreName);
    }
}

TEST_F(VantorDlgRestoreTest, BackupsAreGroupedByTodayYesterdayAndMonthNewestFirst)
{
    // The names are given out of order. 1 December is in the current month but older than
    // yesterday, so it goes under December 2026. Today and Yesterday start expanded and the months
    // collapsed, and the name that does not parse gives no row.
    const std::vector<BackupRow> rows = Shown({L"Plan 14-11-2026 (09-00-00).plorx8", L"Plan 15-12-2026 (00-01-00).plorx8",
                                            L"Plan [exams] 14-12-2026 (13-45-07).plorx8",
                                            L"Plan 15-12-2026 (11-30-00).plorx8", L"Plan 2-11-2026 (10-00-00).plorx8",
                                            L"Plan 1-12-2026 (08-00-00).plorx8", L"not a backup.plorx8"},
        true);
    const std::vector<BackupRow> expected = {
        {L"Today", L"", true, true},
        {L"15/12/2026", L"11:30"},
        {L"15/12/2026", L"0:01"},
        {L"Yesterday", L"", true, true},
        {L"14/12/2026", L"13:45 (exams)"},
        {L"December 2026", L"", true, false},
        {L"01/12/2026", L"8:00"},
        {L"November 2026", L"", true, false},
        {L"14/11/2026", L"9:00"},
        {L"02/11/2026", L"10:00"},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(VantorDlgRestoreTest, AServerClockBehindShowsEveryStampThatMuchLater)
{
    // One hour is added before the grouping: 10:15 becomes 11:15, and 23:30 on 14 December becomes
    // 0:30 on the 15th. The second copy therefore moves from Yesterday to Today.
    const std::vector<BackupRow> rows = Shown({L"Plan 15-12-2026 (10-15-00).plorx8", L"Plan 14-12-2026 (23-30-00).plorx8"},
        true, COleDateTimeSpan(0, 1, 0, 0));
    const std::vector<BackupRow> expected = {
        {L"Today", L"", true, true},
        {L"15/12/2026", L"11:15"},
        {L"15/12/2026", L"0:30"},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(VantorDlgRestoreTest, LocalCopiesOfNoBytesAndRepeatedCopiesAreLeftOutButTheServersAreNot)
{
    const CString first = Backup("Plan 15-12-2026 (10-00-00).plorx8", 10);
    // Another file name, but the same stamp and the same 10 bytes as the first, so it counts as a
    // repeated copy. The next one shares the stamp too and stays because it has 12 bytes.
    const CString sameStampAndSize = Backup("Plan 15-12-2026 (10-00-00).2.plorx8", 10);
    const CString otherSize = Backup("Plan 15-12-2026 (10-00-00).3.plorx8", 12);
    const CString empty = Backup("Plan 15-12-2026 (09-00-00).plorx8", 0);
    // A path without a file, which is left out like the copy of no bytes.
    const CString missing = Program("Plan 15-12-2026 (08-00-00).plorx8");
    const std::vector<CString> local = {first, sameStampAndSize, otherSize, empty, missing};
    std::vector<BackupRow> rows = Shown(local, false);
    std::vector<BackupRow> expected = {
        {L"Today", L"", true, true},
        {L"15/12/2026", L"10:00"},
        {L"15/12/2026", L"10:00"},
    };
    EXPECT_EQ(rows, expected) << "one of the two copies of 10 bytes, and the copy of 12";

    // The same name twice, which as local copies with equal stamp and size would come down to one
    // row.
    rows = Shown({L"Plan 15-12-2026 (10-00-00).plorx8", L"Plan 15-12-2026 (10-00-00).plorx8"}, true);
    expected = {
        {L"Today", L"", true, true},
        {L"15/12/2026", L"10:00"},
        {L"15/12/2026", L"10:00"},
    };
    EXPECT_EQ(rows, expected) << "the server's records have no size and are all shown";
}

TEST_F(VantorDlgRestoreTest, WithoutBackupsOnlyTheNoteShowsAndOkRestoresNothing)
{
    const CString empty = Backup("Plan 15-12-2026 (09-00-00).plorx8", 0);
    const struct {
        const char* name;
        std::vector<CString> names;
        bool server;
    } cases[] = {
        {"an empty list", {}, true},
        {"names that do not parse", {L"Plan.plorx8", L"Plan 2026-12-15.plorx8"}, true},
        {"local copies of no bytes", {empty}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRestore dialog(L"Plan");
        dialog.LoadBackups(c.names, c.server, COleDateTimeSpan());
        std::vector<BackupRow> rows;
        const INT_PTR result = dialog.Run({[&](ScriptedRestore& open) {
            rows = BackupRowsOf(open.GetTree());
            // With nothing to choose from, OK ends the dialog at once, unlike the OK in the next
            // test, which has rows to check.
            open.OnAnswer(IDOK);
        }});
        EXPECT_EQ(result, IDOK);
        // The note is a single top row without children, so it equals a BackupRow whose group is
        // left at false.
        EXPECT_EQ(rows, (std::vector<BackupRow>{{GetPhrase(5718), L""}}));
        EXPECT_TRUE(dialog.chosenBackups.empty());
        EXPECT_TRUE(dialog.restoreNames.empty());
    }
}

TEST_F(VantorDlgRestoreTest, OkWithNothingCheckedAsksForASelectionThenGivesTheCheckedInTheirOrder)
{
    ScriptedRestore dialog(L"Plan");
    dialog.LoadBackups({L"Plan 15-12-2026 (10-00-00).plorx8", L"Plan [a] 1-11-2026 (08-30-15).plorx8",
                           L"Plan 14-12-2026 (13-45-07).plorx8"},
        true, COleDateTimeSpan());
    CString tip;
    bool openAfterFirstOk = false;
    CString caption;
    const INT_PTR result = dialog.Run({
        [&](ScriptedRestore& open) {
            open.GetWindowText(caption);
            open.OnAnswer(IDOK);
            // The tip comes up after a delay, so the clock has to move on before the next step
            // reads it.
            m_day.Advance(100);
        },
        [&](ScriptedRestore& open) {
            // Reached only if OK with nothing checked has left the dialog open.
            openAfterFirstOk = true;
            tip = TipText();
            CCtrlTree& tree = open.GetTree();
            // Checked by hand: the older first.
            tree.SetCheck(tree.FindItemByData(1, TVI_ROOT, true), true, 1, true);
            tree.SetCheck(tree.FindItemByData(2, TVI_ROOT, true), true, 1, true);
            open.OnAnswer(IDOK);
        },
    });
    EXPECT_EQ(caption, GetPhrase(5714) + L" - Plan");
    EXPECT_TRUE(openAfterFirstOk);
    EXPECT_EQ(tip, GetPhrase(5907));
    EXPECT_EQ(result, IDOK);
    // The November copy was loaded before the one of 14 December but comes second here: the answer
    // runs from the newest to the oldest and not in the order of loading. The copy of 15 December
    // was not checked and is absent.
    EXPECT_EQ(dialog.chosenBackups,
        (std::vector<CString>{L"Plan 14-12-2026 (13-45-07).plorx8", L"Plan [a] 1-11-2026 (08-30-15).plorx8"}));
    // Runs parallel to chosenBackups, so one index gives a backup and the name to restore it
    // under.
    EXPECT_EQ(dialog.restoreNames,
        (std::vector<CString>{L"Plan 14-12-2026 13-45.plorx8", L"Plan [a] 01-11-2026 8-30.plorx8"}));
}

// The file manager is offered only for a local file inside an auto-backup folder: a server's name
// may hold backslashes of its own.
TEST_F(VantorDlgRestoreTest, AClickOnALocalBackupInABackupFolderShowsItsPathWithShow)
{
    const CString local = Backup("Plan 15-12-2026 (10-00-00).plorx8", 10);
    // The first and third cases use the same path and the same folder and differ only in where the
    // list comes from, which alone decides whether the tip appears.
    const struct {
        const char* name;
        CString backup;
        bool server;
        CString folder;
        bool tip;
    } cases[] = {
        {"local, in a backup folder", local, false, Folder(), true},
        {"local, outside the folders", local, false, CString(), false},
        {"a server's name with backslashes", local, true, Folder(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog is made, and set for each case, so that the folder of the case
        // before does not carry over.
        CVantorMainFrame::SetAutoBackupFolders(CString(), c.folder);
        ScriptedRestore dialog(L"Plan");
        dialog.LoadBackups({c.backup}, c.server, COleDateTimeSpan());
        CString tip;
        dialog.Run({
            [&](ScriptedRestore& open) {
                CCtrlTree& tree = open.GetTree();
                const CRect cell = tree.GetItemScreenRect(tree.FindItemByData(0, TVI_ROOT, true), true, 1, false);
                // A tip that is already up must not pass for the one that the click brings.
                HideTip();
                // The rectangle of the cell is in screen coordinates, and its centre lies well
                // inside the row.
                Click(cell.CenterPoint());
            },
            // The balloon shows after its delay.
            [&](ScriptedRestore&) { m_day.Advance(1000); },
            [&](ScriptedRestore& open) {
                tip = TipText();
                open.OnAnswer(IDCANCEL);
            },
        });
        // The tip holds the full path of the local file and not just its name.
        EXPECT_EQ(tip, c.tip ? local : CString());
    }
}

}  // namespace
}  // namespace test
