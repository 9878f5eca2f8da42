// The server administration end to end over TCP on 127.0.0.1: the settings a server sends are edited
// in the dialogs and sent back, and an account made in the users dialog logs in with its password on
// a server that reads its users from the settings file.

#include "app/VantorFrameDialogs.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/threads/UtilWaitable.h"
#include "platform/mfc/files/Archive.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "sharing/dialogs/VantorDlgServerAnnouncements.h"
#include "sharing/dialogs/VantorDlgServerUsers.h"
#include "sharing/dialogs/VantorSharingDialogServices.h"
#include "sharing/transport/RemotePayloads.h"
#include "tests/sharing/TestFrameWindow.h"
#include "tests/sharing/TestSharingServer.h"
#include "tests/sharing/dialogs/ServerDialogsTest.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <memory>

namespace test {
namespace {

using Session = CVantorRemoteClientThread;
using ScriptedUsers = ScriptedDialog<CVantorDlgServerUsers>;
using ScriptedAnnouncements = ScriptedDialog<CVantorDlgServerAnnouncements>;

// Runs a client session against a test server in the same process and edits the server's settings
// through scripted dialogs. LogIn opens the session, Administer fetches the settings, lets one
// dialog step edit them and sends them back after OK, and Returned and Returns read from the
// server's request list what arrived. Sending does not wait for the server, so a test has to wait
// for the request before it looks at it. The last test takes the other way round: an account from
// the dialog goes through a saved file into the server's user list and then logs in.
class ServerAdministrationTest : public ServerDialogsTest {
protected:
    ServerAdministrationTest() { m_server.AddUser(L"admin", L"root", L"1234", 4); }

    std::unique_ptr<Session> LogIn(const CString& user, const CString& password)
    {
        auto session = std::make_unique<Session>(m_frame.Handle());
        // The outcome goes into m_connected because the session itself is returned, also after a
        // refusal, so that its permission can still be asked. The next log-in overwrites it.
        m_connected = session->Connect(
            CVantorServerLogin{L"127.0.0.1", m_server.GetPort(), user, password}, CString(), L"Connecting", nullptr, true);
        return session;
    }
    // The settings document of the last return (type 21) the server got.
    CDataMemoryXml Returned()
    {
        CDataMemoryXml returned;
        // Needs at least one request in the list, and the settings must be the latest one: wait
        // until Returns shows the arrival before calling this.
        const TestSharingServer::Request sent = m_server.Requests().back();
        EXPECT_EQ(sent.type, CVantorRemoteConnection::kMessagePutSettings);
        CDataMemoryFile file(CString(), 4096);
        file.Write(sent.bytes.data(), static_cast<UINT>(sent.bytes.size()));
        // Writing leaves the position at the end; without going back the archive would find
        // nothing to read.
        file.SeekToBegin();
        CArchive archive(&file, CArchive::load);
        ReadXmlPayload(archive, returned.CreateEmpty());
        return returned;
    }
    // As the frame does it: the settings asked for, edited on the server's document, sent back on OK.
    template <class Scripted>
    bool Administer(Session& session, typename Scripted::Step step)
    {
        // The number ties the reply to this request, so an earlier settings reply is not taken for
        // it.
        const int sequence = session.RequestServerSettings();
        EXPECT_EQ(session.WaitForReply(CVantorRemoteConnection::kMessageSettingsReply, sequence, L"Wait", nullptr),
            CWaitable::kDone);
        CDataMemoryXml* const settings = session.GetServerSettings();
        EXPECT_NE(settings, nullptr);
        // EXPECT_NE only records the failure and goes on, and a function with a return value
        // cannot use ASSERT, so the null case has to leave here before the pointer is followed.
        if (settings == nullptr)
            return false;
        // The holder works on the session's own document without copying it, which is why the
        // edited settings can be sent from the same pointer.
        CVantorRemoteServerSettings holder(*settings);
        Scripted dialog(&holder);
        const bool confirmed = dialog.Run({step}) == IDOK;
        if (confirmed)
            session.SendServerSettings(*settings);
        // Comes after the sending, which still needs the document, and is done after Cancel too.
        session.ReleaseServerSettings();
        return confirmed;
    }
    std::size_t Returns() const
    {
        // The list also holds requests of other types, so its size alone would not do.
        std::size_t count = 0;
        for (const TestSharingServer::Request& request : m_server.Requests())
            count += request.type == CVantorRemoteConnection::kMessagePutSettings ? 1 : 0;
        return count;
    }

