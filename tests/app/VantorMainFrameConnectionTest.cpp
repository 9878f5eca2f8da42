/*
 * Checks how the main frame connects to a sharing server, loses the connection, reconnects and
 * administers the server, without a real one. A scripted connector hands out prepared sign-in
 * answers and records each dialog and connection, and a test relay records the messages it gets
 * and can drop a reply or a connection. A test scripts the answers first, then triggers the frame
 * by a command, a window message or a direct call, and compares the records. The records grow over
 * a test, so cases note a count beforehand or clear the list. The reaction to a lost connection
 * needs the message queue to be served.
 */
#include "app/VantorApp.h"
#include "app/VantorFrameDialogs.h"
#include "app/VantorMainFrame.h"
#include "controls/BaseDialog.h"
#include "controls/fields/CtrlStatic.h"
#include "controls/CtrlTip.h"
#include "document/VantorFrameMessages.h"
#include "foundation/xml/DataMemoryXml.h"
#include "platform/ui/messages/PostMessage.h"
#include "tests/app/TestConnectedFrame.h"
#include "tests/app/TestMessageWindowWatch.h"
#include "tests/support/mfc/ThreadPump.h"
#include "vocabulary/PhraseLookup.h"

#include <functional>

namespace {

using test::MessageWindowWatch;
using test::ScriptedConnector;
using test::TestConnectAnswer;
using test::TestSharedMessage;
using test::TestSharingClient;
using test::TestSharingRelay;
using test::TestSignIn;

// These match the results IDYES and IDNO of a Windows message box.
constexpr int kYes = 6;
constexpr int kNo = 7;

// The balloon up now, null for none.
CCtrlTip* ConnectionTip()
{
    // The lookup and the cast both give null when there is no balloon of this type, and a balloon
    // that exists but is hidden counts as none.
    auto* tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    return tip != nullptr && tip->IsWindowVisible() ? tip : nullptr;
}

// The types the relay received, in order.
std::vector<int> SentTypes(const TestSharingRelay& relay)
{
    std::vector<int> types;
    for (const TestSharedMessage& message : relay.Messages())
        types.push_back(message.type);
    return types;
}

class MainFrameConnectionTest : public test::ConnectedFrameTest {
protected:
    // Closes a balloon that is still up, so that the next test does not find it, and serves the
    // messages left in the queue.
    ~MainFrameConnectionTest() override
    {
        if (CCtrlTip* tip = ConnectionTip())
            tip->CloseNow();
        DrainMessages();
    }

