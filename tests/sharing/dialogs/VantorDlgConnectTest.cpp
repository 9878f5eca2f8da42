// The connect dialog against the test sharing server over TCP on 127.0.0.1.

#include "sharing/dialogs/VantorDlgConnect.h"

#include "app/VantorUIThread.h"
#include "foundation/files/UtilRecentList.h"
#include "foundation/threads/UtilWaitable.h"
#include "platform/win/sync/Wait.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "sharing/client/VantorServerConnector.h"
#include "tests/app/TestMessageWindowWatch.h"
#include "tests/sharing/TestSharingServer.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "vocabulary/PhraseLookup.h"

#include <utility>
#include <vector>

namespace test {
namespace {

using ScriptedConnect = ScriptedDialog<CVantorDlgConnect>;

// The same value the users dialog shows as Modify and writes for it.
constexpr DWORD kPermissionModify = 1;

// The connect waits as they are asked for: their texts, each waited for without a window.
class RecordingBusyWait final : public CWaitable::CBusyWait {
public:
    // Registers itself as the busy wait for as long as it lives. The destructor sets nullptr and
    // does not restore an earlier one, so two recorders must not overlap.
    RecordingBusyWait() { CWaitable::SetBusyWait(this); }
    ~RecordingBusyWait() { CWaitable::SetBusyWait(nullptr); }
    // A copy's destructor would clear the registration while the original still lives.
    RecordingBusyWait(const RecordingBusyWait&) = delete;
    RecordingBusyWait& operator=(const RecordingBusyWait&) = delete;

    int Wait(CWaitable& waitable, const CWaitable::BusyWaitRequest& request) override
    {
        // Recorded before the wait begins, so a wait that runs into its time limit leaves its text
        // too. Below, a result of 0 counts as done and every other result as timed out.
        messages.push_back(request.message);
        return waitable.MsgWait(static_cast<DWORD>(request.timeLimit), 0) == 0 ? CWaitable::kDone
                                                                               : CWaitable::kTimedOut;
    }

    // In the order of the waits. Nothing clears it between the cases of one test, so a check in a
    // later case also covers the earlier ones.
    std::vector<CString> messages;
};

// Ties a sharing server with one account, the UI thread object that holds the session and a list
// of recent servers to the dialog under test. Window() hands the last two to the dialog, and the
// tests then compare what the server received, what the thread holds and what the list has on top.
class VantorDlgConnectTest : public DialogsTest {
protected:
    VantorDlgConnectTest()
    {
        // The third text is the account's salt: the test of the new password computes its expected
        // digest from it.
        m_server.AddUser(L"ann", L"abc", L"wxyz", kPermissionModify);
        // The default answer carries no upgrade text, so a log-in with the right password goes
        // through. The tests of a newer version replace it.
        m_server.SetResult(L"22.40.0", 6);
    }
    // The body runs before any member is destroyed, so the session is released while the server it
    // talks to still exists.
    ~VantorDlgConnectTest() override { m_thread.ReleaseClient(); }

    CVantorDlgConnect::CWindow Window()
    {
        // The last member is the callback by which the dialog has an existing connection closed.
        // It counts its calls and really releases the session, so a test can tell both that it was
        // called and that the new session is not the old one.
        return {m_thread, nullptr, m_recent, [this] {
                    ++m_disconnects;
                    m_thread.ReleaseClient();
                }};
    }
    CString Port() const { return m_server.GetPortText(); }
    CString ServerEntry() const { return L"127.0.0.1\n" + Port() + L"\nann"; }
    static void SetRow(ScriptedConnect& open, DWORD row, const CString& value)
    {
        // Sets the cell's text directly and does not go through the editor.
        open.GetTree().SetItemText(open.FindRow(row), CVantorDlgProperties::kValueColumn, value);
    }
    // The four rows filled; the tree's own editor closed first, the focus back on the tree.
    void Fill(ScriptedConnect& open, const CString& host, const CString& port, const CString& user,
        const CString& password)
    {
        open.GetTree().EndEdit(true, true, true, false);
        for (const auto& [row, value] : {std::pair(CVantorDlgConnect::kHostRow, host),
                 std::pair(CVantorDlgConnect::kPortRow, port), std::pair(CVantorDlgConnect::kUserRow, user),
                 std::pair(CVantorDlgConnect::kPasswordRow, password)})
            SetRow(open, row, value);
    }
    bool TipAtRow(ScriptedConnect& open, DWORD row)
    {
        // Compares the place the balloon points to with the row's value cell, both in screen
        // coordinates.
        return PointsAt(TipRect(),
            open.GetTree().GetItemScreenRect(open.FindRow(row), true, CVantorDlgProperties::kValueColumn, false));
    }
    // Null when there is no connection and also when the connection is of another class, so one
    // check against nullptr covers both.
    CVantorRemoteClientThread* Session() { return dynamic_cast<CVantorRemoteClientThread*>(m_thread.GetConnection()); }