    TestSharingServer m_server;
    FrameWindow m_frame;
    bool m_connected = false;
};

TEST_F(ServerAdministrationTest, TheDialogsAreTheFramesOnceInstalledAndGoneOnceRemoved)
{
    InstallSharingDialogs();
    EXPECT_NE(GetFrameDialogs().editServerUsers, nullptr);
    EXPECT_NE(GetFrameDialogs().editServerAnnouncements, nullptr);
    // The dialogs are entered in a table shared by the whole process; left there, they would still
    // be installed for later tests.
    RemoveSharingDialogs();
    EXPECT_EQ(GetFrameDialogs().editServerUsers, nullptr);
    EXPECT_EQ(GetFrameDialogs().editServerAnnouncements, nullptr);
}

TEST_F(ServerAdministrationTest, TheServersSettingsAreEditedAndReturnedOnOkOnly)
{
    // Whatever comes before the settings goes back with them.
    m_server.SetSettings(L"<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- kept --><settings version=\"22.40.0\">"
                         L"<announcements><announcement title=\"A\" text=\"a\"/></announcements></settings>");
    const std::unique_ptr<Session> session = LogIn(L"admin", L"root");
    ASSERT_TRUE(m_connected);

    EXPECT_TRUE(Administer<ScriptedAnnouncements>(*session, [](ScriptedAnnouncements& open) {
        open.GetTree().OnLinkClick(open.FindRow(CVantorDlgServerAnnouncements::kAddRow), 0);
        open.OnAnswer(IDOK);
    }));
    // Without this wait Returned could read the list before the settings have arrived.
    ASSERT_TRUE(m_server.WaitFor([&] { return Returns() == 1; }));
    const CDataMemoryXml returned = Returned();
    const CDataXml::xml_node document = returned.GetDocument();
    ASSERT_EQ(document.child_count(), 3u);
    // The XML declaration is kept as a processing instruction node, which makes three children
    // with the comment and "settings".
    EXPECT_EQ(document.child_at(0).kind(), CDataXml::node_pi);
    EXPECT_EQ(document.child_at(1).kind(), CDataXml::node_comment);
    const CDataXml::xml_node settings = document.child_at(2);
    EXPECT_STREQ(settings.name_or_empty(), L"settings");
    // A version that is already there stays; the program's own is only given to a newly made
    // element.
    EXPECT_TRUE(settings.find_attribute(L"version").value_equals(L"22.40.0")) << "the server's document, edited";
    const CDataXml::xml_node announcements(settings.find_child_record(L"announcements"));
    ASSERT_EQ(announcements.child_count(), 2u);
    // The added announcement stands in front of the existing one and has the title the dialog
    // gives it, as the step typed none.
    EXPECT_TRUE(announcements.child_at(0).find_attribute(L"title").value_equals(L"Title"));
    EXPECT_TRUE(announcements.child_at(1).find_attribute(L"title").value_equals(L"A"));

    EXPECT_FALSE(Administer<ScriptedUsers>(*session, [](ScriptedUsers& open) {
        open.GetTree().OnLinkClick(open.FindRow(CVantorDlgServerUsers::kAddRow), 0);
        open.OnAnswer(IDCANCEL);
    }));
    // A ping's round trip: whatever the cancelled dialog would have sent has arrived by then.
    const int hello = session->SendHello();
    // Cancel leaves nothing to wait for, so a count taken at once would prove nothing. The reply
    // to the later message shows that the server has got past anything sent before it.
    session->WaitForReply(CVantorRemoteConnection::kMessageFileList, hello, L"Wait", nullptr);
    EXPECT_EQ(Returns(), 1u) << "Cancel sends nothing";
}

TEST_F(ServerAdministrationTest, AnAccountMadeInTheDialogLogsInWithItsPasswordAndAWrongOneIsRefused)
{
    ScriptedUsers dialog(&m_settings);
    dialog.Run({[&](ScriptedUsers& open) {
        CCtrlTree& tree = open.GetTree();
        tree.OnLinkClick(open.FindRow(CVantorDlgServerUsers::kAddRow), 0);
        const HTREEITEM account = open.FindRow(CVantorDlgServerUsers::kAccountRow);
        // The name is edited in column 0 of the account's row, the password in column 1 of a row
        // found beneath that account.
        for (const auto& [row, column, text] : {std::tuple{account, 0, L"carol"},
                 std::tuple{tree.FindItemByData(CVantorDlgServerUsers::kPasswordRow, account, true), 1, L"s3cret"}}) {
            // ASSERT inside a lambda leaves only the lambda, so on a failure the OK below is not
            // given.
            ASSERT_TRUE(tree.EditItem(row, column, false, 0));
            TypeIntoEditor(tree, text);
            tree.EndEdit(true, false, false, false);
        }
        open.OnAnswer(IDOK);
    }});
    FileTestFolder folder;
    const CString path = folder.Path(L"Settings.bin").c_str();
    ASSERT_TRUE(m_settings.Save(path));
    // The server takes its users from the saved file and not from the dialog's document, so the
    // account has to survive the writing and reading.
    ASSERT_TRUE(m_server.LoadUsers(path));

    // The wrong password differs from the right one only in the case of its last letter, so the
    // comparison must be exact; an empty one must not open an account that has a password.
    const struct {
        const char* name;
        const wchar_t* password;
        bool connected;
    } cases[] = {
        {"its password", L"s3cret", true},
        {"a wrong one", L"s3creT", false},
        {"none", L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Session> session = LogIn(L"carol", c.password);
        EXPECT_EQ(m_connected, c.connected);
        // The step sets no permission, so this is the one the dialog gives a new account. A
        // refused session reports 0.
        EXPECT_EQ(session->GetUserPermission(), c.connected ? CVantorDlgServerUsers::kPermissionModify : 0);
    }
}

}  // namespace
}  // namespace test
