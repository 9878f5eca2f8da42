// The sharing session against the test sharing server over TCP on 127.0.0.1.

#include "app/ProgramVersion.h"
#include "app/VantorUIThread.h"
#include "document/VantorFrameMessages.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilRecentList.h"
#include "foundation/threads/UtilWaitable.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/SchedFilter.h"
#include "platform/mfc/files/Archive.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/sync/Wait.h"
#include "sharing/client/SharingAnnouncements.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "sharing/transport/RemotePayloads.h"
#include "sharing/client/VantorServerConnector.h"
#include "tests/sharing/TestFrameWindow.h"
#include "tests/sharing/TestSharingServer.h"
#include "tests/sharing/TransportTestSupport.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

using test::FrameWindow;
using test::ProgramLogLines;
using test::ServerLogLines;
using test::TestSharingServer;
using Session = CVantorRemoteClientThread;

namespace {

using namespace std::chrono_literals;

constexpr WORD kPermissionModify = 1;

CVantorServerLogin LoginTo(const TestSharingServer& server, const CString& user, const CString& password)
{
    return CVantorServerLogin{L"127.0.0.1", server.GetPort(), user, password};
}

// True when none of the texts holds any of the secrets.
::testing::AssertionResult HoldNone(const std::vector<CString>& texts, const std::vector<CString>& secrets)
{
    for (const CString& text : texts) {
        for (const CString& secret : secrets) {
            // An empty secret is skipped, since a search for nothing would match. The failure
            // message prints the whole line, so the secret does show in the output of a failing
            // test.
            if (!secret.IsEmpty() && text.Find(secret) >= 0)
                return ::testing::AssertionFailure() << "a log line holds a secret: " << WideToUtf8(static_cast<LPCTSTR>(text));
        }
    }
    return ::testing::AssertionSuccess();
}

// Each test gets its own server, frame window and phrases. Sessions are locals of the test body,
// so they are gone before these members are destroyed, and a session that is closing still finds
// its window and server.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Attached before any session exists; this also drops lines that an earlier test left, so
        // a test reads only its own.
        ProgramLogLines::Attach();
        ServerLogLines::Attach();
        // The arguments are name, password, salt and permission. The salt enters the digest that
        // the log-in tests compute again.
        m_server.AddUser(L"ann", L"abc", L"wxyz", kPermissionModify);
        m_server.AddUser(L"viewer", L"pass", L"salt", CVantorThreadConnection::kPermissionViewOnly);
    }

    // Connected and logged in, or the test fails.
    std::unique_ptr<Session> LoggedIn(const CString& version = L"22.40.0", int fields = 6)
    {
        // Must come before Connect, because the server sends this result as its answer to the
        // log-in.
        m_server.SetResult(version, fields);
        auto session = std::make_unique<Session>(m_frame.Handle());
        // An EXPECT, because an ASSERT cannot leave a function that returns a value. After a
        // failure the caller still gets a session, one that is not logged in.
        EXPECT_TRUE(session->Connect(LoginTo(m_server, L"ann", L"abc"), CString(), L"Connecting", nullptr, true));
        return session;
    }

    // The texts the session makes of the program's phrases.
    CWinApp m_app{L"SessionTest"};
    test::EnglishVocabulary m_english{m_app};
    TestSharingServer m_server;
    FrameWindow m_frame;
};

TEST_F(SessionTest, ALogInIsAnsweredWithThePermissionOfTheUserWhoseDigestTheServerChecked)
{
    const struct {
        const char* name;
        CString user;
        CString password;
        bool connected;
        DWORD permission;
    } cases[] = {
        {"may modify", L"ann", L"abc", true, kPermissionModify},
        {"may only view", L"viewer", L"pass", true, CVantorThreadConnection::kPermissionViewOnly},
        {"wrong password", L"ann", L"abd", false, 0},
        {"no such user", L"bob", L"abc", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, so no answer or permission is carried over from the case
        // before.
        Session session(m_frame.Handle());
        EXPECT_EQ(session.Connect(LoginTo(m_server, c.user, c.password), CString(), L"Connecting", nullptr, true),
                  c.connected);
        EXPECT_TRUE(session.IsAnswered()) << "refused is answered too";
        EXPECT_FALSE(session.IsTimedOut());
        EXPECT_FALSE(session.IsCancelled());
        EXPECT_EQ(session.GetUserPermission(), static_cast<int>(c.permission));
        EXPECT_EQ(session.GetLoginName(), c.user);
        EXPECT_EQ(session.GetDepartments(), L"") << "no message carries the user's departments";
        // Connect has returned and the cases run one after another, so the last recorded log-in is
        // the one of this case.
        const TestSharingServer::Login login = m_server.Logins().back();
        EXPECT_EQ(login.user, c.user);
        EXPECT_EQ(login.kind, 6);
        EXPECT_EQ(login.version, GetProgramVersion(false));
        EXPECT_EQ(login.texts, (std::vector<CString>{L"", L"", L""}));
        EXPECT_EQ(login.accepted, c.connected);
        EXPECT_EQ(login.newPasswordLength, 0);
        EXPECT_EQ(login.newDigest, L"");
        // A refusal does not close the socket; the session is answered but not connected in the
        // sense of Connect's result.
        EXPECT_TRUE(session.IsSocketOpen());
    }
    // The digest the server checked is over 14 bytes: three characters of password, four of salt.
    EXPECT_EQ(test::DigestInput(L"abc", L"wxyz").size(), 14u);
    // The first log-in is that of the first case, with password "abc" and salt "wxyz". Seven
    // UTF-16 units of two bytes make the 14 bytes counted above.
    EXPECT_EQ(m_server.Logins()[0].digest, test::ServerDigest(test::DigestInput(L"abc", L"wxyz")));

    // Take empties each log, so both are read once into one list and then searched together for
    // every secret.
    std::vector<CString> lines = ProgramLogLines::Take();
    const std::vector<CString> server = ServerLogLines::Take();
    lines.insert(lines.end(), server.begin(), server.end());
    std::vector<CString> secrets = {L"abc", L"abd", L"pass"};
    // The digests count as secrets as well, those of refused log-ins included.
    for (const TestSharingServer::Login& login : m_server.Logins())
        secrets.push_back(login.digest);
    EXPECT_TRUE(HoldNone(lines, secrets));
}

TEST_F(SessionTest, ANewPasswordReplacesThePasswordWhenTheLogInSucceedsAndIsKeptWhenRefused)
{
    // The refused round uses a password that is neither the old nor the new one, so it is refused
    // whatever the accepted round before it changed.
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        Session session(m_frame.Handle());
        const CString password = accepted ? L"abc" : L"wrong";
        EXPECT_EQ(session.Connect(LoginTo(m_server, L"ann", password), L"fresh1", L"Connecting", nullptr, true), accepted);
        const TestSharingServer::Login login = m_server.Logins().back();
        // Counts the characters of the new password, six for "fresh1". The server also gets a
        // digest made with the user's own salt.
        EXPECT_EQ(login.newPasswordLength, 6);
        EXPECT_EQ(login.newDigest, test::ServerDigest(test::DigestInput(L"fresh1", L"wxyz")));
        // On success the new password moves into the log-in data and the pending one is emptied.
        // On refusal both stay, so the old password is still the one in use and the new one is not
        // lost.
        EXPECT_EQ(session.GetLogin().password, accepted ? CString(L"fresh1") : password);
        EXPECT_EQ(session.GetNewPassword(), accepted ? CString() : CString(L"fresh1"));
        EXPECT_TRUE(HoldNone(ProgramLogLines::Take(), {password, L"fresh1", login.digest, login.newDigest}));
    }
}