    // Declared first and so destroyed last: the server and the thread go while the busy wait is
    // still registered.
    RecordingBusyWait m_busy;
    TestSharingServer m_server;
    CVantorUIThread m_thread;
    CUtilRecentList m_recent{L"Recent Servers", L"Server%d", 4};
    int m_disconnects = 0;
};

TEST_F(VantorDlgConnectTest, OkWithEveryFieldFilledLogsInAndPutsTheServerFirstInTheRecentServers)
{
    // An older entry on top shows that the log-in is put above it and does not replace it.
    m_recent.AddToTop(CUtilRecentFile(L"other\n1\nzoe", false));
    ScriptedConnect dialog(Window(), 0, CString(), true);
    const INT_PTR result = dialog.Run({
        [&](ScriptedConnect& open) {
            // The blanks around the host and the port must be gone from the log-in checked below.
            Fill(open, L"  127.0.0.1 ", L" " + Port(), L"ann", L"abc");
            PressKey(open.m_hWnd, VK_RETURN);
        },
    });
    EXPECT_EQ(result, IDOK);
    // The dialog was given an empty text and shows this phrase instead. A text that is not empty
    // is shown as given, as the next test checks.
    EXPECT_EQ(dialog.text, GetPhrase(5444));
    ASSERT_NE(Session(), nullptr);
    const CVantorServerLogin login = Session()->GetLogin();
    EXPECT_EQ(login.host, L"127.0.0.1");
    EXPECT_EQ(login.port, m_server.GetPort());
    EXPECT_EQ(login.userName, L"ann");
    EXPECT_EQ(login.password, L"abc");
    // One wait in all for the whole log-in, its text made of two phrases with a blank line between
    // them.
    EXPECT_EQ(m_busy.messages, std::vector<CString>{GetPhrase(5456) + L"\n\n" + GetPhrase(5705)});
    EXPECT_EQ(m_recent[0].m_path, ServerEntry());
    EXPECT_EQ(m_recent[1].m_path, L"other\n1\nzoe");
    EXPECT_EQ(m_disconnects, 0) << "nothing was connected before";
}

TEST_F(VantorDlgConnectTest, AnEmptyHostPortOrUserIsShownAtItsRowAndNothingConnects)
{
    const struct {
        const char* name;
        CString host;
        CString port;
        CString user;
        DWORD row;
    } cases[] = {
        {"host of blanks", L"   ", L"4000", L"ann", CVantorDlgConnect::kHostRow},
        {"no port", L"127.0.0.1", L" ", L"ann", CVantorDlgConnect::kPortRow},
        {"no user", L"127.0.0.1", L"4000", L"", CVantorDlgConnect::kUserRow},
    };
    // The first step presses OK and the second reads the balloon. That the second step still finds
    // the dialog open, and that the result is Cancel, shows that OK did not close it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedConnect dialog(Window(), 0, L"Connect again", true);
        CString tip;
        bool atRow = false;
        const INT_PTR result = dialog.Run({
            [&](ScriptedConnect& open) {
                Fill(open, c.host, c.port, c.user, L"abc");
                open.OnAnswer(IDOK);
                // Gives the balloon time to appear before the next step reads it.
                Pass(1000);
            },
            [&](ScriptedConnect& open) {
                tip = TipText();
                atRow = TipAtRow(open, c.row);
                open.OnAnswer(IDCANCEL);
            },
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dialog.text, L"Connect again");
        EXPECT_EQ(tip, GetPhrase(5810));
        EXPECT_TRUE(atRow);
        // Neither a wait nor a log-in at the server: the fields are checked before a connection is
        // tried.
        EXPECT_TRUE(m_busy.messages.empty());
        EXPECT_TRUE(m_server.Logins().empty());
        // Otherwise the next case could read this case's balloon.
        HideTip();
    }
}

TEST_F(VantorDlgConnectTest, AFailedLogInIsShownAtItsRowAndKeepsTheDialogWithTheTypedValues)
{
    // A row of 0 means that no balloon is expected. The upgrade case has none, yet its server is
    // remembered, because the password was accepted; a refused or unanswered log-in leaves the
    // recent list alone.
    const struct {
        const char* name;
        CString password;
        CString upgradeText;
        bool silent;
        CString tip;
        DWORD row;
        bool remembered;
    } cases[] = {
        {"refused", L"wrong", L"", false, GetPhrase(5452), CVantorDlgConnect::kUserRow, false},
        {"kept out for an upgrade", L"abc", L"A newer version is ready", false, L"", 0, true},
        {"silent", L"abc", L"", true, GetPhrase(5458), CVantorDlgConnect::kHostRow, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is shared by the cases, so both settings are made anew in each of them.
        m_server.SetResult(L"26.1.0", 6, c.upgradeText);
        m_server.SetSilent(c.silent);
        // Puts the other entry back on top, where the upgrade case leaves the server, so that the
        // first entry tells what this case did.
        m_recent.AddToTop(CUtilRecentFile(L"other\n1\nzoe", false));
        ScriptedConnect dialog(Window(), 0, CString(), true);
        // The upgrade case expects an empty text. This start value shows that the text was really
        // read, just as the true of sessionKept below fails the test if the second step never
        // runs.
        CString tip = L"none yet";
        bool atRow = false;
        CString typedPassword;
        bool sessionKept = true;
        const INT_PTR result = dialog.Run({
            [&](ScriptedConnect& open) {
                Fill(open, L"127.0.0.1", Port(), L"ann", c.password);
                open.OnAnswer(IDOK);
                Pass(1000);
            },
            [&](ScriptedConnect& open) {
                tip = TipText();
                atRow = c.row == 0 || TipAtRow(open, c.row);
                typedPassword = open.GetTree().GetItemText(open.FindRow(CVantorDlgConnect::kPasswordRow), 1);
                sessionKept = m_thread.GetConnection() != nullptr;
                PressKey(open.m_hWnd, VK_ESCAPE);
            },
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(tip, c.tip);
        EXPECT_TRUE(atRow);
        EXPECT_EQ(typedPassword, c.password);
        EXPECT_FALSE(sessionKept) << "a failed session is released";
        EXPECT_EQ(m_recent[0].m_path, c.remembered ? ServerEntry() : CString(L"other\n1\nzoe"));
        HideTip();
    }
}

TEST_F(VantorDlgConnectTest, AnInteractiveLogInKeptOutForANewerVersionShowsTheOfferOverTheFrame)
{
    m_server.SetResult(L"26.1.0", 6, L"A newer version is ready");
    // A hidden window that serves as the frame the offer belongs to. The test destroys it itself
    // at the end.
    const HWND frame = CreateWindowEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    MessageWindowWatch offers;
    // Armed before the call, since the offer is shown while ConnectThread runs and the call
    // returns only afterwards.
    offers.Arm();
    // False although name and password are right: the session is not kept for use when the server
    // offers a newer version.
    EXPECT_FALSE(CVantorServerConnector::ConnectThread(m_thread, {L"127.0.0.1", m_server.GetPort(), L"ann", L"abc"},
        CString(), L"Connecting", nullptr, true, frame, &m_recent));
    ASSERT_EQ(offers.m_shown.size(), 1u);
    // The version in the title is the one the server answered with.
    EXPECT_EQ(offers.m_shown[0].title, GetPhrase(1765) + L" 26.1.0");
    EXPECT_EQ(offers.m_shown[0].width, 370);
    EXPECT_EQ(m_recent[0].m_path, ServerEntry()) << "remembered though cancelled";
    DestroyWindow(frame);
}

TEST_F(VantorDlgConnectTest, TheRecentServerOrTheSessionFillsTheFieldsAndTheFocusGoesToTheFirstMissing)
{
    // Choice 0 takes the first recent entry. Choice -1 takes the session's server, or the first
    // recent entry if there is no session. The focus is the first row left empty: "h.example\n7"
    // fills host and port, so the user row is edited.
    const struct {
        const char* name;
        CString entry;
        int choice;
        bool connected;
        CString host;
        CString port;
        CString user;
        DWORD focus;
    } cases[] = {
        {"three parts", L"h.example\n7\nbob", 0, false, L"h.example", L"7", L"bob", CVantorDlgConnect::kPasswordRow},
        {"two parts", L"h.example\n7", 0, false, L"h.example", L"7", L"", CVantorDlgConnect::kUserRow},
        {"none", L"", 0, false, L"", L"", L"", CVantorDlgConnect::kHostRow},
        {"-1 without a session", L"h.example\n7\nbob", -1, false, L"h.example", L"7", L"bob",
            CVantorDlgConnect::kPasswordRow},
        {"-1 with a session", L"h.example\n7\nbob", -1, true, L"127.0.0.1", L"", L"ann", CVantorDlgConnect::kPasswordRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_recent.AddToTop(CUtilRecentFile(c.entry, false));
        if (c.connected) {
            // Handed to the thread object, which lets go of it in ReleaseClient at the end of the
            // case.
            auto* const session = new CVantorRemoteClientThread(nullptr);
            m_thread.SetClient(session);
            ASSERT_TRUE(session->Connect({L"127.0.0.1", m_server.GetPort(), L"ann", L"abc"}, CString(), L"", nullptr, true));
        }
        ScriptedConnect dialog(Window(), c.choice, CString(), true);
        CString shown[4];
        HTREEITEM editing = nullptr;
        dialog.Run({
            [&](ScriptedConnect& open) {
                // Read before EndEdit, which closes the editor and would leave no item to find.
                editing = open.GetTree().GetEditItem();
                open.GetTree().EndEdit(true, true, false, false);
                // Relies on the rows being numbered 1 to 4 in the order host, port, user,
                // password: row 1 goes to shown[0] and row 4 to shown[3].
                for (DWORD row = CVantorDlgConnect::kHostRow; row <= CVantorDlgConnect::kPasswordRow; ++row)
                    shown[row - 1] = open.GetTree().GetItemText(open.FindRow(row), 1);
                EXPECT_EQ(editing, open.FindRow(c.focus));
                open.OnAnswer(IDCANCEL);
            },
        });
        EXPECT_EQ(shown[0], c.host);
        // The server's port is known only at run time, so the table leaves it empty for the case
        // with a session.
        EXPECT_EQ(shown[1], c.connected ? Port() : c.port);
        EXPECT_EQ(shown[2], c.user);
        EXPECT_EQ(shown[3], L"") << "no password is kept";
        // The next case must start without a session.
        m_thread.ReleaseClient();
    }
}

TEST_F(VantorDlgConnectTest, ANewPasswordAfterTheLinkBecomesTheSessionsAndEnterInThePasswordRowWaitsForIt)
{
    ScriptedConnect dialog(Window(), 0, CString(), true);
    bool openAfterEnter = false;
    const INT_PTR result = dialog.Run({
        [&](ScriptedConnect& open) {
            Fill(open, L"127.0.0.1", Port(), L"ann", L"abc");
            EXPECT_EQ(open.FindRow(CVantorDlgConnect::kNewPasswordRow), nullptr);
            // The link's row gives way to the row for the new password, whose editor opens at
            // once, as the next step checks.
            open.GetTree().OnLinkClick(open.FindRow(CVantorDlgConnect::kChangePasswordRow), 0);
        },
        [&](ScriptedConnect& open) {
            EXPECT_EQ(open.FindRow(CVantorDlgConnect::kChangePasswordRow), nullptr);
            EXPECT_EQ(open.GetTree().GetEditItem(), open.FindRow(CVantorDlgConnect::kNewPasswordRow));
            TypeIntoEditor(open.GetTree(), L"fresh1");
            open.GetTree().EndEdit(true, false, false, false);
            // With this editor open, the first Enter closes the editor and does not log in. The
            // server has seen no log-in by the third step, and the second Enter sends it.
            open.GetTree().EditItem(open.FindRow(CVantorDlgConnect::kPasswordRow), 1, false, 0);
            PressKey(open.m_hWnd, VK_RETURN);
        },
        [&](ScriptedConnect& open) {
            openAfterEnter = true;
            EXPECT_TRUE(m_server.Logins().empty());
            PressKey(open.m_hWnd, VK_RETURN);
        },
    });
    EXPECT_TRUE(openAfterEnter) << "Enter closing the password's editor waits for the new password";
    EXPECT_EQ(result, IDOK);
    ASSERT_NE(Session(), nullptr);
    EXPECT_EQ(Session()->GetLogin().password, L"fresh1");
    // The new password reaches the server as a digest made with the account's salt. The session
    // keeps its plain text for later log-ins, as the line above checks.
    EXPECT_EQ(m_server.Logins().back().newDigest, ServerDigest(DigestInput(L"fresh1", L"wxyz")));
}

TEST_F(VantorDlgConnectTest, AConnectedWindowIsDisconnectedBeforeTheNewLogIn)
{
    auto* const session = new CVantorRemoteClientThread(nullptr);
    m_thread.SetClient(session);
    ASSERT_TRUE(session->Connect({L"127.0.0.1", m_server.GetPort(), L"ann", L"abc"}, CString(), L"", nullptr, true));
    // With -1 the host, port and user come from the session, so just the password has to be filled
    // in below.
    ScriptedConnect dialog(Window(), -1, CString(), true);
    const INT_PTR result = dialog.Run({
        [&](ScriptedConnect& open) {
            SetRow(open, CVantorDlgConnect::kPasswordRow, L"abc");
            open.OnAnswer(IDOK);
        },
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_disconnects, 1);
    // The log-in made by the test itself and the one made by the dialog.
    EXPECT_EQ(m_server.Logins().size(), 2u);
    EXPECT_NE(Session(), nullptr);
}

}  // namespace
}  // namespace test
