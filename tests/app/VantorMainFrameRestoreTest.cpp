/*
 * Tests restoring timetables from backups, both the server's over a test relay and local ones from
 * the auto-backup folders. The fixture replaces the frame's restore dialog with a function that
 * notes what it was given and returns a prepared answer. A test sets that answer, starts a restore
 * on the frame, then checks the notes together with the requests the relay got or the bytes on
 * disk. The script and the auto-backup folders outlive a test, so the fixture resets the script
 * before each test and the dialogs and folders after it.
 */
#include "app/VantorFrameDialogs.h"
#include "app/VantorMainFrame.h"
#include "document/VantorDoc.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/files/UtilPath.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/NativePath.h"
#include "tests/app/TestConnectedFrame.h"
#include "tests/app/TestMessageWindowWatch.h"
#include "vocabulary/PhraseLookup.h"

#include "tests/document/TestTimetableFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using test::MessageWindowWatch;
using test::TestSharingClient;

// What the restore dialog was given, and what it answers.
struct ScriptedRestoreDialog {
    int calls = 0;
    CString title;
    std::vector<CString> backups;
    bool fromServer = false;
    COleDateTimeSpan span;
    std::optional<CVantorRestoreChoice> answer;  // none cancels
};
// Global because the dialog hook is a plain function pointer and has no object to carry its state.
ScriptedRestoreDialog g_restoreDialog;

// Takes the dialog's place: counts the call and notes its arguments, then returns the prepared
// choice. Without an answer it returns false, as a cancelled dialog does, and leaves the choice
// untouched.
bool ChooseScripted(CVantorMainFrame&, const CString& title, const std::vector<CString>& backups, bool fromServer,
                    const COleDateTimeSpan& span, CVantorRestoreChoice& choice)
{
    ScriptedRestoreDialog& dialog = g_restoreDialog;
    ++dialog.calls;
    dialog.title = title;
    dialog.backups = backups;
    dialog.fromServer = fromServer;
    dialog.span = span;
    if (!dialog.answer)
        return false;
    choice = *dialog.answer;
    return true;
}

class RestoreItemState final : public CCmdUI {
public:
    // The base class is not called, so no menu item is changed and only the decision is kept. The
    // value stays empty if no handler calls this, which a test can tell from false.
    void Enable(BOOL on) override { enabled = on != FALSE; }
    std::optional<bool> enabled;
};

class MainFrameRestoreTest : public test::ConnectedFrameTest {
protected:
    MainFrameRestoreTest()
    {
        g_restoreDialog = {};
        CVantorFrameDialogs dialogs;
        dialogs.chooseBackups = &ChooseScripted;
        SetFrameDialogs(dialogs);
        m_relay.SetSharedFiles({CVantorFileDesc(L"week.plorx8", CString(), -1)});
        // The server's clock is set one day back, so the local clock minus the server's gives a
        // span of about 1.0 day.
        m_relay.SetBackups({L"week 2026-03-01.plorx8", L"week 2026-03-02.plorx8"},
            COleDateTime::GetCurrentTime() - COleDateTimeSpan(1.0));
    }
    ~MainFrameRestoreTest() override
    {
        SetFrameDialogs({});
        // The folders are static to the frame class and would otherwise reach the tests that
        // follow.
        CVantorMainFrame::SetAutoBackupFolders(CString(), CString());
    }

    static CVantorRestoreChoice Chosen(std::vector<CString> backups, std::vector<CString> targets)
    {
        return {std::move(backups), std::move(targets)};
    }
    // A timetable in the folder, last written that many seconds after a fixed time.
    void WriteBackup(const char* name, int second, bool empty = false)
    {
        // The empty kind has no entries, so its bytes differ from a filled backup's, and a test
        // can tell which file a restore has written.
        ASSERT_TRUE(empty ? test::WriteTimetableFile(Program(name), L"")
                          : test::WriteTimetableParts(Program(name), L"", {{L"T", L"<T><t i=\"T1\" N=\"Tom\"/></T>"}}));
        // The pair holds the access and the modification time. Fixed times make the order depend
        // on the given seconds and not on how fast the files are written.
        const timespec times[2] = {{1767225600 + second, 0}, {1767225600 + second, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, m_folder.Native(name).c_str(), times, 0), 0);
    }
    // The program's form of a native path in the folder.
    CString Program(const char* native) const
    {
        // The folder's path is in the program's form already, and only the added part may hold
        // slashes: "first/week.1.plorx8" ends up as first\week.1.plorx8.
        CString path = m_folder.Path().c_str();
        path += CString(native);
        path.Replace(L'/', L'\\');
        return path;
    }
    std::string Bytes(const char* native) const { return m_folder.ReadFile(native); }
    std::optional<bool> RestoreEnabled(UINT menuContext)
    {
        CMenu menu;
        menu.CreatePopupMenu();
        // The update handler tells the two File menus apart by this context id, so an otherwise
        // empty menu is enough to ask it.
        menu.SetMenuContextHelpId(menuContext);
        RestoreItemState state;
        state.m_nID = CVantorMainFrame::kRestoreCommand;
        state.m_pMenu = &menu;
        // FALSE means that an item without a handler is not disabled by default, so a result of
        // false really comes from the frame's handler.
        state.DoUpdate(&Frame(), FALSE);
        return state.enabled;
    }
};