TEST_F(SessionTest, TheResultCarriesTheFieldsOfTheServersVersion)
{
    const struct {
        CString version;
        // The number of fields the server puts into its result. With four, neither the manual
        // download nor the server text is sent; the fifth adds the first and the sixth adds the
        // second. A field that is not sent must read as empty.
        int fields;
        CString manualDownload;
        CString serverText;
    } cases[] = {
        {L"20.1.9", 4, L"", L""},
        {L"20.2.1", 5, L"https://download.example/", L""},
        {L"22.40.0", 6, L"https://download.example/", L"Server text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(static_cast<LPCTSTR>(c.version)));
        const std::unique_ptr<Session> session = LoggedIn(c.version, c.fields);
        EXPECT_EQ(session->GetServerVersion(), c.version);
        EXPECT_EQ(session->GetUpgradePackage(), L"package");
        EXPECT_EQ(session->GetManualDownload(), c.manualDownload);
        EXPECT_EQ(session->GetServerText(), c.serverText);
    }
    // A result with fewer fields must not be taken for damaged content, which would write a line
    // to the program's log.
    EXPECT_EQ(ProgramLogLines::Take(), std::vector<CString>{}) << "every result was read whole";
}

TEST_F(SessionTest, AnUpgradeOfferKeepsAnInteractiveCallerOutAndLetsAnotherLogIn)
{
    // The third argument is the upgrade text, and setting it turns the result into an offer. The
    // log-in itself is valid in both rounds.
    m_server.SetResult(L"26.1.0", 6, L"A newer version is ready");
    for (const bool interactive : {true, false}) {
        SCOPED_TRACE(interactive ? "interactive" : "not interactive");
        Session session(m_frame.Handle());
        EXPECT_EQ(session.Connect(LoginTo(m_server, L"ann", L"abc"), CString(), L"Connecting", nullptr, interactive),
                  !interactive);
        EXPECT_TRUE(session.IsUpgradeOffered());
        EXPECT_EQ(session.GetUpgradeText(), L"A newer version is ready");
        // The permission is kept from the same answer even when Connect returns false, so the
        // return value alone does not tell whether the user was accepted.
        EXPECT_EQ(session.GetUserPermission(), kPermissionModify);
    }
}

TEST_F(SessionTest, ASilentServerFailsTheConnectAfterTheLogInWaitWithTheSocketClosed)
{
    m_server.SetSilent(true);
    Session session(m_frame.Handle());
    // A steady clock, so a change of the system time cannot disturb the measured wait.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(session.Connect(LoginTo(m_server, L"ann", L"abc"), CString(), L"Connecting", nullptr, true));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 10s);
    // The upper limit leaves four seconds of slack over the ten that are waited, and keeps the
    // result apart from the 15 seconds of the connecting wait.
    EXPECT_LT(waited, 14s);
    EXPECT_FALSE(session.IsAnswered());
    // Running out of time for the log-in answer is not reported by IsTimedOut; a caller tells this
    // case by IsAnswered being false.
    EXPECT_FALSE(session.IsTimedOut());
    EXPECT_FALSE(session.IsSocketOpen());
    // The server did receive the log-in, so the connection had been made and the time was spent
    // waiting for the answer.
    EXPECT_EQ(m_server.Logins().size(), 1u);
}

// The connector's waits, each answered by the script in turn: waited out, or cancelled after a moment
// unless done by then; past its end a wait is cancelled at once.
class ScriptedBusyWait final : public CWaitable::CBusyWait {
public:
    enum class Answer { kWait, kCancel };
    // Milliseconds that a kCancel answer still gives the work to finish before the wait is called
    // off.
    static constexpr DWORD kMoment = 300;

    explicit ScriptedBusyWait(std::vector<Answer> answers) : m_answers(std::move(answers))
    {
        // Installs itself as the one handler behind a static setter, so only one such object may
        // exist at a time and it must outlive the waits it answers. The destructor puts null back.
        CWaitable::SetBusyWait(this);
    }
    ~ScriptedBusyWait() { CWaitable::SetBusyWait(nullptr); }
    ScriptedBusyWait(const ScriptedBusyWait&) = delete;
    ScriptedBusyWait& operator=(const ScriptedBusyWait&) = delete;

    int Wait(CWaitable& waitable, const CWaitable::BusyWaitRequest& request) override
    {
        // Recorded before anything else, so the size is the number of this wait counted from 1 and
        // its answer is at size minus 1. With two answers scripted, a third wait makes the size 3
        // and is aborted at once.
        m_limits.push_back(request.timeLimit);
        m_showsCancel.push_back(request.showCancel);
        if (m_limits.size() > m_answers.size())
            return CWaitable::kAborted;
        const bool cancel = m_answers[m_limits.size() - 1] == Answer::kCancel;
        // A result of 0 means the waitable was signalled, which wins over the script: even a
        // kCancel answer reports kDone if the work ends within the 300 milliseconds. Otherwise the
        // script decides between kAborted and kTimedOut.
        if (waitable.MsgWait(cancel ? kMoment : static_cast<DWORD>(request.timeLimit), 0) == 0)
            return CWaitable::kDone;
        return cancel ? CWaitable::kAborted : CWaitable::kTimedOut;
    }

    // Public so that the test can read how often it was asked, with which limits, and whether a
    // cancel button was wanted.
    std::vector<int> m_limits;
    std::vector<bool> m_showsCancel;

private:
    const std::vector<Answer> m_answers;
};

TEST_F(SessionTest, AClosedPortTimesOutAfterTheWholeWaitAndTheConnectorTriesAgainUntilCancelled)
{
    // The first attempt is waited out for its full limit, the second cancelled after 300
    // milliseconds. The script has to be in place before ConnectThread asks for its first wait.
    ScriptedBusyWait busy({ScriptedBusyWait::Answer::kWait, ScriptedBusyWait::Answer::kCancel});
    CVantorUIThread thread;
    CUtilRecentList recent(L"Recent Servers", L"Server%d", 4);
    const CVantorServerLogin login{L"127.0.0.1", test::ClosedPort(), L"ann", L"abc"};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CVantorServerConnector::ConnectThread(thread, login, CString(), L"Connecting", nullptr, true, nullptr, &recent));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 15s);
    // Two entries mean two attempts, and the equal limits show that the second did not run on what
    // was left of the first one's time.
    EXPECT_EQ(busy.m_limits, (std::vector<int>{15000, 15000})) << "a fresh session for the second attempt";
    EXPECT_EQ(busy.m_showsCancel, (std::vector<bool>{true, true}));
    // The thread holds the session of the last attempt. The pointer is borrowed and is not used
    // after ReleaseClient below.
    auto* const last = dynamic_cast<Session*>(thread.GetConnection());
    ASSERT_NE(last, nullptr);
    // The state is that of the second attempt alone. The time-out of the first belongs to a
    // session that has been replaced.
    EXPECT_TRUE(last->IsCancelled());
    EXPECT_FALSE(last->IsTimedOut());
    EXPECT_EQ(recent[0].m_path, L"") << "only a log-in or an offer is remembered";
    thread.ReleaseClient();
}

TEST_F(SessionTest, TheConnectorRemembersTheServerOnALogInAndOnAnOfferOnly)
{
    const struct {
        const char* name;
        CString password;
        CString upgradeText;
        bool connected;
        bool remembered;
    } cases[] = {
        {"logged in", L"abc", L"", true, true},
        {"offered an upgrade", L"abc", L"Newer", false, true},
        {"refused", L"abd", L"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.SetResult(L"22.40.0", 6, c.upgradeText);
        CVantorUIThread thread;
        CUtilRecentList recent(L"Recent Servers", L"Server%d", 4);
        recent.AddToTop(CUtilRecentFile(L"other\n1\nzoe", false));
        const CVantorServerLogin login = LoginTo(m_server, L"ann", c.password);
        EXPECT_EQ(CVantorServerConnector::ConnectThread(thread, login, CString(), L"Connecting", nullptr, true, nullptr, &recent),
                  c.connected);
        CString expected;
        // An entry is host, port and user name separated by line feeds. The password has no place
        // in it.
        expected.Format(L"127.0.0.1\n%d\nann", m_server.GetPort());
        // An offer turned down by an interactive caller still counts: the connect returns false,
        // yet the server is moved to the top.
        EXPECT_EQ(recent[0].m_path, c.remembered ? expected : CString(L"other\n1\nzoe"));
        thread.ReleaseClient();
    }
}

TEST_F(SessionTest, PingsGoEveryIntervalUntilTheSessionDisconnects)
{
    // The ping wait below uses these locals from the session's thread. They are declared before
    // the session, so they are destroyed after it.
    std::atomic<DWORD> clock = 0;
    std::vector<DWORD> intervals;
    std::mutex intervalsLock;
    m_server.SetResult(L"22.40.0", 6);
    Session session(m_frame.Handle());
    // Replaces the real wait, so it has to be set before Connect starts the pings. It notes the
    // interval asked for and adds it to the pretended clock, then waits only 5 milliseconds.
    // Returning WaitStopEvent's result keeps the session able to end the loop.
    session.SetPingWait([&](Session& waiting, DWORD milliseconds) {
        {
            // The inner block frees the lock before the wait, so the test's thread is not held up
            // by it.
            std::lock_guard lock(intervalsLock);
            intervals.push_back(milliseconds);
        }
        clock += milliseconds;
        return waiting.WaitStopEvent(5);
    });
    ASSERT_TRUE(session.Connect(LoginTo(m_server, L"ann", L"abc"), CString(), L"Connecting", nullptr, true));
    ASSERT_TRUE(m_server.WaitFor([&] { return m_server.Pings().size() >= 3; }));
    session.Disconnect();
    // A ping that went out just before may still be on its way.
    const auto sent = static_cast<std::size_t>(session.GetLastPingSent());
    // Waits for the last ping the session counted as sent, so the number the server has recorded
    // is settled before it is compared.
    ASSERT_TRUE(m_server.WaitFor([&] { return m_server.Pings().size() >= sent; }));
    // Time in which a ping sent after the disconnect would still arrive and break the count below.
    std::this_thread::sleep_for(100ms);
    const std::vector<TestSharingServer::Ping> pings = m_server.Pings();
    ASSERT_EQ(pings.size(), sent) << "no ping after the disconnect";
    for (std::size_t i = 0; i < pings.size(); ++i)
        EXPECT_EQ(pings[i].value, static_cast<LONG>(i + 1));
    EXPECT_EQ(session.GetLastPingSent(), static_cast<LONG>(sent));
    std::lock_guard lock(intervalsLock);
    // Builds a list as long as the recorded one with the same value throughout, so the comparison
    // checks each interval without fixing how many there were.
    EXPECT_EQ(intervals, std::vector<DWORD>(intervals.size(), 20000u));
    // At least three pings were awaited above, and three intervals of 20,000 milliseconds make
    // 60,000 on the pretended clock.
    EXPECT_GE(clock.load(), 60000u) << "three pings, twenty seconds apart";
}

TEST_F(SessionTest, AServersPingIsAnsweredWithItsSequenceAndFromVersion20_9ItsValue)
{
    const struct {
        CString version;
        int fields;
        bool withValue;
    } cases[] = {{L"20.2.1", 5, false}, {L"20.9.0", 5, true}, {L"20.10.0", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(static_cast<LPCTSTR>(c.version)));
        // Replies of earlier cases stay in the server's list, so a new one shows as a higher
        // count.
        const std::size_t before = m_server.PingReplies().size();
        const std::unique_ptr<Session> session = LoggedIn(c.version, c.fields);
        // Any value would do; 41 is what the reply must repeat for versions from 20.9 on. As
        // numbers 20.10 follows 20.9, though as text it sorts before it, and the last case covers
        // that.
        m_server.SendToAll(Session::kMessagePing, [](CArchive& out) { out << static_cast<LONG>(41); });
        ASSERT_TRUE(m_server.WaitFor([&] { return m_server.PingReplies().size() > before; }));
        const TestSharingServer::PingReply reply = m_server.PingReplies().back();
        EXPECT_GT(reply.answered, 0) << "names the ping it answers";
        EXPECT_EQ(reply.values, c.withValue ? std::vector<LONG>{41} : std::vector<LONG>{});
        EXPECT_TRUE(session->IsSocketOpen());
    }
}

TEST_F(SessionTest, AnUnknownTypeDropsTheConnectionAndTheFrameHearsOfItOnceThenNothingIsHandled)
{
    const std::unique_ptr<Session> session = LoggedIn();
    // Clears the log, so that the line expected below can only come from the invalid message.
    ProgramLogLines::Take();
    // A type that no server sends, then a file list on its heels.
    m_server.SendToAll(46, [](CArchive& out) { out << static_cast<LONG>(1); });
    m_server.SendToAll(2, [](CArchive& out) { out << static_cast<LONG>(0); });
    ASSERT_TRUE(m_server.WaitFor([&] { return session->IsClosed(); }));
    // The closed state can be seen before all has run its course. The pause lets a second log line
    // or a second notice to the frame turn up if there is one.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(ProgramLogLines::Take(),
              std::vector<CString>{L"Invalid content received from server, dropping connection"});
    const std::vector<MSG> lost = m_frame.Take(WM_APP_SHARING_CONNECTION_LOST);
    ASSERT_EQ(lost.size(), 1u);
    // The message names the client that was lost, so a frame can tell it from another session.
    EXPECT_EQ(lost[0].wParam, reinterpret_cast<WPARAM>(session->GetSharingClient()));
    EXPECT_FALSE(session->IsSocketOpen());
}