    // The clock moved on in steps, the thread's messages served after each.
    static void Wait(ManualClock& clock, DWORD milliseconds)
    {
        // Advances in steps of 50 milliseconds, so a timer that is set while messages are served
        // can still fall due within the same wait. A time that is no multiple of 50 is rounded up.
        for (DWORD waited = 0; waited < milliseconds; waited += 50) {
            clock.Advance(50);
            PumpThroughThread();
        }
    }
    // Moves the clock on by 100 milliseconds before looking, which the waits after it have to
    // count in. The text is empty when no balloon is up.
    static CString TipText(ManualClock& clock)
    {
        Wait(clock, 100);
        CCtrlTip* const tip = ConnectionTip();
        return tip != nullptr ? tip->Text() : CString();
    }
    // Serves the queue after the drop, so the frame's reaction is over when this returns.
    void LoseConnection(TestSharingClient& client)
    {
        m_relay.DropConnection(client);
        DrainMessages();
    }
};

TEST_F(MainFrameConnectionTest, ConnectOpensTheDialogAndAConfirmedSignInSaysHelloAtTheFileButton)
{
    const CString helloWait = GetPhrase(5455) + L"\n\n" + GetPhrase(5705);
    // The choice is the server entry that the dialog is opened with: 0 when offline and -1 when
    // already connected. The third case signs in and says hello, but its file list never comes, so
    // the socket must end up closed.
    const struct {
        const char* name;
        bool connectedBefore;
        TestConnectAnswer answer;
        bool dropList;
        int choice;
        bool hello;
        bool socketOpen;
    } cases[] = {
        {"offline, signed in", false, {true, TestSignIn::kSignedIn}, false, 0, true, true},
        {"connected, the choice is none", true, {true, TestSignIn::kSignedIn}, false, -1, true, true},
        {"the list's reply lost", false, {true, TestSignIn::kSignedIn}, true, 0, true, false},
        {"signed in as nobody", false, {true, TestSignIn::kRefused}, false, 0, false, true},
        {"cancelled", false, {false, TestSignIn::kSignedIn}, false, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.connectedBefore)
            m_connector.ConnectNow(Frame());
        // Cleared only after the optional connection above, so the dialog counted below can only
        // come from the command.
        m_connector.m_dialogs.clear();
        m_connector.m_dialogAnswers = {c.answer};
        const size_t sentBefore = m_relay.Messages().size();
        if (c.dropList)
            m_relay.DropNextReply(CVantorRemoteConnection::kMessageFileList);

        Frame().SendMessage(WM_COMMAND, CVantorMainFrame::kConnectCommand);

        ASSERT_EQ(m_connector.m_dialogs.size(), 1u);
        EXPECT_EQ(m_connector.m_dialogs[0].serverChoice, c.choice);
        EXPECT_EQ(m_connector.m_dialogs[0].text, L"");
        EXPECT_EQ(m_connector.m_dialogs[0].value, 0);
        EXPECT_TRUE(m_connector.m_dialogs[0].flag);
        TestSharingClient* const client = Client();
        ASSERT_NE(client, nullptr);
        const std::vector<TestSharedMessage> sent = m_relay.Messages();
        // Both halves are needed: without a new message, the last one could be a hello from an
        // earlier case.
        EXPECT_EQ(sent.size() > sentBefore && sent.back().type == CVantorRemoteConnection::kMessageHello, c.hello);
        if (c.hello) {
            ASSERT_EQ(client->WaitTexts().size(), 1u);
            EXPECT_EQ(client->WaitTexts()[0], helloWait);
            EXPECT_EQ(CRect(client->WaitRects()[0]), CRect(FileButton()));
        }
        EXPECT_EQ(client->IsSocketConnected(), c.socketOpen) << "an abandoned wait closes the socket";
        // Ends the connection, so the next case starts offline unless it connects by itself.
        Frame().OnDisconnect();
    }
}

TEST_F(MainFrameConnectionTest, DisconnectEndsTheConnectionAndClosesTheDocumentOfflineNothingHappens)
{
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    ASSERT_NE(Thread().GetDocument(), nullptr);
    // Offline the command must leave the document alone. The same command closes it below, once
    // there is a connection.
    Frame().SendMessage(WM_COMMAND, CVantorMainFrame::kDisconnectCommand);
    EXPECT_NE(Thread().GetDocument(), nullptr) << "offline nothing is closed";

    TestSharingClient& client = m_connector.ConnectNow(Frame());
    Frame().SendMessage(WM_COMMAND, CVantorMainFrame::kDisconnectCommand);
    EXPECT_EQ(Thread().GetConnection(), nullptr);
    EXPECT_TRUE(m_relay.IsGone(client));
    EXPECT_EQ(Thread().GetDocument(), nullptr);
    EXPECT_EQ(Frame().GetView(), nullptr);
}

TEST_F(MainFrameConnectionTest, WithoutAConnectorConnectTellsItCannotAndKeepsTheDocument)
{
    // Without a connector the command can only show its message, and the open timetable must
    // survive it.
    SetRemoteConnector(nullptr);
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    ManualClock clock;
    Frame().SendMessage(WM_COMMAND, CVantorMainFrame::kConnectCommand);
    EXPECT_EQ(TipText(clock), GetPhrase(5458));
    EXPECT_NE(Frame().GetView(), nullptr);
    EXPECT_NE(Thread().GetDocument(), nullptr);
    // The null registration would outlast this test, so the fixture's connector is put back. The
    // checks above do not leave the test when they fail, so this line is still reached.
    SetRemoteConnector(&m_connector);
}

TEST_F(MainFrameConnectionTest, ARefusalShowsTheProblemWindowWhileConnectedAndIsFreedOnEveryPath)
{
    // Offline the text is only deleted, which the leak checker sees.
    MessageWindowWatch watch;
    watch.Arm();
    // The text is allocated here and handed over with the message. The frame has to delete it,
    // whether or not it shows it.
    Frame().SendMessage(WM_APP_SHARING_REQUEST_FAILED, reinterpret_cast<WPARAM>(new CString(L"No")));
    DrainMessages();
    EXPECT_TRUE(watch.m_shown.empty());

    Listed();
    watch.Arm();
    // The reason contains an at sign and a bar, which have a meaning in the window's markup, to
    // see that they arrive as plain text.
    Frame().SendMessage(WM_APP_SHARING_REQUEST_FAILED, reinterpret_cast<WPARAM>(new CString(L"Locked by @ann|x")));
    ASSERT_EQ(watch.m_shown.size(), 1u);
    const test::ShownMessageWindow& shown = watch.m_shown[0];
    EXPECT_EQ(shown.title, GetPhrase(2211));
    EXPECT_EQ(shown.animation, 29505u);
    EXPECT_EQ(shown.durations, (std::vector<int>{6, 6, 6, 6}));
    EXPECT_EQ(shown.width, 300);
    EXPECT_EQ(shown.height, 170);
    EXPECT_EQ(CRect(shown.anchor), CRect(FileButton()));

    const CString markup = CVantorMainFrame::RefusalMarkup(L"Locked by @ann|x");
    EXPECT_EQ(markup.Find(L"@ann"), -1) << "the reason adds no link";
    EXPECT_EQ(markup.Find(L"|x"), -1) << "nor a part";
    const CString icon = L"[" + GetPhraseImage(2211, 2).GetKeyText() + L"]";
    const CString close = L"[" + GetPhraseImage(3677, 2).GetKeyText() + L"]> " + GetPhrase(3677);
    // Compares the whole markup of a plain reason, so a change to the window's layout has to be
    // repeated here.
    EXPECT_EQ(CVantorMainFrame::RefusalMarkup(L"Busy"), L"|{" + icon + L"}+{}+{Busy\n}@{}+{" + close + L"}+{2}");
}

TEST_F(MainFrameConnectionTest, NoticesSetTheIndicatorAndTheFlagMessagesTheirFlags)
{
    Listed();
    const CCtrlStatic& label = Frame().GetIndicatorLabel();
    // The flag matters only while notices are present: then it selects image 3, and without it
    // image 4. With none present the image is 0 either way.
    const struct {
        WPARAM present;
        LPARAM flag;
        int image;
    } notices[] = {{1, 1, 3}, {0, 1, 0}, {1, 0, 4}, {0, 0, 0}};
    for (const auto& n : notices) {
        EXPECT_EQ(Frame().SendMessage(WM_APP_SHARING_NOTICE, n.present, n.flag), 0);
        EXPECT_EQ(label.GetImage().GetIndex(), n.image) << n.present << n.flag;
    }
    EXPECT_EQ(Frame().SendMessage(WM_APP_SHARING_FILE_LIST), 0);
    EXPECT_EQ(Frame().SendMessage(WM_APP_SHARING_ANNOUNCEMENTS), 0);
    EXPECT_EQ(Frame().SendMessage(WM_APP_FRAME_LAYOUT_FLAG, 1), 0);

    EXPECT_EQ(Frame().SendMessage(WM_APP_REDRAW_START_AREA, 1), 0);
    EXPECT_TRUE(g_bExitCodeFlag) << "the process ends with 238";
    EXPECT_EQ(Frame().SendMessage(WM_APP_REDRAW_START_AREA, 0), 0);
    EXPECT_FALSE(g_bExitCodeFlag);
}

TEST_F(MainFrameConnectionTest, ALostConnectionIsIgnoredFromAnOlderClientAndOnlyLoggedBeforeTheFirstList)
{
    // Connected, but without a file list yet, which is the state that a drop must leave alone.
    TestSharingClient& unlisted = m_connector.ConnectNow(Frame());
    LoseConnection(unlisted);
    EXPECT_EQ(Client(), &unlisted) << "a drop before the first list leaves the window as it was";
    EXPECT_TRUE(m_connector.m_connects.empty());

    TestSharingClient& older = Listed();
    // The second connection takes the place of the first. The drop of the older client must then
    // neither replace the current one nor start a reconnection.
    TestSharingClient& current = Listed();
    LoseConnection(older);
    EXPECT_EQ(Client(), &current);
    EXPECT_FALSE(m_relay.IsGone(current));
    EXPECT_TRUE(m_connector.m_connects.empty());
}

TEST_F(MainFrameConnectionTest, ALostConnectionReconnectsWithTheSameLoginAndAsksForTheFileItShowed)
{
    const struct {
        const char* name;
        CString shownFile;
        std::vector<int> sentAfter;
        int waitedFor;
    } cases[] = {
        {"a file shown", L"week.plorx8",
            {CVantorRemoteConnection::kMessageHello, CVantorRemoteConnection::kMessageOpen},
            CVantorRemoteConnection::kMessageFileReceived},
        {"no file", L"", {CVantorRemoteConnection::kMessageHello}, CVantorRemoteConnection::kMessageFileList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSharingClient& lost = Listed();
        // Sent before the messages are counted, so this request is not taken for the one that the
        // reconnection sends.
        if (!c.shownFile.IsEmpty())
            lost.SendOpenRequest(CVantorFileDesc(c.shownFile, CString(), -1));
        m_connector.m_connects.clear();
        // Prepares one answer, for the single reconnection expected.
        m_connector.m_reconnects = {TestSignIn::kSignedIn};
        const size_t sentBefore = m_relay.Messages().size();

        LoseConnection(lost);

        EXPECT_TRUE(m_relay.IsGone(lost));
        ASSERT_EQ(m_connector.m_connects.size(), 1u);
        const test::TestConnectCall& call = m_connector.m_connects[0];
        EXPECT_EQ(call.login.host, L"relay.example");
        EXPECT_EQ(call.login.port, 4080);
        EXPECT_EQ(call.login.userName, L"Ada");
        EXPECT_EQ(call.login.password, L"s3cret");
        EXPECT_EQ(call.text, GetPhrase(5457));
        EXPECT_EQ(CRect(call.anchor), CRect(FileButton()));
        TestSharingClient* const again = Client();
        ASSERT_NE(again, nullptr);
        ASSERT_NE(again, &lost);
        const std::vector<int> types = SentTypes(m_relay);
        // Skips what the relay had received before the drop and compares the rest in order: a
        // hello, then an open request if a file was shown.
        EXPECT_EQ(std::vector<int>(types.begin() + static_cast<std::ptrdiff_t>(sentBefore), types.end()), c.sentAfter);
        // The last message is the open request with the file's name, or the hello, whose text is
        // empty like the name in that case.
        EXPECT_EQ(m_relay.Messages().back().text, c.shownFile);
        ASSERT_EQ(again->WaitTexts().size(), 1u);
        EXPECT_EQ(again->WaitTexts()[0], GetPhrase(5455));
        Frame().OnDisconnect();
    }
}

TEST_F(MainFrameConnectionTest, AFailedReconnectionIsToldAtTheStatusBarAndARefusedOneOpensTheDialog)
{
    const struct {
        const char* name;
        TestSignIn signIn;
        UINT phrase;
        bool dialog;
    } cases[] = {
        {"refused", TestSignIn::kRefused, 5452, true},
        {"unreachable", TestSignIn::kUnreachable, 5458, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_connector.m_dialogs.clear();
        m_connector.m_reconnects = {c.signIn};
        // Counted before the connection is made, so its hello is the one additional message
        // allowed. A second hello would mean that the failed reconnection had gone on.
        const size_t sentBefore = m_relay.Messages().size();
        ManualClock clock;
        LoseConnection(Listed());
        EXPECT_EQ(TipText(clock), GetPhrase(c.phrase));
        // With the 100 milliseconds that TipText used, the balloon must be up at 3900 and gone at
        // 5400.
        Wait(clock, 3800);
        EXPECT_NE(ConnectionTip(), nullptr) << "up for four seconds";
        Wait(clock, 1500);
        EXPECT_EQ(ConnectionTip(), nullptr);
        ASSERT_EQ(m_connector.m_dialogs.size(), c.dialog ? 1u : 0u);
        if (c.dialog) {
            // The dialog that follows a refusal opens with no server chosen, unlike the 0 of an
            // ordinary offline connect.
            EXPECT_EQ(m_connector.m_dialogs[0].serverChoice, -1);
        }
        EXPECT_EQ(m_relay.Messages().size(), sentBefore + 1) << "only the first hello";
        Frame().OnDisconnect();
    }
}

// Runs a function from inside DoModal, and so while the dialog is open. The function must be set
// before DoModal, since calling an empty one throws.
class ConnectionTestDialog final : public CBaseDialog {
public:
    explicit ConnectionTestDialog(CWnd& parent) : CBaseDialog(kAnyTemplate, &parent) {}
    std::function<void()> atInit;

private:
    static constexpr UINT kAnyTemplate = 20102;

    BOOL OnInitDialog() override
    {
        // The base is initialised first, so the function meets a dialog that is already set up.
        const BOOL result = CBaseDialog::OnInitDialog();
        atInit();
        return result;
    }
};

TEST_F(MainFrameConnectionTest, ALostConnectionEndsAnOpenDialogAndReconnectsOnceItHasClosed)
{
    TestSharingClient& lost = Listed();
    m_connector.m_reconnects = {TestSignIn::kSignedIn};
    ConnectionTestDialog dialog(Frame());
    dialog.atInit = [&] { m_relay.DropConnection(lost); };
    // The lost connection ends the dialog from within its own initialisation, so the result is -1
    // and not a button's id.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(m_connector.m_connects.size(), 0u) << "not while the dialog was open";
    // The reconnection is still waiting in the queue after the dialog has closed and happens only
    // when the messages are served.
    DrainMessages();
    EXPECT_EQ(m_connector.m_connects.size(), 1u);
    EXPECT_NE(Client(), &lost);
}

// The script and the record of one settings dialog in a single place: confirm is set beforehand as
// its answer, and the other two fields tell how often it was opened and which document it got.
struct ScriptedSettingsEdit {
    bool confirm = false;
    int calls = 0;
    CString rootName;
};
// At namespace scope, so that the fixture's dialog functions can reach them without capturing
// anything.
ScriptedSettingsEdit g_usersEdit;
ScriptedSettingsEdit g_announcementsEdit;

bool EditScripted(ScriptedSettingsEdit& edit, CDataMemoryXml& settings)
{
    ++edit.calls;
    edit.rootName = settings.GetRootElement().name_or_empty();
    // Marks the document whether or not the edit is confirmed. The mark shows later that the
    // edited settings were sent back and not the ones received.
    settings.GetRootElement().append_attribute(L"edited", L"1");
    return edit.confirm;
}

class ServerAdministrationTest : public MainFrameConnectionTest {
protected:
    ServerAdministrationTest()
    {
        // These records outlive a test, so each one starts by resetting them.
        g_usersEdit = {};
        g_announcementsEdit = {};
        CVantorFrameDialogs dialogs;
        dialogs.editServerUsers = [](CVantorMainFrame&, CDataMemoryXml& settings) {
            return EditScripted(g_usersEdit, settings);
        };
        dialogs.editServerAnnouncements = [](CVantorMainFrame&, CDataMemoryXml& settings) {
            return EditScripted(g_announcementsEdit, settings);
        };
        SetFrameDialogs(dialogs);
        CDataMemoryXml settings;
        settings.CreateRoot(L"server-settings");
        m_relay.SetServerSettings(settings);
    }
    // Takes the scripted dialogs out again, so that they do not stay registered for later tests.
    ~ServerAdministrationTest() override { SetFrameDialogs({}); }
};

TEST_F(ServerAdministrationTest, TheSettingsReachTheDialogAndGoBackOnlyWhenConfirmedAndAreReleased)
{
    Frame().EditServerUsers();
    EXPECT_EQ(g_usersEdit.calls, 0) << "offline nothing is asked";
    EXPECT_TRUE(m_relay.Messages().empty());

    TestSharingClient& client = Listed();
    // Each case names the method to call and the record of the dialog it must open. The first two
    // share a record, so its count is reset for each case.
    const struct {
        const char* name;
        void (CVantorMainFrame::*edit)();
        ScriptedSettingsEdit& dialog;
        bool confirm;
    } cases[] = {
        {"users, confirmed", &CVantorMainFrame::EditServerUsers, g_usersEdit, true},
        {"users, cancelled", &CVantorMainFrame::EditServerUsers, g_usersEdit, false},
        {"announcements, confirmed", &CVantorMainFrame::EditServerAnnouncements, g_announcementsEdit, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.dialog.confirm = c.confirm;
        c.dialog.calls = 0;
        const size_t returned = m_relay.ReturnedSettings().size();
        (Frame().*c.edit)();
        EXPECT_EQ(c.dialog.calls, 1);
        EXPECT_EQ(c.dialog.rootName, L"server-settings");
        // Requests add up over the cases, so this asks only that there was one. The exact count is
        // checked on the settings returned.
        EXPECT_FALSE(m_relay.Messages(CVantorRemoteConnection::kMessageSettings).empty());
        // One more document than before if confirmed, none if cancelled.
        ASSERT_EQ(m_relay.ReturnedSettings().size(), returned + (c.confirm ? 1 : 0));
        if (c.confirm) {
            const CDataMemoryXml sent = m_relay.ReturnedSettings().back();
            EXPECT_TRUE(sent.GetRootElement().find_attribute(L"edited").value_equals(L"1")) << "the edited document";
        }
        EXPECT_EQ(client.GetServerSettings(), nullptr) << "released";
    }

    // A settings answer that never comes opens no dialog.
    g_usersEdit.calls = 0;
    // The request is sent but gets no answer, so there are no settings to edit and the count must
    // stay at 0.
    m_relay.DropNextReply(CVantorRemoteConnection::kMessageSettingsReply);
    Frame().EditServerUsers();
    EXPECT_EQ(g_usersEdit.calls, 0);
}

TEST_F(ServerAdministrationTest, RestartAndUpdateSendTheirCommandOnYesOnly)
{
    Frame().RestartServer();
    EXPECT_TRUE(Boxes().empty()) << "offline nothing is asked";
    Listed();
    const struct {
        const char* name;
        void (CVantorMainFrame::*command)();
        int answer;
        UINT title;
        UINT text;
        // Null where no command may be sent, which holds for No as well as for closing the box.
        const wchar_t* sent;
    } cases[] = {
        {"restart, yes", &CVantorMainFrame::RestartServer, kYes, 6107, 6108, L"240"},
        {"restart, no", &CVantorMainFrame::RestartServer, kNo, 6107, 6108, nullptr},
        {"update, yes", &CVantorMainFrame::UpdateServer, kYes, 6109, 6110, L"238"},
        {"update, closed", &CVantorMainFrame::UpdateServer, IDCANCEL, 6109, 6110, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes().clear();
        BoxAnswers() = {c.answer};
        // Commands stay recorded from case to case, so only the growth from here on is judged.
        const size_t before = m_relay.Messages(CVantorRemoteConnection::kMessageServerCommand).size();
        (Frame().*c.command)();
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].caption, GetPhrase(c.title));
        EXPECT_EQ(Boxes()[0].text, GetPhrase(c.text));
        EXPECT_EQ(Boxes()[0].style, 52u);
        const std::vector<TestSharedMessage> commands = m_relay.Messages(CVantorRemoteConnection::kMessageServerCommand);
        ASSERT_EQ(commands.size(), before + (c.sent != nullptr ? 1 : 0));
        if (c.sent != nullptr) {
            EXPECT_EQ(commands.back().text, c.sent);
        }
    }
}

}  // namespace