TEST_F(MainFrameRestoreTest, RestoreIsEnabledOnlyConnectedAndOnTheFileMenuOnlyWithADocument)
{
    constexpr UINT kFileMenu = 0;
    constexpr UINT kStartFileMenu = 280;
    EXPECT_EQ(RestoreEnabled(kFileMenu), false) << "offline";
    EXPECT_EQ(RestoreEnabled(kStartFileMenu), false) << "offline";
    Listed();
    // The same connection gives two answers: the File menu needs an open document to restore,
    // while the start area's menu acts on a listed file.
    EXPECT_EQ(RestoreEnabled(kFileMenu), false) << "connected without a document";
    EXPECT_EQ(RestoreEnabled(kStartFileMenu), true) << "connected, the start area's file";
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    Listed();
    ASSERT_NE(Thread().GetDocument(), nullptr);
    EXPECT_EQ(RestoreEnabled(kFileMenu), true) << "connected with a document";
}

TEST_F(MainFrameRestoreTest, TheServersBackupsAreChosenAndRestoredAndTheStartAreasRestoreIsNoticed)
{
    TestSharingClient& client = Listed();
    // Two backups with two targets, so the request shows whether both lists reach the server
    // complete and in order.
    g_restoreDialog.answer = Chosen({L"week 2026-03-01.plorx8", L"week 2026-03-02.plorx8"}, {L"week.plorx8", L"copy.plorx8"});
    MessageWindowWatch watch;
    // Armed before the restore, because the notice can appear while the call is still running.
    watch.Arm();
    Frame().RestoreListedFile(0);

    EXPECT_EQ(g_restoreDialog.title, L"week");
    EXPECT_EQ(g_restoreDialog.backups, (std::vector<CString>{L"week 2026-03-01.plorx8", L"week 2026-03-02.plorx8"}));
    EXPECT_TRUE(g_restoreDialog.fromServer);
    // The number of days means something only for a valid span, so the status is checked first.
    ASSERT_EQ(g_restoreDialog.span.GetStatus(), COleDateTimeSpan::valid);
    EXPECT_NEAR(g_restoreDialog.span.GetTotalDays(), 1.0, 0.01) << "the local clock a day ahead of the server's";
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageBackupList).back().text, L"week.plorx8");
    ASSERT_EQ(m_relay.Restores().size(), 1u);
    const test::TestRestoreRequest sent = m_relay.Restores()[0];
    EXPECT_EQ(sent.name, L"week.plorx8");
    EXPECT_FALSE(sent.hasDocument);
    EXPECT_EQ(sent.choice.backups, g_restoreDialog.answer->backups);
    EXPECT_EQ(sent.choice.targets, g_restoreDialog.answer->targets);
    // The wait text is expected twice, once while the backup list is fetched and once while the
    // restore runs, and both waits are placed at the entry's link.
    EXPECT_EQ(client.WaitTexts(), (std::vector<CString>(2, GetPhrase(5455)))) << "the list's and the restore's";
    const CRect link = Frame().GetMDIClient().GetLinkScreenRect(CVantorMDIClient::kFirstFileLink);
    // An empty rectangle would let the comparison below pass without saying where the waits were
    // shown.
    EXPECT_FALSE(link.IsRectEmpty());
    for (const RECT& at : client.WaitRects())
        EXPECT_EQ(CRect(at), link) << "at the entry's link";

    ASSERT_EQ(watch.m_shown.size(), 1u) << "the restored notice";
    EXPECT_EQ(watch.m_shown[0].title, GetPhrase(3912));
    EXPECT_EQ(watch.m_shown[0].animation, 33603u);
    EXPECT_EQ(watch.m_shown[0].side, 1);

    // The open file's restore: the document byte, and no notice.
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    Listed();
    watch.m_shown.clear();
    watch.Arm();
    Frame().SendMessage(WM_COMMAND, CVantorMainFrame::kRestoreCommand);
    ASSERT_EQ(m_relay.Restores().size(), 2u);
    EXPECT_TRUE(m_relay.Restores()[1].hasDocument);
    // For the open file the request carries the full path, where the start area's restore sent
    // just the listed name.
    EXPECT_EQ(m_relay.Restores()[1].name, Path(L"week.plorx8"));
    // A posted notice would still be in the queue, so the messages are drained before its absence
    // is checked.
    DrainMessages();
    EXPECT_TRUE(watch.m_shown.empty());
}