TEST_F(SessionTest, AResetTellsTheFrameOnceAndLogsNoError)
{
    const std::unique_ptr<Session> session = LoggedIn();
    // Clears the log, since the empty list expected below is the point of the test: a connection
    // ended by the other side is not logged as an error.
    ProgramLogLines::Take();
    m_server.ResetAll();
    ASSERT_TRUE(m_server.WaitFor([&] { return session->IsClosed(); }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(ProgramLogLines::Take(), std::vector<CString>{});
    const std::vector<MSG> lost = m_frame.Take(WM_APP_SHARING_CONNECTION_LOST);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].wParam, reinterpret_cast<WPARAM>(session->GetSharingClient()));
    // Nothing but the client comes with the message; lParam is 0 for a reset.
    EXPECT_EQ(lost[0].lParam, 0);
}

TEST_F(SessionTest, ALogInTellsTheFrameConnectedForFourSecondsAndAFailureSaysNothing)
{
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "logged in" : "refused");
        CVantorUIThread thread;
        const CVantorServerLogin login = LoginTo(m_server, L"ann", accepted ? L"abc" : L"abd");
        EXPECT_EQ(CVantorServerConnector::ConnectThread(thread, login, CString(), L"Connecting", nullptr, true,
                                                        m_frame.Handle(), nullptr),
                  accepted);
        MSG status;
        // PeekMessage does not wait, so the text must have been posted by the time ConnectThread
        // returns. The filter leaves other messages queued, and PM_REMOVE keeps this one from
        // being found in the second round.
        const bool told = PeekMessage(&status, m_frame.Handle(), WM_APP_SERVER_STATUS_TEXT, WM_APP_SERVER_STATUS_TEXT,
                                      PM_REMOVE);
        ASSERT_EQ(told, accepted);
        if (told) {
            // The receiver owns the string in wParam and has to free it.
            const std::unique_ptr<CString> text(reinterpret_cast<CString*>(status.wParam));
            EXPECT_EQ(*text, L"Connected.");
            // The low word is 0 and the high word holds how long the text stays, 4000
            // milliseconds.
            EXPECT_EQ(status.lParam, MAKELPARAM(0, 4000));
        }
        thread.ReleaseClient();
    }
}

TEST_F(SessionTest, AHelloIsAnsweredByTheServersFilesWhichReplaceTheListAndTellTheFrame)
{
    const std::unique_ptr<Session> session = LoggedIn();
    EXPECT_FALSE(session->HasReceivedFileList());
    // The second list is empty on purpose: it shows that a new list replaces the old one and is
    // not added to it.
    const std::vector<TestSharingServer::SharedFile> lists[] = {
        {{L"2024\\School.plorx8", 8, 0x01000005}, {L"Week.plorx8", 9, 3}},
        {},
    };
    for (const auto& files : lists) {
        SCOPED_TRACE(files.size());
        m_server.SetFiles(files);
        // Returns the sequence number of the request, which the server's reply names. A value of 0
        // would mean that nothing was sent.
        const int hello = session->SendHello();
        ASSERT_GT(hello, 0);
        // Waiting for this sequence number matters in the second round, when a file list has
        // already been received once.
        ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageFileList, hello, L"Listing", nullptr),
                  CWaitable::kDone);
        EXPECT_TRUE(session->HasReceivedFileList());
        {
            CLockable<CArray<CVantorFileDesc>>& shared = session->GetSharedFiles();
            // The list is filled while messages are received, so a reader takes its lock for as
            // long as it uses references into it. The inner block frees the lock before the next
            // hello.
            CUtilThreadSafeLock lock(shared);
            ASSERT_EQ(shared.GetSize(), static_cast<INT_PTR>(files.size()));
            for (std::size_t i = 0; i < files.size(); ++i) {
                const CVantorFileDesc& file = shared[static_cast<INT_PTR>(i)];
                EXPECT_EQ(file.m_strServer, L"127.0.0.1");
                EXPECT_EQ(file.m_strPath, files[i].name);
                EXPECT_EQ(file.m_header.format, files[i].format);
                EXPECT_EQ(file.m_header.countAndFlags, files[i].countAndFlags);
            }
        }
        // Take removes what it returns, so each round must find exactly one message of its own.
        EXPECT_EQ(m_frame.Take(WM_APP_SHARING_FILE_LIST).size(), 1u) << "an empty list is told too";
    }
}

TEST_F(SessionTest, AFileListThatCountsMoreEntriesThanItHoldsIsInvalidContentAndKeepsTheList)
{
    const std::unique_ptr<Session> session = LoggedIn();
    m_server.SetFiles({{L"Week.plorx8"}});
    // Brings one good entry into the list first; without it there would be nothing to show that
    // the old list was kept.
    ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageFileList, session->SendHello(), L"Listing", nullptr),
              CWaitable::kDone);
    // Removes the message of the good list, so that the check at the end sees only what the
    // damaged one caused.
    m_frame.Take(WM_APP_SHARING_FILE_LIST);
    ProgramLogLines::Take();
    m_server.SendToAll(CVantorRemoteConnection::kMessageFileList, [](CArchive& out) {
        // The count claims 2,147,483,647 entries while only one follows. The reader must run out
        // of payload and reject the message without reserving room for the claimed number.
        out << static_cast<LONG>(0x7FFFFFFF) << CString(L"Week.plorx8") << static_cast<DWORD>(8) << static_cast<DWORD>(0);
    });
    ASSERT_TRUE(m_server.WaitFor([&] { return session->IsClosed(); }));
    EXPECT_EQ(ProgramLogLines::Take(),
              std::vector<CString>{L"Invalid content received from server, dropping connection"});
    CUtilThreadSafeLock lock(session->GetSharedFiles());
    // The one entry is still the old one: a message that fails partway must not leave a half-read
    // list behind.
    EXPECT_EQ(session->GetSharedFiles().GetSize(), 1);
    EXPECT_TRUE(m_frame.Take(WM_APP_SHARING_FILE_LIST).empty());
}

TEST_F(SessionTest, TheEndOfTheConnectionEndsAWaitAtOnceAndLaterRequestsSendNothing)
{
    const std::unique_ptr<Session> session = LoggedIn();
    // The server now leaves the hello unanswered, so only the end of the connection can finish the
    // wait below.
    m_server.SetListing(false);
    const int hello = session->SendHello();
    ASSERT_GT(hello, 0);
    // The reset has to come from a second thread, because this one is blocked in WaitForReply. 200
    // milliseconds let the wait begin first.
    std::thread reset([&] {
        std::this_thread::sleep_for(200ms);
        m_server.ResetAll();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageFileList, hello, L"Listing", nullptr),
              CWaitable::kAborted);
    // The reset comes after 0.2 seconds, so five seconds are ample and still far below a wait that
    // runs its full course.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    reset.join();
    // A return of 0 is the sign that nothing was sent. The wait after it uses a sequence number
    // that was not given out and must still end at once.
    EXPECT_EQ(session->SendHello(), 0);
    EXPECT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageFileList, hello + 1, L"Listing", nullptr),
              CWaitable::kAborted);
}

TEST_F(SessionTest, ANoticeIsKeptAndTellsTheFrameWhetherThereIsOneAndItsFlag)
{
    const std::unique_ptr<Session> session = LoggedIn();
    const struct {
        BYTE flag;
        CString text;
        // Expected in wParam: 1 when the notice has a text and 0 when it is empty. The second
        // notice also shows that an empty one overwrites the text kept before.
        WPARAM present;
    } notices[] = {{1, L"Server restarts at noon", 1}, {0, L"", 0}};
    for (const auto& n : notices) {
        m_server.SendToAll(Session::kMessageNotice, [&](CArchive& out) { out << n.flag << n.text; });
        std::vector<MSG> told;
        // Take removes the messages it returns, so the predicate stores them in told. Asking again
        // after the wait would find none.
        ASSERT_TRUE(m_server.WaitFor([&] {
            told = m_frame.Take(WM_APP_SHARING_NOTICE);
            return !told.empty();
        }));
        EXPECT_EQ(told[0].wParam, n.present);
        EXPECT_EQ(told[0].lParam, n.flag);
        EXPECT_EQ(session->GetNotice(), n.text);
    }
}

TEST_F(SessionTest, AnnouncementsAreKeptAsMarkupAndTellTheFrame)
{
    const std::unique_ptr<Session> session = LoggedIn();
    // The same document is sent and formatted for the expected value, so the test compares what
    // the session made of the payload with the program's own rendering.
    CDataXml::xml_parser sent;
    CDataXml::xml_node list = sent.create_document().append_child(CDataXml::node_element);
    list.set_name(L"announcements");
    CDataXml::xml_node announcement = list.append_child(CDataXml::node_element);
    announcement.set_name(L"announcement");
    announcement.append_attribute(L"title", L"Holidays");
    announcement.append_attribute(L"text", L"Closed all week");
    m_server.SendToAll(Session::kMessageAnnouncements, [&](CArchive& out) { WriteXmlPayload(out, list); });
    std::vector<MSG> told;
    ASSERT_TRUE(m_server.WaitFor([&] {
        told = m_frame.Take(WM_APP_SHARING_ANNOUNCEMENTS);
        return !told.empty();
    }));
    EXPECT_EQ(session->GetAnnouncements(), FormatAnnouncementsText(sent.document_node()));
    // Guards against both sides of the comparison above being equal without holding the
    // announcement.
    EXPECT_NE(session->GetAnnouncements().Find(L"Closed all week"), -1);
}

TEST_F(SessionTest, RequestsOnTheServersFilesCarryTheirNamesAndKeepTheResultsBeforeTheList)
{
    const std::unique_ptr<Session> session = LoggedIn();
    using Result = TestSharingServer::FileResult;
    using Request = std::function<int(Session&)>;
    // One session runs all the rows, so the last three columns are cumulative: each holds what
    // should stand after that row, including what earlier rows left behind.
    const struct {
        const char* name;
        Request request;
        // Code 0 comes with the name the file was stored under, and -1 with a text naming who
        // holds it. The duplicate's row sets a third value; its name is then taken over while the
        // store result stays at the refusal of the row before.
        Result result;
        BYTE type;
        std::vector<CString> texts;
        int flag;
        CString storedName;
        // Store and delete results are kept apart. The refused delete leaves the store result
        // alone, and the delete that follows resets only its own.
        CVantorRemoteConnection::FileRefusal store;
        CVantorRemoteConnection::FileRefusal remove;
    } cases[] = {
        {"rename", [](Session& s) { return s.SendRenameRequest(L"New.plorx8", L"Old.plorx8"); }, {0, L"New.plorx8"},
         CVantorRemoteConnection::kMessageRename, {L"Old.plorx8", L"New.plorx8"}, -1, L"New.plorx8", {0, L""}, {0, L""}},
        {"rename refused, the stored name kept",
         [](Session& s) { return s.SendRenameRequest(L"Other.plorx8", L"New.plorx8"); }, {-1, L"In use by ann"},
         CVantorRemoteConnection::kMessageRename, {L"New.plorx8", L"Other.plorx8"}, -1, L"New.plorx8",
         {-1, L"In use by ann"}, {0, L""}},
        {"duplicate", [](Session& s) { return s.SendDuplicateRequest(L"Copy.plorx8", L"Week.plorx8"); },
         {0, L"Copy (2).plorx8", true}, CVantorRemoteConnection::kMessageSaveCopy, {L"Week.plorx8", L"Copy.plorx8"}, 0,
         L"Copy (2).plorx8", {-1, L"In use by ann"}, {0, L""}},
        {"delete refused", [](Session& s) { return s.SendDeleteRequest(L"Week.plorx8"); }, {-1, L"Open by bob"},
         CVantorRemoteConnection::kMessageDelete, {L"Week.plorx8"}, -1, L"Copy (2).plorx8", {-1, L"In use by ann"},
         {-1, L"Open by bob"}},
        {"delete", [](Session& s) { return s.SendDeleteRequest(L"Week.plorx8"); }, {0, L""},
         CVantorRemoteConnection::kMessageDelete, {L"Week.plorx8"}, -1, L"Copy (2).plorx8", {-1, L"In use by ann"},
         {0, L""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.SetFileResult(c.result);
        // Requests return the sequence number that the closing file list answers.
        const int sequence = c.request(*session);
        ASSERT_GT(sequence, 0);
        // The server sends the result ahead of the file list, so once the list has arrived the
        // result has been handled and can be read without a further wait.
        ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageFileList, sequence, L"Wait", nullptr),
                  CWaitable::kDone);
        const TestSharingServer::Request sent = m_server.Requests().back();
        EXPECT_EQ(sent.type, c.type);
        EXPECT_EQ(sent.texts, c.texts);
        EXPECT_EQ(sent.flag, c.flag);
        EXPECT_EQ(session->GetStoredFileName(), c.storedName);
        EXPECT_EQ(session->GetStoreResult().code, c.store.code);
        EXPECT_EQ(session->GetStoreResult().users, c.store.users);
        EXPECT_EQ(session->GetDeleteResult().code, c.remove.code);
        EXPECT_EQ(session->GetDeleteResult().users, c.remove.users);
    }
    // Codes 0 and -1 are answers that a caller reads from the session, so none of the rows may
    // post a failure to the frame.
    EXPECT_TRUE(m_frame.Take(WM_APP_SHARING_REQUEST_FAILED).empty());
}

TEST_F(SessionTest, AStoreThatFailsWithAnErrorCodeTellsTheFrameItsSystemText)
{
    const std::unique_ptr<Session> session = LoggedIn();
    // A positive code is a system error, unlike the -1 of a refusal. The text is still taken as
    // the stored name, and the frame is told the system's wording for code 5.
    m_server.SetFileResult({5, L"Stored.plorx8"});
    const int sequence = session->SendRenameRequest(L"New.plorx8", L"Old.plorx8");
    ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageFileList, sequence, L"Wait", nullptr),
              CWaitable::kDone);
    EXPECT_EQ(session->GetStoredFileName(), L"Stored.plorx8");
    const std::vector<MSG> failed = m_frame.Take(WM_APP_SHARING_REQUEST_FAILED);
    ASSERT_EQ(failed.size(), 1u);
    // The message hands over the string, so it is freed here.
    const std::unique_ptr<CString> text(reinterpret_cast<CString*>(failed[0].wParam));
    EXPECT_EQ(*text, GetSystemErrorText(5));
}