TEST_F(MainFrameRestoreTest, NothingIsRestoredWhenCancelledWithNothingChosenOrWithoutTheList)
{
    Listed();
    const struct {
        const char* name;
        std::optional<CVantorRestoreChoice> answer;
        bool dropList;
        // How often the dialog must come up. When the reply with the list is lost there is nothing
        // to choose from, so the dialog is not reached even though an answer is ready.
        int dialogs;
    } cases[] = {
        {"cancelled", std::nullopt, false, 1},
        {"nothing chosen", Chosen({}, {}), false, 1},
        {"the list lost", Chosen({L"week 2026-03-01.plorx8"}, {L"week.plorx8"}), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_restoreDialog.calls = 0;
        g_restoreDialog.answer = c.answer;
        // Only the next such reply is dropped, so this is set right before the request it is meant
        // for.
        if (c.dropList)
            m_relay.DropNextReply(CVantorRemoteConnection::kMessageBackups);
        Frame().RestoreListedFile(0);
        EXPECT_EQ(g_restoreDialog.calls, c.dialogs);
        EXPECT_TRUE(m_relay.Restores().empty());
    }
}

TEST_F(MainFrameRestoreTest, AServerClockBeyondTheLongestSpanGivesAnInvalidSpan)
{
    const struct {
        double days;
        // COleDateTimeSpan holds at most 3615897 days either way. One day more in each direction
        // must give an invalid span, and 3615000 still fits.
        bool valid;
    } clocks[] = {{3615000, true}, {-3615898, false}, {3615898, false}};
    for (const auto& c : clocks) {
        SCOPED_TRACE(c.days);
        // From midnight, so that the whole days added keep no time of day: a negative date counts its
        // time forwards, and a time added beyond the calendar's start would shift the span by up to 2 days.
        const COleDateTime now = COleDateTime::GetCurrentTime();
        COleDateTime server(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
        // The day count is changed directly, so the date keeps its valid status even where it
        // leaves the calendar, and only the span between the clocks can become invalid.
        server.m_dt += c.days;
        m_relay.SetBackups({L"week 2026-03-01.plorx8"}, server);
        Listed();
        Frame().RestoreListedFile(0);
        ASSERT_EQ(g_restoreDialog.span.GetStatus() == COleDateTimeSpan::valid, c.valid);
        if (c.valid) {
            // The frame reads the clock a little later than this test did. The tolerance of 0.01
            // days allows for about 14 minutes.
            EXPECT_NEAR(g_restoreDialog.span.GetTotalDays(), (now - server).GetTotalDays(), 0.01);
        }
    }
}

TEST_F(MainFrameRestoreTest, TheLocalBackupsAreListedNewestFirstAndACopyLandsBesideThePathUnderAUniqueName)
{
    m_folder.MakeFolder("first");
    m_folder.MakeFolder("second");
    // The times are 10, 30 and 20 seconds over two folders, so the expected order 3, 2, 1 comes
    // only from merging both folders by time, not from names or from taking one folder after the
    // other.
    WriteBackup("first/week.1.plorx8", 10);
    WriteBackup("first/week.3.plorx8", 30);
    WriteBackup("second/week.2.plorx8", 20);
    // The newest file of all, but its name does not belong to "week", so it must be missing from
    // the list.
    WriteBackup("second/other.plorx8", 40);
    // Takes the name the restored copy would get beside the path, which forces "week.1
    // (2).plorx8". Its content differs from the backup's, so the byte comparison cannot match the
    // wrong file.
    WriteBackup("week.1.plorx8", 50, true);
    CVantorMainFrame::SetAutoBackupFolders(Program("first/"), Program("second/"));
    g_restoreDialog.answer = Chosen({Program("first/week.1.plorx8")}, {CString()});
    MessageWindowWatch watch;
    watch.Arm();

    Frame().RestoreFromLocalBackups(Program("week.plorx8"), FileButton());

    EXPECT_EQ(g_restoreDialog.title, L"week");
    EXPECT_EQ(g_restoreDialog.backups, (std::vector<CString>{Program("first/week.3.plorx8"),
                                           Program("second/week.2.plorx8"), Program("first/week.1.plorx8")}));
    EXPECT_FALSE(g_restoreDialog.fromServer);
    // Local backups carry times from this computer's own clock, so there is no difference to allow
    // for.
    EXPECT_EQ(g_restoreDialog.span.GetTotalDays(), 0.0);
    EXPECT_EQ(Bytes("week.1 (2).plorx8"), Bytes("first/week.1.plorx8")) << "beside the path, under a unique name";
    // A second list reads the profile afresh, which shows that the new entry was saved and not
    // just held in memory.
    CUtilRecentList saved(L"Recent Files", L"DataFile%d", 100);
    saved.LoadFromProfile();
    EXPECT_EQ(saved[0].m_path, Program("week.1 (2).plorx8")) << "at the top of the saved list";
    ASSERT_EQ(watch.m_shown.size(), 1u);
    EXPECT_EQ(watch.m_shown[0].title, GetPhrase(3912));
}

TEST_F(MainFrameRestoreTest, TheOpenFileIsReplacedThroughACopyBesideItAndAFailedCopyLeavesItAsItWas)
{
    m_folder.MakeFolder("backups");
    WriteBackup("backups/week.1.plorx8", 10, true);
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    ASSERT_NE(Thread().GetDocument(), nullptr);
    CVantorMainFrame::SetAutoBackupFolders(CString(), Program("backups/"));
    const CString file = Program("week.plorx8");
    const std::string before = Bytes("week.plorx8");
    // With equal bytes the checks below could not tell a refused restore from one that went
    // through.
    ASSERT_NE(before, Bytes("backups/week.1.plorx8"));

    // Refused as Windows refuses it: the open file is read-only.
    g_restoreDialog.answer = Chosen({Program("backups/week.1.plorx8")}, {CString()});
    ASSERT_TRUE(SetFileAttributes(file, FILE_ATTRIBUTE_READONLY));
    Frame().RestoreFromLocalBackups(file, FileButton());
    EXPECT_EQ(Bytes("week.plorx8"), before);
    // Made writable again, or the attempts below would fail for this reason and not for their own.
    ASSERT_TRUE(SetFileAttributes(file, FILE_ATTRIBUTE_NORMAL));

    // Backups that cannot be copied: a folder, and a file whose reading fails after it opened.
    for (const CString& unreadable : {Program("backups"), CString(WindowsPathFromNative("/proc/self/mem").c_str())}) {
        g_restoreDialog.answer = Chosen({unreadable}, {CString()});
        Frame().RestoreFromLocalBackups(file, FileButton());
        // The file must be whole after each failure, neither cut short nor emptied by a copy that
        // broke off.
        EXPECT_EQ(Bytes("week.plorx8"), before);
    }

    // The same choice that was refused while the file was read-only now goes through, so the
    // earlier failures left nothing that blocks a later restore.
    g_restoreDialog.answer = Chosen({Program("backups/week.1.plorx8")}, {CString()});
    Frame().RestoreFromLocalBackups(file, FileButton());
    EXPECT_EQ(Bytes("week.plorx8"), Bytes("backups/week.1.plorx8"));
    // The copy in progress carries ".restoring" in its name. Looking through the whole folder also
    // finds one left by the failed attempts above.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(m_folder.Native()))
        EXPECT_EQ(entry.path().filename().string().find(".restoring"), std::string::npos) << "no copy left beside it";
}

TEST_F(MainFrameRestoreTest, TheRestoreAnswerOfADamagedFileOffersItsLocalBackups)
{
    // Answers the failure's message box in advance with its restore command, so that reporting the
    // failure leads straight on to the dialog.
    BoxAnswers() = {CVantorMainFrame::kRestoreCommand};
    Frame().ReportOpenFailure(Path(L"week.plorx8"), nullptr);
    EXPECT_EQ(g_restoreDialog.calls, 1);
    EXPECT_EQ(g_restoreDialog.title, L"week");
    // The dialog still comes up with an empty list, and as no answer was set it counts as
    // cancelled.
    EXPECT_TRUE(g_restoreDialog.backups.empty()) << "no folders set";
}

}  // namespace