TEST_F(SessionTest, TheBackupListBringsTheNamesAndTheServersClockAndACountThatCannotFitIsInvalid)
{
    const std::unique_ptr<Session> session = LoggedIn();
    // A date as a count of days, with the time of day in the fraction: .25 is six in the morning.
    // Quarters are exact in binary, so the doubles may be compared for equality.
    m_server.SetBackups(46000.25, {L"Week 2025-12-01.plorx8", L"Week 2025-12-08.plorx8"});
    const int sequence = session->RequestBackupList(L"Week.plorx8");
    ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageBackups, sequence, L"Wait", nullptr),
              CWaitable::kDone);
    EXPECT_EQ(m_server.Requests().back().texts, std::vector<CString>{L"Week.plorx8"});
    EXPECT_EQ(session->GetBackupList(), (std::vector<CString>{L"Week 2025-12-01.plorx8", L"Week 2025-12-08.plorx8"}));
    EXPECT_EQ(session->GetServerTime().m_dt, 46000.25);

    ProgramLogLines::Take();
    // The message claims a million names and holds one. It must be rejected as a whole, and the
    // pause for IsClosed is the sign that it was.
    m_server.SendToAll(CVantorRemoteConnection::kMessageBackups,
                       [](CArchive& out) { out << 46001.0 << static_cast<LONG>(1000000) << CString(L"x"); });
    ASSERT_TRUE(m_server.WaitFor([&] { return session->IsClosed(); }));
    EXPECT_EQ(ProgramLogLines::Take(),
              std::vector<CString>{L"Invalid content received from server, dropping connection"});
    // Still the two names of the good answer, so nothing of the rejected one was taken over.
    EXPECT_EQ(session->GetBackupList().size(), 2u);
}

TEST_F(SessionTest, ADownloadGoesToTheFrameOnlyWithThePathAskedFor)
{
    const std::unique_ptr<Session> session = LoggedIn();
    const struct {
        const char* name;
        TestSharingServer::DownloadReply reply;
        // In the second row both columns are false: a reply that names another path than the one
        // asked for is dropped without a word to the frame, although the wait for the reply still
        // ends as done.
        bool done;
        bool failed;
    } cases[] = {
        {"the path asked for", {0, L"", "file bytes"}, true, false},
        {"another path", {0, L"/tmp/elsewhere.plorx8", "file bytes"}, false, false},
        {"refused", {5, L"", ""}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.SetDownloadReply(c.reply);
        // The second path is where the caller wants the file. It goes to the server and has to
        // come back unchanged for the reply to be accepted.
        const int sequence = session->SendDownloadRequest(L"2024\\Week.plorx8", L"/home/ann/Week.plorx8");
        ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageDownloaded, sequence, L"Wait", nullptr),
                  CWaitable::kDone);
        EXPECT_EQ(m_server.Requests().back().texts, (std::vector<CString>{L"2024\\Week.plorx8", L"/home/ann/Week.plorx8"}));
        const std::vector<MSG> done = m_frame.Take(WM_APP_SHARING_REQUEST_DONE);
        ASSERT_EQ(done.size(), c.done ? 1u : 0u);
        if (c.done) {
            // The message hands over two objects, the bytes in wParam and the path in lParam. Both
            // are taken into owners before the checks.
            const std::unique_ptr<CMemFile> file(reinterpret_cast<CMemFile*>(done[0].wParam));
            const std::unique_ptr<CString> path(reinterpret_cast<CString*>(done[0].lParam));
            EXPECT_EQ(*path, L"/home/ann/Week.plorx8");
            std::string bytes(static_cast<std::size_t>(file->GetLength()), '\0');
            // The length is read first and the position then set back to the start, so that Read
            // returns the whole content wherever the file was left.
            file->SeekToBegin();
            file->Read(bytes.data(), static_cast<UINT>(bytes.size()));
            EXPECT_EQ(bytes, c.reply.bytes);
        }
        const std::vector<MSG> failed = m_frame.Take(WM_APP_SHARING_REQUEST_FAILED);
        ASSERT_EQ(failed.size(), c.failed ? 1u : 0u);
        if (c.failed) {
            const std::unique_ptr<CString> text(reinterpret_cast<CString*>(failed[0].wParam));
            // The refused row's code is 5, and the frame receives the system's text for it and not
            // the number.
            EXPECT_EQ(*text, GetSystemErrorText(5));
        }
    }
}

TEST_F(SessionTest, TheWriteLockReplyTellsWhetherItIsGrantedAndWhoHoldsIt)
{
    const std::unique_ptr<Session> session = LoggedIn();
    const struct {
        LONG code;
        CString details;
    } replies[] = {{1, L"ann"}, {0, L""}, {2, L""}};
    // The second reply has an empty name after one that held a name, so a value left over from the
    // round before would be noticed.
    for (const auto& r : replies) {
        m_server.SetLockReply(r.code, r.details);
        const int sequence = session->RequestWriteLock(L"Move lesson");
        ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageLockReply, sequence, L"Wait", nullptr),
                  CWaitable::kDone);
        EXPECT_EQ(m_server.Requests().back().texts, std::vector<CString>{L"Move lesson"});
        // The code is kept as the server sent it, so the caller can tell the kinds of answer
        // apart.
        EXPECT_EQ(session->GetLockRefusal(), r.code);
        EXPECT_EQ(session->GetLockRefusalUser(), r.details);
    }
}

TEST_F(SessionTest, RequestsWithoutAnswerGoInOrderAndASaveOnAnEndedConnectionIsNotSent)
{
    const std::unique_ptr<Session> session = LoggedIn();
    session->ReleaseWriteLock();
    session->SendServerCommand(CVantorRemoteConnection::kServerRestart);
    session->SendCloseFileRequest();
    EXPECT_TRUE(session->SendSaveRequest());
    // None of these four requests has a reply to wait for, so the test waits until the server has
    // recorded all of them.
    ASSERT_TRUE(m_server.WaitFor([&] { return m_server.Requests().size() >= 4; }));
    std::vector<std::pair<int, int>> sent;
    for (const TestSharingServer::Request& request : m_server.Requests())
        sent.emplace_back(request.type, request.flag);
    // The pairs stand in the order of the four calls above. Only the server command, the second,
    // carries a flag; the others are recorded with -1.
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{15, -1}, {44, 240}, {39, -1}, {6, -1}}));

    m_server.ResetAll();
    ASSERT_TRUE(m_server.WaitFor([&] { return session->IsClosed(); }));
    // The result is how a caller learns that the changes did not reach the server, so it must be
    // false once the connection has ended.
    EXPECT_FALSE(session->SendSaveRequest()) << "not saved";
    // Gives a save that was sent all the same time to arrive, which would raise the count above
    // four.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(m_server.Requests().size(), 4u);
}

TEST_F(SessionTest, AnImportResultTellsTheFrameTheCountOfItemsUnlessThereAreNone)
{
    const std::unique_ptr<Session> session = LoggedIn();
    // Before any answer the result is -1, which keeps "no import yet" apart from an import of no
    // items.
    EXPECT_EQ(session->GetImportResult(), -1);
    for (const LONG count : {12L, 0L}) {
        SCOPED_TRACE(count);
        m_server.SendToAll(Session::kMessageImportResult, [&](CArchive& out) { out << BYTE{1} << count; });
        ASSERT_TRUE(m_server.WaitFor([&] { return session->GetImportResult() == count; }));
        // The count can be read before the text has been posted, so a short pause comes before the
        // queue is looked at. For a count of 0 it gives an unwanted text the chance to appear.
        std::this_thread::sleep_for(20ms);
        MSG status;
        const bool told =
            PeekMessage(&status, m_frame.Handle(), WM_APP_SERVER_STATUS_TEXT, WM_APP_SERVER_STATUS_TEXT, PM_REMOVE);
        ASSERT_EQ(told, count != 0);
        if (told) {
            const std::unique_ptr<CString> text(reinterpret_cast<CString*>(status.wParam));
            // The text is two phrases joined by a carriage return, in which the digit 5 stands for
            // the count. With 12 items every 5 is replaced, and the search below for a leftover 5
            // finds nothing.
            CString expected = GetPhrase(5225) + L"\r" + GetPhrase(6623);
            expected.Replace(L"5", L"12");
            EXPECT_EQ(*text, expected);
            EXPECT_NE(text->Find(L"12"), -1);
            EXPECT_EQ(text->Find(L"5"), -1);
            // The low word is 1 here, not the 0 of the "Connected." text, and the text stays for
            // 7000 milliseconds.
            EXPECT_EQ(status.lParam, MAKELPARAM(1, 7000));
        }
    }
}

TEST_F(SessionTest, AnUploadSendsTheFileUnderTheServerFolderAndNothingForAFileThatCannotBeRead)
{
    const std::unique_ptr<Session> session = LoggedIn();
    const ScratchFolder folder;
    const std::filesystem::path file = folder.Path() / "School.plorx8";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the upload reads them.
    std::ofstream(file, std::ios::binary) << "container bytes";
    const CString path(file.wstring().c_str());
    m_server.SetFileResult({0, L"2024\\School.plorx8"});
    // The folder is put in front of the file name as it is, so it has to end in a backslash.
    // "2024\" gives "2024\School.plorx8", and an empty folder gives the bare name.
    for (const CString& serverFolder : {CString(L"2024\\"), CString()}) {
        SCOPED_TRACE(WideToUtf8(static_cast<LPCTSTR>(serverFolder)));
        const int sequence = session->SendUploadRequest(path, serverFolder);
        ASSERT_GT(sequence, 0);
        ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageFileList, sequence, L"Wait", nullptr),
                  CWaitable::kDone);
        const TestSharingServer::Request sent = m_server.Requests().back();
        EXPECT_EQ(sent.type, CVantorRemoteConnection::kMessageUpload);
        EXPECT_EQ(sent.texts, std::vector<CString>{serverFolder + L"School.plorx8"});
        EXPECT_EQ(sent.bytes, "container bytes");
        // The stored name is the one the server answered with, also in the round that sent the
        // bare name.
        EXPECT_EQ(session->GetStoredFileName(), L"2024\\School.plorx8");
    }
    const std::size_t requests = m_server.Requests().size();
    // A file that cannot be read gives 0, the same sign as a request on an ended connection, and
    // must not reach the server as an empty upload.
    EXPECT_EQ(session->SendUploadRequest(CString((folder.Path() / "Missing.plorx8").wstring().c_str()), L"2024\\"), 0);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(m_server.Requests().size(), requests);
}

// A session that says when it is deleted.
class ObservedSession final : public Session {
public:
    // Created without a frame window. The flag is held by reference and has to outlive the
    // session.
    ObservedSession(std::atomic<bool>& deleted) : Session(nullptr), m_deleted(deleted) {}
    // Set at the start of destruction, before the base class is torn down. The flag is atomic
    // because the last reference may be dropped on another thread than the test's.
    ~ObservedSession() override { m_deleted = true; }

private:
    std::atomic<bool>& m_deleted;
};

// The archive's bytes of a payload, written as the server expects to read them.
class Payload {
public:
    // Returns the object itself, so a payload can be written as one chain in the order of its
    // bytes.
    Payload& Byte(BYTE value)
    {
        m_bytes.push_back(static_cast<char>(value));
        return *this;
    }
    // Writes the lowest byte first: 0x01000005 becomes 05 00 00 01. The cast to an unsigned type
    // makes the shift of a negative value well defined, so -1 becomes four bytes of FF.
    Payload& Long(LONG value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            Byte(static_cast<BYTE>((static_cast<DWORD>(value) >> shift) & 0xFF));
        return *this;
    }
    Payload& Double(double value)
    {
        // Takes the bits of the double as they are and writes all eight bytes, the lowest first,
        // with no rounding or conversion.
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int shift = 0; shift < 64; shift += 8)
            Byte(static_cast<BYTE>((bits >> shift) & 0xFF));
        return *this;
    }
    // The UTF-16 mark, the length in one byte up to 254 or 0xFF and two bytes, and the units.
    Payload& Text(const CString& text)
    {
        Byte(0xFF).Byte(0xFE).Byte(0xFF);
        const int length = text.GetLength();
        // The value 0xFF is kept as the sign that a longer length follows, so 254 is the last
        // length that fits one byte: 254 is written as FE, and 255 as FF FF 00.
        if (length < 0xFF) {
            Byte(static_cast<BYTE>(length));
        } else {
            Byte(0xFF).Byte(static_cast<BYTE>(length & 0xFF)).Byte(static_cast<BYTE>(length >> 8));
        }
        for (int i = 0; i < length; ++i)
            Byte(static_cast<BYTE>(text[i] & 0xFF)).Byte(static_cast<BYTE>(text[i] >> 8));
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Only the path and the password digest are set, since those are what the requests below put into
// their payloads.
CVantorFileDesc SharedFile(const CString& path, const CString& digest)
{
    CVantorFileDesc desc;
    desc.m_strPath = path;
    desc.m_strPassword = digest;
    return desc;
}

TEST_F(SessionTest, TheSessionIsItsThreadsSharingClient)
{
    const std::unique_ptr<Session> session = LoggedIn();
    CVantorThreadClient& client = *session;
    // The cast gives the address of the connection part, which need not be that of the whole
    // session, so the comparison is made between pointers of one type.
    EXPECT_EQ(client.GetSharingClient(), static_cast<CVantorRemoteConnection*>(session.get()));
    CVantorRemoteConnection& connection = *session;
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_EQ(connection.GetServerName(), L"127.0.0.1");
    EXPECT_EQ(connection.GetLogin().userName, L"ann");
}

TEST_F(SessionTest, EachRequestOfTheConnectionCarriesItsPayloadByteForByte)
{
    const std::unique_ptr<Session> session = LoggedIn();
    // 254 and 255 units lie on either side of the point where the length changes from one byte to
    // three.
    const CString units254(L'a', 254);
    const CString units255(L'b', 255);
    // Every other choice is set, so the five bytes read 1 0 1 0 1 and a missing or shifted one
    // would show. A sixth byte says whether a range follows.
    CSchedPartsBulk::CDeleteChoices choices;
    choices.lessons = true;
    choices.blocked = true;
    choices.unscheduledActivities = true;
    const CString none;
    // The expected bytes are written out by hand and not by the program's archive, so a change on
    // the sending side cannot change both. Opening sends 0 first and creating a file sends 1, then
    // the name and the digest; the source's own name is not in the payload.
    const struct {
        const char* name;
        std::function<void(Session&)> send;
        BYTE type;
        Payload payload;
    } cases[] = {
        {"open", [](Session& s) { s.SendOpenRequest(SharedFile(L"2024\\Week.plorx8", L"Zm9v")); },
         CVantorRemoteConnection::kMessageOpen, Payload().Long(0).Text(L"2024\\Week.plorx8").Text(L"Zm9v")},
        {"open a name of 254 units", [&](Session& s) { s.SendOpenRequest(SharedFile(units254, none)); },
         CVantorRemoteConnection::kMessageOpen, Payload().Long(0).Text(units254).Text(none)},
        {"open a name of 255 units", [&](Session& s) { s.SendOpenRequest(SharedFile(units255, none)); },
         CVantorRemoteConnection::kMessageOpen, Payload().Long(0).Text(units255).Text(none)},
        {"new file", [](Session& s) { s.SendNewFileRequest(L"New.plorx8", SharedFile(L"Old.plorx8", L"ZGln")); },
         CVantorRemoteConnection::kMessageOpen, Payload().Long(1).Text(L"New.plorx8").Text(L"ZGln")},
        {"automatic start", [](Session& s) { s.SendText(CVantorRemoteConnection::kMessageAutomaticStart, L""); },
         CVantorRemoteConnection::kMessageAutomaticStart, Payload()},
        {"automatic end", [](Session& s) { s.SendText(CVantorRemoteConnection::kMessageAutomaticEnd, L""); },
         CVantorRemoteConnection::kMessageAutomaticEnd, Payload()},
        {"list sort", [](Session& s) { s.SendListSort(5, 12, true, 3); }, CVantorRemoteConnection::kMessageListSort,
         Payload().Long(5).Long(12).Byte(1).Long(3)},
        {"settings", [](Session& s) { s.RequestServerSettings(); }, CVantorRemoteConnection::kMessageSettings,
         Payload()},
        {"restore",
         [](Session& s) { s.SendRestoreRequest(L"Week.plorx8", true, {{L"Week.1", L"Week.2"}, {L"A", L"B"}}); },
         CVantorRemoteConnection::kMessageRestore,
         Payload().Text(L"Week.plorx8").Byte(1).Long(2).Text(L"Week.1").Text(L"A").Text(L"Week.2").Text(L"B")},
        {"delete all everywhere", [&](Session& s) { s.SendDeleteAllRequest(choices, nullptr); },
         Session::kMessageDeleteAll, Payload().Byte(1).Byte(0).Byte(1).Byte(0).Byte(1).Byte(0)},
        {"delete all in a range without sets or dates",
         [&](Session& s) {
             // A filter left at its defaults still counts as a range: the sixth byte becomes 1,
             // and five empty texts follow, each of them FF FE FF 00.
             const CSchedFilter range;
             s.SendDeleteAllRequest(choices, &range);
         },
         Session::kMessageDeleteAll,
         Payload().Byte(1).Byte(0).Byte(1).Byte(0).Byte(1).Byte(1).Text(none).Text(none).Text(none).Text(none).Text(
             none)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Not every one of these requests is answered, so the test watches the server's count of
        // requests instead of waiting for a reply.
        const std::size_t before = m_server.Requests().size();
        c.send(*session);
        ASSERT_TRUE(m_server.WaitFor([&] { return m_server.Requests().size() > before; }));
        const TestSharingServer::Request sent = m_server.Requests().back();
        EXPECT_EQ(sent.type, c.type);
        // Compares the whole payload, so bytes too many at the end fail as well as wrong ones.
        EXPECT_EQ(sent.bytes, c.payload.Bytes());
    }

    // The copy is of the file opened last, under the new name and its own password.
    const int copy = session->SendSaveCopyRequest(SharedFile(L"Copy.plorx8", L"Y29w"));
    ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageFileList, copy, L"Wait", nullptr),
              CWaitable::kDone);
    const TestSharingServer::Request sent = m_server.Requests().back();
    // The first name comes from the "new file" row, the last row above that opens a file. Moving
    // that row or adding another open after it changes this expectation.
    EXPECT_EQ(sent.texts, (std::vector<CString>{L"New.plorx8", L"Copy.plorx8", L"Y29w"}));
    EXPECT_EQ(sent.flag, 1);
}

TEST_F(SessionTest, EachReplyOfTheServerIsReadFromItsPayloadByteForByte)
{
    const std::unique_ptr<Session> session = LoggedIn();
    const CString units254(L'c', 254);
    const CString units255(L'd', 255);
    // Copies path and flags out under the list's lock, so the comparison works on a snapshot while
    // messages may still come in.
    const auto files = [&session] {
        std::vector<std::pair<CString, DWORD>> listed;
        CLockable<CArray<CVantorFileDesc>>& shared = session->GetSharedFiles();
        CUtilThreadSafeLock lock(shared);
        for (INT_PTR i = 0; i < shared.GetSize(); ++i)
            listed.emplace_back(shared[i].m_strPath, shared[i].m_header.countAndFlags);
        return listed;
    };
    const auto storeResult = [&session] {
        return std::pair(session->GetStoreResult().code, session->GetStoreResult().users);
    };
    // The rows build on each other in one session: the refused store expects the 255-unit name
    // that the row before it stored, and the empty file list follows a filled one. Their order
    // must be kept.
    const struct {
        const char* name;
        BYTE type;
        Payload payload;
        // Polled until it is true, so it should hold only after this row's message has been
        // handled, not already before it.
        std::function<bool()> read;
        UINT told;  // the frame message it posts, 0 for none
    } cases[] = {
        {"a file list of two entries, one named by 254 units", CVantorRemoteConnection::kMessageFileList,
         Payload().Long(2).Text(units254).Long(8).Long(0x01000005).Text(L"Week.plorx8").Long(9).Long(3),
         [&] {
             return files() == std::vector<std::pair<CString, DWORD>>{{units254, 0x01000005}, {L"Week.plorx8", 3}};
         },
         WM_APP_SHARING_FILE_LIST},
        {"a file list of none empties the files", CVantorRemoteConnection::kMessageFileList, Payload().Long(0),
         [&] { return files().empty(); }, WM_APP_SHARING_FILE_LIST},
        {"a notice", Session::kMessageNotice, Payload().Byte(1).Text(L"Saved."),
         [&] { return session->GetNotice() == L"Saved."; }, WM_APP_SHARING_NOTICE},
        {"a lock held by another", CVantorRemoteConnection::kMessageLockReply, Payload().Long(2).Text(L"ben"),
         [&] { return session->GetLockRefusal() == 2 && session->GetLockRefusalUser() == L"ben"; }, 0},
        {"a file created under a name of 255 units", Session::kMessageFileCreated, Payload().Text(units255),
         [&] { return session->GetStoredFileName() == units255; }, 0},
        {"a store refused keeps the stored name", Session::kMessageStoreResult, Payload().Long(-1).Text(L"In use by ben"),
         [&] { return storeResult() == std::pair(-1, CString(L"In use by ben")) && session->GetStoredFileName() == units255; },
         0},
        {"a store under a name", Session::kMessageStoreResult, Payload().Long(0).Text(L"2024\\School.plorx8"),
         [&] { return storeResult().first == 0 && session->GetStoredFileName() == L"2024\\School.plorx8"; }, 0},
        {"a delete refused", Session::kMessageDeleteResult, Payload().Long(-1).Text(L"Open by ben"),
         [&] {
             return session->GetDeleteResult().code == -1 && session->GetDeleteResult().users == L"Open by ben";
         },
         0},
        {"the backups and the server's clock", CVantorRemoteConnection::kMessageBackups,
         Payload().Double(46000.5).Long(2).Text(L"Week.1").Text(L"Week.2"),
         [&] {
             return session->GetBackupList() == std::vector<CString>{L"Week.1", L"Week.2"} &&
                    session->GetServerTime().m_dt == 46000.5;
         },
         0},
        {"an import of no items", Session::kMessageImportResult, Payload().Byte(0).Long(0),
         [&] { return session->GetImportResult() == 0; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& bytes = c.payload.Bytes();
        // The bytes are written raw, without the archive's operators, so the session gets exactly
        // what the table spells out.
        m_server.SendToAll(c.type, [&bytes](CArchive& out) { out.Write(bytes.data(), static_cast<UINT>(bytes.size())); });
        ASSERT_TRUE(m_server.WaitFor(c.read));
        // What the session keeps can change before the message to the frame is posted, hence the
        // pause before the queues are looked at.
        std::this_thread::sleep_for(20ms);
        // All three messages are checked for each row, so a row must find its own message once and
        // the other two not at all.
        for (const UINT message : {WM_APP_SHARING_FILE_LIST, WM_APP_SHARING_NOTICE, WM_APP_SERVER_STATUS_TEXT}) {
            const std::vector<MSG> told = m_frame.Take(message);
            EXPECT_EQ(told.size(), message == c.told ? 1u : 0u) << message;
            for (const MSG& m : told) {
                // Only the status text carries a string that its receiver has to free.
                if (message == WM_APP_SERVER_STATUS_TEXT)
                    delete reinterpret_cast<CString*>(m.wParam);
            }
        }
    }
    EXPECT_FALSE(session->IsClosed()) << "every payload was read whole";
}

TEST_F(SessionTest, AnOpenRefusedTellsTheFrameItsCodeAndAStaleAnswerNothing)
{
    const std::unique_ptr<Session> session = LoggedIn();
    const struct {
        const char* name;
        LONG code;
        // Without a value the server answers the request itself; with one it names that sequence
        // number instead, which makes the reply look like a late answer to another request.
        std::optional<int> answered;
        // How many messages of each kind the frame should get. The session's own open codes arrive
        // as a received file without content, while the system error 5 goes out as a failure text.
        std::size_t received;
        std::size_t failed;
    } cases[] = {
        {"wrong password", Session::kOpenWrongPassword, std::nullopt, 1, 0},
        {"cannot be read", Session::kOpenUnreadable, std::nullopt, 1, 0},
        {"an error code", 5, std::nullopt, 0, 1},
        {"an answer to another request", Session::kOpenWrongPassword, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.SetOpenReply(c.code, c.answered);
        const std::size_t before = m_server.Requests().size();
        const int sequence = session->SendOpenRequest(SharedFile(L"Week.plorx8", L"Zm9v"));
        ASSERT_GT(sequence, 0);
        // The session does not take an answer to another request for its own, so WaitForReply
        // would not end on it. In that case it is enough to know that the server got the request.
        if (c.answered)
            ASSERT_TRUE(m_server.WaitFor([&] { return m_server.Requests().size() > before; }));
        else
            ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageFileReceived, sequence, L"Opening",
                                            nullptr),
                      CWaitable::kDone);
        // Lets the frame's messages arrive, and in the stale case shows that none does.
        std::this_thread::sleep_for(50ms);
        const std::vector<MSG> received = m_frame.Take(WM_APP_SHARING_FILE_RECEIVED);
        ASSERT_EQ(received.size(), c.received);
        if (!received.empty()) {
            // No file comes with a refusal, so wParam is 0 and lParam holds the code.
            EXPECT_EQ(received[0].wParam, 0u);
            EXPECT_EQ(received[0].lParam, static_cast<LPARAM>(c.code));
        }
        const std::vector<MSG> failed = m_frame.Take(WM_APP_SHARING_REQUEST_FAILED);
        ASSERT_EQ(failed.size(), c.failed);
        for (const MSG& message : failed) {
            const std::unique_ptr<CString> text(reinterpret_cast<CString*>(message.wParam));
            EXPECT_EQ(*text, GetSystemErrorText(5));
        }
        EXPECT_FALSE(session->HasSharedFileOpen());
        // The file asked for is kept after each of these answers, with its path unchanged.
        EXPECT_EQ(session->GetOpeningFile().m_strPath, L"Week.plorx8");
    }
    // Empties the password of the kept file, which until now held the digest sent with the
    // request.
    session->ClearOpeningPassword();
    EXPECT_EQ(session->GetOpeningFile().m_strPassword, L"");
}

TEST_F(SessionTest, TheAdministratorsSettingsAreKeptFromTheAnswerUntilReleasedAndSentBack)
{
    const std::unique_ptr<Session> session = LoggedIn();
    m_server.SetSettings(L"<settings><user name=\"ann\"/></settings>");
    EXPECT_EQ(session->GetServerSettings(), nullptr);
    const int sequence = session->RequestServerSettings();
    ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageSettingsReply, sequence, L"Wait", nullptr),
              CWaitable::kDone);
    // The session owns the document. The pointer must not be used after ReleaseServerSettings
    // further down.
    CDataMemoryXml* const settings = session->GetServerSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->GetRootElement().find_descendant_named(L"user").find_attribute(L"name").value_equals(L"ann"));

    session->SendServerSettings(*settings);
    // The request for the settings is already in the list, so back() has an element to look at
    // while the test waits for the next one.
    ASSERT_TRUE(m_server.WaitFor([&] { return m_server.Requests().back().type == CVantorRemoteConnection::kMessagePutSettings; }));
    const std::string bytes = m_server.Requests().back().bytes;
    // Puts the recorded bytes into a memory file and reads them with the program's own reader. The
    // file has to be set back to its start, because writing left the position at the end.
    CDataMemoryFile file(CString(), 4096);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive archive(&file, CArchive::load);
    CDataXml::xml_parser parser;
    ReadXmlPayload(archive, parser);
    EXPECT_TRUE(parser.document_node().find_descendant_named(L"user").find_attribute(L"name").value_equals(L"ann"));

    session->ReleaseServerSettings();
    EXPECT_EQ(session->GetServerSettings(), nullptr);
    // Taken before the call, so that a message sent for an empty document would show as a higher
    // count.
    const std::size_t sent = m_server.Requests().size();
    session->SendServerSettings(CDataMemoryXml());
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(m_server.Requests().size(), sent) << "nothing without settings";
}

TEST_F(SessionTest, AnImportCarriesEachSourcesTypePathSettingsAndBytesAndIsAnsweredWithItsCount)
{
    const std::unique_ptr<Session> session = LoggedIn();
    m_server.SetImportCount(7);
    std::vector<CVantorImportItem> items(2);
    items[0].type = 1;
    items[0].path = L"C:\\data\\staff.csv";
    // The attribute numbers the sources, so that settings sent with the wrong source would be
    // noticed.
    items[0].settings.CreateRoot(L"import").append_attribute(L"n", L"0");
    items[0].data = std::vector<BYTE>{'a', ',', 'b', '\n'};
    items[1].type = 4;
    // This source is given no data, so neither a length nor bytes follow its settings.
    items[1].path = L"https://example.org/t.html";
    items[1].settings.CreateRoot(L"import").append_attribute(L"n", L"1");
    // A cancelled import still sends each source's path and settings, but with type 0 and without
    // its data.
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        const int sequence = session->SendImport(items, cancel);
        ASSERT_GT(sequence, 0);
        ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageImportResult, sequence, L"Wait", nullptr),
                  CWaitable::kDone);
        EXPECT_EQ(session->GetImportResult(), 7);
        const TestSharingServer::Request sent = m_server.Requests().back();
        ASSERT_EQ(sent.type, CVantorRemoteConnection::kMessageImport);
        CDataMemoryFile file(CString(), 4096);
        file.Write(sent.bytes.data(), static_cast<UINT>(sent.bytes.size()));
        file.SeekToBegin();
        CArchive archive(&file, CArchive::load);
        LONG count = 0;
        // The payload has no index, so it must be read in the order it was written: the count,
        // then for each source the type, the path, the settings and, where there are any, the
        // length and the bytes.
        archive >> count;
        ASSERT_EQ(count, 2);
        for (std::size_t i = 0; i < items.size(); ++i) {
            LONG type = -1;
            CString path;
            archive >> type >> path;
            EXPECT_EQ(type, cancel ? 0 : items[i].type);
            EXPECT_EQ(path, items[i].path);
            CDataXml::xml_parser parser;
            ReadXmlPayload(archive, parser);
            EXPECT_TRUE(parser.document_node().find_descendant_named(L"import").find_attribute(L"n").value_equals(
                i == 0 ? L"0" : L"1"));
            // Nothing more belongs to this source. Reading a length here would take the start of
            // the next source for one.
            if (cancel || !items[i].data)
                continue;
            LONG length = 0;
            archive >> length;
            std::vector<BYTE> bytes(static_cast<std::size_t>(length));
            // Read returns how many bytes it got, so a length larger than what follows fails here.
            // The first source has a length of 4.
            EXPECT_EQ(archive.Read(bytes.data(), static_cast<UINT>(length)), static_cast<UINT>(length));
            EXPECT_EQ(bytes, *items[i].data);
        }
        BYTE rest = 0;
        // Asks for one byte more than should be there. Getting 0 shows that the sources account
        // for the whole payload.
        EXPECT_EQ(archive.Read(&rest, 1), 0u) << "nothing after the last source";
    }
}

TEST_F(SessionTest, TheSeamsWaitEndsAtOnceAsTimedOutOnceTheConnectionEnded)
{
    // Each request's reply is lost, so that only the connection's end can end its wait.
    const struct {
        const char* name;
        // The type of the reply that the server is told to leave out once.
        BYTE lost;
        // Called through the connection's interface and not the session, as the program's other
        // parts would use it.
        std::function<int(CVantorRemoteConnection&)> send;
        int replyType;
    } cases[] = {
        {"the file list", CVantorRemoteConnection::kMessageFileList,
         [](CVantorRemoteConnection& c) { return c.SendHello(); }, CVantorRemoteConnection::kMessageFileList},
        {"the write lock", CVantorRemoteConnection::kMessageLockReply,
         [](CVantorRemoteConnection& c) { return c.RequestWriteLock(L"Edit"); }, CVantorRemoteConnection::kMessageLockReply},
        {"an open", CVantorRemoteConnection::kMessageFileReceived,
         [](CVantorRemoteConnection& c) { return c.SendOpenRequest(SharedFile(L"Week.plorx8", L"")); },
         CVantorRemoteConnection::kMessageFileReceived},
        {"a restore", CVantorRemoteConnection::kMessageFileList,
         [](CVantorRemoteConnection& c) { return c.SendRestoreRequest(L"Week.plorx8", true, {{L"Week.1"}, {L"A"}}); },
         CVantorRemoteConnection::kMessageFileList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round ends its connection, so each needs a session of its own.
        const std::unique_ptr<Session> session = LoggedIn();
        m_server.DropNextReply(c.lost);
        CVantorRemoteConnection& connection = *session;
        const int sequence = c.send(connection);
        ASSERT_GT(sequence, 0);
        // Ends the connection from a second thread after 200 milliseconds, while this one is
        // blocked in the wait.
        std::thread reset([&] {
            std::this_thread::sleep_for(200ms);
            m_server.ResetAll();
        });
        const auto start = std::chrono::steady_clock::now();
        // This overload, which takes a rectangle, reports the end of the connection as a time-out,
        // where the session's own overload answers kAborted.
        EXPECT_EQ(connection.WaitForReply(c.replyType, sequence, L"Waiting", RECT{}),
                  CVantorRemoteConnection::kReplyTimedOut);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        reset.join();
        // The wait can end before the connection is marked as closed, so the state is polled
        // before it is checked.
        ASSERT_TRUE(m_server.WaitFor([&] { return !connection.IsOpen(); }));
        EXPECT_TRUE(connection.IsStopping());
        EXPECT_EQ(connection.WaitForReply(c.replyType, sequence + 1, L"Waiting", RECT{}),
                  CVantorRemoteConnection::kReplyTimedOut)
            << "a later wait ends at once too";
        // The same request as before now gives 0, the sign that it was not sent.
        EXPECT_EQ(c.send(connection), 0) << "nothing more is sent";
    }
}

TEST(SessionThreadTest, AReleasedSessionWhoseConnectIsStillWaitingGoesOnlyWhenItsWorkerEnds)
{
    // A listener that never accepts, its one pending place taken: the next handshake goes unanswered.
    CSocketHandle listener;
    // Port 0 lets the system choose a free port, which is read back below for the sockets that
    // connect to it.
    ASSERT_TRUE(listener.CreateSocket(L"127.0.0.1", L"0", AF_INET, SOCK_STREAM, 0));
    ASSERT_EQ(listen(listener.GetSocket(), 0), 0);
    SockAddrIn address;
    address.ss_family = AF_INET;
    ASSERT_TRUE(listener.GetSockName(address));
    // Three connects against a backlog of 0 use up the listener's room. Each gives up after 200
    // milliseconds, and their results are ignored because some are not expected to succeed. The
    // handles stay open to the end of the test.
    std::vector<CSocketHandle> pending(3);
    CString port;
    port.Format(L"%u", address.Port());
    for (CSocketHandle& socket : pending)
        socket.ConnectTo(L"127.0.0.1", L"127.0.0.1", port, AF_INET, SOCK_STREAM, 0, 200);

    // The one wait is cancelled after 300 milliseconds, long before the connect attempt itself
    // gives up.
    ScriptedBusyWait busy({ScriptedBusyWait::Answer::kCancel});
    std::atomic<bool> deleted = false;
    // Made with new and not owned here, because the session is deleted when its last reference
    // goes.
    auto* session = new ObservedSession(deleted);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(session->Connect(CVantorServerLogin{L"127.0.0.1", static_cast<int>(address.Port()), L"ann", L"abc"},
                                  CString(), L"Connecting", nullptr, true));
    EXPECT_TRUE(session->IsCancelled());
    // Gives up the test's reference. The pointer must not be used from here on, since the worker
    // alone decides when the session goes.
    static_cast<CVantorThreadClient*>(session)->Release();
    EXPECT_FALSE(deleted) << "its connect worker still runs";
    const auto deadline = start + 20s;
    // Polls up to 20 seconds, so a session that is never deleted fails the test instead of hanging
    // it. It also keeps the flag alive until the destructor has written to it.
    while (!deleted && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(deleted) << "the connect gives up within the connecting wait";
    // The connecting wait is 15 seconds, so 17 leave two for the worker to end and release the
    // session.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 17s);
}

}  // namespace
