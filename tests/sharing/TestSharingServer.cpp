/*
 * Plays the server's end of the sharing protocol from a script: setters put the replies in place,
 * each connection hands its messages to OnMessage, and what came in is recorded for the test to
 * read. A log-in takes two rounds, a salt as the challenge and then a digest to compare. Other
 * requests are parsed field by field, kept as raw payload, or relayed to the other connections.
 * m_connectionsLock is taken before m_lock wherever both are held. Handlers copy what a reply
 * needs and release m_lock before calling Answer, which locks it again and would deadlock
 * otherwise.
 */
#include "tests/sharing/TestSharingServer.h"

#include "foundation/crypto/DataSha1.h"
#include "foundation/xml/DataMemoryXml.h"
#include "platform/mfc/files/Archive.h"
#include "platform/net/SocketHandle.h"
#include "sharing/client/SharingLoginDigest.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "sharing/client/VantorRemoteServerSettings.h"
#include "sharing/transport/RemoteDataChunks.h"
#include "sharing/transport/RemotePayloads.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <thread>

namespace test {

namespace {

using Session = CVantorRemoteClientThread;

// A copy that finds no room for this long is given up.
constexpr DWORD kRelayTimeout = 15000;

// The texts a request of the type begins with.
std::size_t TextsOf(BYTE type)
{
    // OnRequest reads this many strings before the fields of the type, so a wrong count would
    // shift every later read. A save copy has two here, then a flag byte, and a third string when
    // the flag is 1.
    switch (type) {
    case CVantorRemoteConnection::kMessageRename:
    case CVantorRemoteConnection::kMessageSaveCopy:
    case CVantorRemoteConnection::kMessageDownload:
        return 2;
    case CVantorRemoteConnection::kMessageDelete:
    case CVantorRemoteConnection::kMessageBackupList:
    case CVantorRemoteConnection::kMessageLockRequest:
    case CVantorRemoteConnection::kMessageUpload:
        return 1;
    default:
        return 0;
    }
}

// The requests whose payload the server keeps as it came, for the tests to read byte for byte.
bool KeptWhole(BYTE type)
{
    // Asked for types that have no case of their own in OnMessage. A type that is neither there
    // nor here is ignored and leaves no record.
    switch (type) {
    case CVantorRemoteConnection::kMessageOpen:
    case CVantorRemoteConnection::kMessageOptions:
    case CVantorRemoteConnection::kMessageUserOptions:
    case CVantorRemoteConnection::kMessageSettings:
    case CVantorRemoteConnection::kMessagePutSettings:
    case CVantorRemoteConnection::kMessageAutomaticStart:
    case CVantorRemoteConnection::kMessageAutomaticEnd:
    case CVantorRemoteConnection::kMessageListSort:
    case CVantorRemoteConnection::kMessageRestore:
    case Session::kMessageDeleteAll:
    case Session::kMessageMoveAll:
    case CVantorRemoteConnection::kMessageImport:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::vector<BYTE> DigestInput(const CString& password, const CString& salt)
{
    std::vector<BYTE> bytes;
    // Password first, then salt, each character as its low byte and then its high byte: password
    // "a" with salt "b" gives 61 00 62 00.
    for (const CString& text : {password, salt}) {
        for (int i = 0; i < text.GetLength(); ++i) {
            bytes.push_back(static_cast<BYTE>(text[i] & 0xFF));
            bytes.push_back(static_cast<BYTE>((text[i] >> 8) & 0xFF));
        }
    }
    return bytes;
}

CString ServerDigest(const std::vector<BYTE>& input)
{
    const std::vector<BYTE>& key = SharingPasswordDigestKey();
    // The result is Base64 text, so a log-in is checked by comparing it as a string with the
    // digest the client sent.
    return HmacSha1Base64(key.data(), static_cast<UINT>(key.size()), input.data(), static_cast<UINT>(input.size()));
}

int ClosedPort()
{
    CSocketHandle listener;
    // Port "0" lets the system pick a free port; GetSockName below reads back which one it was.
    EXPECT_TRUE(listener.CreateSocket(L"127.0.0.1", L"0", AF_INET, SOCK_STREAM, 0));
    SockAddrIn address;
    address.ss_family = AF_INET;
    EXPECT_TRUE(listener.GetSockName(address));
    return address.Port();
}

// Keeps no state of its own and refers to the server, which therefore has to outlive it.
class TestSharingServer::Connection : public CRemoteAppThread {
public:
    explicit Connection(TestSharingServer& server) : m_server(server) {}

    void OnMessageReceived(CRemoteDataChunks& message) override { m_server.OnMessage(*this, message); }
    void OnDisconnected() override { m_server.Forget(*this); }

private:
    TestSharingServer& m_server;
};

TestSharingServer::TestSharingServer()
{
    // Port 0 again: the system picks, and tests learn the number through GetPort or GetPortText.
    EXPECT_TRUE(StartServer(0));
}

TestSharingServer::~TestSharingServer()
{
    // Stopped here and not left to the base class: a connection that ends calls Forget, which
    // needs the locks and maps of this class, and those are gone once this destructor has
    // finished.
    StopServer();
}

void TestSharingServer::AddUser(const CString& name, const CString& password, const CString& salt, DWORD permission)
{
    std::lock_guard lock(m_lock);
    // The password itself is not kept, just the digest a correct client has to send. A name added
    // again replaces the earlier account.
    m_users[name] = User{salt, ServerDigest(DigestInput(password, salt)), permission};
}

bool TestSharingServer::LoadUsers(const CString& settingsPath)
{
    CVantorRemoteServerSettings settings;
    // Returns before m_users is touched, so a failed load leaves the accounts as they were.
    if (!settings.Load(settingsPath))
        return false;
    const CDataXml::xml_node users(settings.GetSettingsNode().find_child_record(L"users"));
    // A missing attribute becomes an empty string, so no CString is built from a null pointer.
    const auto text = [](CDataXml::xml_node user, LPCTSTR name) {
        const LPCTSTR value = user.find_attribute(name).value_or_null();
        return value != nullptr ? CString(value) : CString();
    };
    std::lock_guard lock(m_lock);
    // The accounts are added to those already there, and the same name replaces. The stored hash
    // goes in as it stands, without being digested again, so it matches a log-in only if it has
    // the form that ServerDigest returns.
    for (unsigned i = 0; i < users.child_count(); ++i) {
        const CDataXml::xml_node user = users.child_at(i);
        m_users[text(user, L"name")] = User{text(user, L"salt"), text(user, L"hash"),
            static_cast<DWORD>(user.find_attribute(L"permission").value_as_long())};
    }
    return true;
}

void TestSharingServer::SetResult(const CString& version, int resultFields, const CString& upgradeText)
{
    std::lock_guard lock(m_lock);
    m_version = version;
    m_resultFields = resultFields;
    m_upgradeText = upgradeText;
}

void TestSharingServer::SetSilent(bool silent)
{
    std::lock_guard lock(m_lock);
    m_silent = silent;
}

void TestSharingServer::SetFiles(std::vector<SharedFile> files)
{
    std::lock_guard lock(m_lock);
    m_files = std::move(files);
}

void TestSharingServer::SetListing(bool listing)
{
    std::lock_guard lock(m_lock);
    m_listing = listing;
}

CString TestSharingServer::GetPortText() const
{
    CString port;
    port.Format(L"%d", GetPort());
    return port;
}

std::unique_ptr<CRemoteAppThread> TestSharingServer::CreateConnection()
{
    auto connection = std::make_unique<Connection>(*this);
    std::unique_lock lock(m_connectionsLock);
    // The set holds a plain pointer while ownership goes to the caller; Forget takes it out again.
    // An entry may not be connected yet, which is why the senders ask IsConnected first.
    m_connections.insert(connection.get());
    return connection;
}

void TestSharingServer::Forget(Connection& connection)
{
    // Taken alone, so this waits until senders holding the shared lock are done with the
    // connection. The order of the two locks is that of SendTo; reversing it here could deadlock
    // the two.
    std::unique_lock connections(m_connectionsLock);
    m_connections.erase(&connection);
    std::lock_guard lock(m_lock);
    m_loggingIn.erase(&connection);
    // All grants of a departing holder go at once, whatever the count. Otherwise m_lockHolder
    // would keep pointing to a connection that is gone, and the others would be refused from then
    // on.
    if (m_lockHolder == &connection) {
        m_lockHolder = nullptr;
        m_lockCount = 0;
    }
    if (m_automatic == &connection)
        m_automatic = nullptr;
}

void TestSharingServer::Answer(Connection& connection, BYTE type, int answered,
                               const std::function<void(CArchive&)>& write)
{
    {
        // In a block of its own, so that m_lock is free again while the payload is written and
        // sent.
        std::lock_guard lock(m_lock);
        // Erasing through the iterator removes one entry, so a type dropped twice loses two
        // messages. The writer is not called for a lost message.
        if (const auto dropped = m_dropped.find(type); dropped != m_dropped.end()) {
            m_dropped.erase(dropped);
            return;
        }
    }
    CRemoteDataChunks message(type, connection);
    write(message.GetArchive());
    message.SetAnswered(answered);
    message.Send(connection.GetSocket(), true);
}

void TestSharingServer::SendToAll(BYTE type, const std::function<void(CArchive&)>& write)
{
    // Held during all the sends: Forget cannot finish meanwhile, so no pointer in the loop goes
    // stale.
    std::shared_lock lock(m_connectionsLock);
    for (Connection* connection : m_connections) {
        if (connection->IsConnected())
            Answer(*connection, type, 0, write);
    }
}

void TestSharingServer::SendTo(const CString& user, BYTE type, int answered, const std::function<void(CArchive&)>& write)
{
    std::shared_lock connections(m_connectionsLock);
    std::unique_lock lock(m_lock);
    // The entry is made when the log-in message arrives, before the digest is checked, so a user
    // still logging in is found too. If the same user has two connections, the first in the map's
    // order gets the message.
    const auto to = std::ranges::find_if(m_loggingIn, [&user](const auto& entry) { return entry.second == user; });
    Connection* const connection = to != m_loggingIn.end() ? to->first : nullptr;
    lock.unlock();
    if (connection != nullptr && m_connections.contains(connection) && connection->IsConnected())
        Answer(*connection, type, answered, write);
}

void TestSharingServer::DropNextReply(BYTE type)
{
    std::lock_guard lock(m_lock);
    m_dropped.insert(type);
}

CString TestSharingServer::LockHolder() const
{
    std::lock_guard lock(m_lock);
    // Without a holder this looks up a null pointer, which is never a key in the map, and the
    // result is the empty string.
    const auto holder = m_loggingIn.find(m_lockHolder);
    return holder != m_loggingIn.end() ? holder->second : CString();
}

void TestSharingServer::ResetAll()
{
    // Keeps the connections in the set while their sockets are used. They are not removed here;
    // each one leaves through Forget.
    std::shared_lock lock(m_connectionsLock);
    for (Connection* connection : m_connections) {
        const SOCKET socket = connection->GetSocket().GetSocket();
        // Without lingering, the last close of the socket resets the connection; shutting down the
        // reading side alone makes the listener drop and close the peer, and sends nothing itself.
        const linger reset{1, 0};
        setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
        shutdown(socket, SHUT_RD);
    }
}

void TestSharingServer::OnMessage(Connection& connection, CRemoteDataChunks& message)
{
    CArchive& archive = message.GetArchive();
    // Goes back as the answered number of the reply, which ties the reply to this message.
    const int sequence = message.GetHeader().sequence;
    switch (message.GetHeader().type) {
    case Session::kMessageLogin: {
        Login login;
        archive >> login.user >> login.kind >> login.version;
        login.texts.resize(3);
        for (CString& text : login.texts)
            archive >> text;
        std::unique_lock lock(m_lock);
        m_logins.push_back(login);
        // The log-in stays recorded, but the connection gets neither a challenge nor an entry in
        // m_loggingIn, so SendTo does not find its user.
        if (m_silent)
            return;
        m_loggingIn[&connection] = login.user;
        const auto user = m_users.find(login.user);
        // An unknown user is challenged too, with a fixed salt, so the log-in runs on to the
        // second round and is turned down there just like a wrong password.
        const CString salt = user != m_users.end() ? user->second.salt : CString(L"nobody");
        lock.unlock();
        Answer(connection, Session::kMessageChallenge, sequence, [&](CArchive& out) { out << salt; });
        break;
    }
    case Session::kMessageChallengeAnswer: {
        CString digest;
        LONG newLength = 0;
        CString newDigest;
        archive >> digest >> newLength >> newDigest;
        std::unique_lock lock(m_lock);
        const auto user = m_users.find(m_loggingIn[&connection]);
        const bool accepted = user != m_users.end() && user->second.digest == digest;
        if (!m_logins.empty()) {
            m_logins.back().digest = digest;
            m_logins.back().newPasswordLength = newLength;
            m_logins.back().newDigest = newDigest;
            m_logins.back().accepted = accepted;
        }
        // A rejected log-in still gets a result, with permission 0. The iterator is read only when
        // accepted, since it may be the end of the map.
        const DWORD permission = accepted ? user->second.permission : 0;
        const CString version = m_version;
        const int fields = m_resultFields;
        const CString upgradeText = m_upgradeText;
        lock.unlock();
        Answer(connection, Session::kMessageLoginResult, sequence, [&](CArchive& out) {
            const CString texts[] = {version, upgradeText, L"package", L"https://download.example/", L"Server text"};
            out << permission;
            // Permission is the first field, so the texts are one fewer than the fields: 6 sends
            // all five, 3 sends version and upgrade text, 1 sends permission alone. More than 6
            // would read past the array.
            for (int i = 0; i + 1 < fields; ++i)
                out << texts[i];
        });
        break;
    }
    case CVantorRemoteConnection::kMessageHello:
        SendFileList(connection, sequence);
        break;
    case CVantorRemoteConnection::kMessageRename:
    case CVantorRemoteConnection::kMessageDelete:
    case CVantorRemoteConnection::kMessageSaveCopy:
    case CVantorRemoteConnection::kMessageBackupList:
    case CVantorRemoteConnection::kMessageDownload:
    case CVantorRemoteConnection::kMessageUpload:
    case CVantorRemoteConnection::kMessageLockRequest:
    case CVantorRemoteConnection::kMessageLockRelease:
    case CVantorRemoteConnection::kMessageServerCommand:
    case CVantorRemoteConnection::kMessageSave:
    case Session::kMessageCloseFile:
        OnRequest(connection, message);
        break;

    case Session::kMessagePing: {
        LONG value = 0;
        archive >> value;
        // Recorded with its time of arrival, for tests that measure intervals; no reply is sent
        // from here.
        std::lock_guard lock(m_lock);
        m_pings.push_back(Ping{value, std::chrono::steady_clock::now()});
        break;
    }
    case Session::kMessagePingReply: {
        PingReply reply{message.GetHeader().answered, {}};
        // A reply may come without a payload. Reading a value then would run past the end of the
        // message, so the list stays empty instead.
        if (message.GetHeader().length > 0) {
            LONG value = 0;
            archive >> value;
            reply.values.push_back(value);
        }
        std::lock_guard lock(m_lock);
        m_pingReplies.push_back(reply);
        break;
    }
    case kMessageStep:
        Relay(connection, message);
        break;
    default:
        if (KeptWhole(message.GetHeader().type))
            OnWholeRequest(connection, message);
        break;
    }
}

void TestSharingServer::SendFileList(Connection& connection, int answered)
{
    std::unique_lock lock(m_lock);
    if (!m_listing)
        return;
    // The count and the entries are written from one copy, so they agree even if SetFiles runs
    // during the send.
    const std::vector<SharedFile> files = m_files;
    lock.unlock();
    Answer(connection, CVantorRemoteConnection::kMessageFileList, answered, [&](CArchive& out) {
        out << static_cast<LONG>(files.size());
        for (const SharedFile& file : files)
            out << file.name << file.format << BYTE{0} << BYTE{0} << BYTE{0} << file.countAndFlags;
    });
}

void TestSharingServer::OnRequest(Connection& connection, CRemoteDataChunks& message)
{
    const BYTE type = message.GetHeader().type;
    const int sequence = message.GetHeader().sequence;
    CArchive& archive = message.GetArchive();
    Request request{type, {}, -1, {}};
    request.texts.resize(TextsOf(type));
    for (CString& text : request.texts)
        archive >> text;
    // The digest is read straight into a string appended to the list, so a test sees three texts
    // for flag 1 and two for other flags.
    if (type == CVantorRemoteConnection::kMessageSaveCopy) {
        BYTE flag = 0;
        archive >> flag;
        request.flag = flag;
        // A save as carries the new file's password digest.
        if (flag == 1)
            archive >> request.texts.emplace_back();
    } else if (type == CVantorRemoteConnection::kMessageUpload) {
        LONG count = 0;
        archive >> count;
        request.bytes.resize(static_cast<std::size_t>(count));
        archive.Read(request.bytes.data(), static_cast<UINT>(count));
    } else if (type == CVantorRemoteConnection::kMessageServerCommand) {
        LONG command = 0;
        archive >> command;
        request.flag = static_cast<int>(command);
    }
    // Recording the request and changing the write lock happen in one locked stretch, before any
    // reply. A client that has its reply can rely on the request being recorded, and a test that
    // sees a release in Requests() finds LockHolder() already up to date.
    std::unique_lock lock(m_lock);
    m_requests.push_back(request);
    const FileResult result = m_fileResult;
    const double serverTime = m_serverTime;
    const std::vector<CString> backups = m_backups;
    const DownloadReply download = m_downloadReply;
    const FileResult lockReply = type == CVantorRemoteConnection::kMessageLockRequest ? TakeLock(connection) : FileResult{};
    // The count goes down only if the sender is the holder, so a release from another connection
    // changes nothing. With two grants the first release leaves 1 and the lock stays; the second
    // reaches 0 and frees it. A release gets no answer.
    if (type == CVantorRemoteConnection::kMessageLockRelease && m_lockHolder == &connection && --m_lockCount == 0)
        m_lockHolder = nullptr;
    lock.unlock();
    switch (type) {
    case CVantorRemoteConnection::kMessageDownload:
        Answer(connection, CVantorRemoteConnection::kMessageDownloaded, sequence, [&](CArchive& out) {
            out << download.code;
            // A refused download ends after the code; paths, size and bytes follow only for code
            // 0.
            if (download.code != 0)
                return;
            out << request.texts[0] << (download.otherPath.IsEmpty() ? request.texts[1] : download.otherPath)
                << static_cast<LONG>(download.bytes.size());
            out.Write(download.bytes.data(), static_cast<UINT>(download.bytes.size()));
        });
        return;
    case CVantorRemoteConnection::kMessageLockRequest:
        Answer(connection, CVantorRemoteConnection::kMessageLockReply, sequence,
               [&](CArchive& out) { out << lockReply.code << lockReply.text; });
        return;
    // These four share the result and the file list sent below the switch; the other cases have
    // sent their own reply or need none.
    case CVantorRemoteConnection::kMessageRename:
    case CVantorRemoteConnection::kMessageDelete:
    case CVantorRemoteConnection::kMessageSaveCopy:
    case CVantorRemoteConnection::kMessageUpload:
        break;
    case CVantorRemoteConnection::kMessageBackupList:
        Answer(connection, CVantorRemoteConnection::kMessageBackups, sequence, [&](CArchive& out) {
            out << serverTime << static_cast<LONG>(backups.size());
            for (const CString& name : backups)
                out << name;
        });
        return;
    // Lock releases, server commands, saves and closed files end here: recorded, but not answered.
    default:
        return;
    }
    if (result.created) {
        Answer(connection, Session::kMessageFileCreated, sequence, [&](CArchive& out) { out << result.text; });
    } else {
        // A store result always carries code and text. A delete result carries the text only with
        // kStoreRefused, so a successful delete is the code alone.
        const BYTE resultType =
            type == CVantorRemoteConnection::kMessageDelete ? Session::kMessageDeleteResult : Session::kMessageStoreResult;
        Answer(connection, resultType, sequence, [&](CArchive& out) {
            out << result.code;
            if (resultType == Session::kMessageStoreResult || result.code == Session::kStoreRefused)
                out << result.text;
        });
    }
    // Sent after the result and under the same sequence, for failures as well. The list is what
    // SetFiles gave; the request itself does not change it.
    SendFileList(connection, sequence);
}

void TestSharingServer::OnWholeRequest(Connection& connection, CRemoteDataChunks& message)
{
    const BYTE type = message.GetHeader().type;
    Request request{type, {}, -1, std::string(message.GetQueuedCount(), '\0')};
    // The buffer has room for everything queued and is then cut to what was really read, so no
    // padding zeros end up in the recorded bytes.
    request.bytes.resize(message.GetArchive().Read(request.bytes.data(), static_cast<UINT>(request.bytes.size())));
    std::unique_lock lock(m_lock);
    m_requests.push_back(request);
    // The latest start wins, and an end from any other connection is ignored. TakeLock refuses
    // everyone else while this is set.
    if (type == CVantorRemoteConnection::kMessageAutomaticStart)
        m_automatic = &connection;
    else if (type == CVantorRemoteConnection::kMessageAutomaticEnd && m_automatic == &connection)
        m_automatic = nullptr;
    const FileResult open = m_openReply;
    const CString settings = m_settings;
    const LONG importCount = m_importCount;
    lock.unlock();
    const int sequence = message.GetHeader().sequence;
    if (type == CVantorRemoteConnection::kMessageOpen) {
        Answer(connection, CVantorRemoteConnection::kMessageFileReceived, m_openAnswered.value_or(sequence),
               [&](CArchive& out) { out << open.code; });
    } else if (type == CVantorRemoteConnection::kMessageImport) {
        Answer(connection, CVantorRemoteConnection::kMessageImportResult, sequence,
               [&](CArchive& out) { out << BYTE{1} << importCount; });
    } else if (type == CVantorRemoteConnection::kMessageSettings) {
        Answer(connection, CVantorRemoteConnection::kMessageSettingsReply, sequence, [&](CArchive& out) {
            CDataMemoryXml document;
            // ASSERT_TRUE returns from this lambda alone: text that does not parse fails the test,
            // and Answer still sends the message, with an empty payload.
            ASSERT_TRUE(document.CreateEmpty().parse_string(settings));
            WriteXmlPayload(out, document.GetDocument());
        });
    }
}

void TestSharingServer::SetOpenReply(LONG code, std::optional<int> answered)
{
    std::lock_guard lock(m_lock);
    m_openReply = FileResult{code, CString(), false};
    // Calling without a sequence also clears one set earlier.
    m_openAnswered = answered;
}

void TestSharingServer::SetImportCount(LONG count)
{
    std::lock_guard lock(m_lock);
    m_importCount = count;
}

void TestSharingServer::SetSettings(const CString& xml)
{
    std::lock_guard lock(m_lock);
    m_settings = xml;
}

void TestSharingServer::Relay(Connection& from, CRemoteDataChunks& message)
{
    std::vector<BYTE> payload(message.GetQueuedCount());
    payload.resize(message.GetArchive().Read(payload.data(), static_cast<UINT>(payload.size())));
    {
        std::lock_guard lock(m_lock);
        // Counted before the copies go out, so the number can run ahead of what the receivers have
        // got.
        ++m_stepsRelayed;
    }
    // Each copy unpacked, its header written here in the receiver's numbering: packing every copy
    // again, or a message object for each with the events it makes, would time those, not the relay.
    std::vector<BYTE> wire(CRemoteDataHeader::kSize + payload.size());
    std::copy(payload.begin(), payload.end(), wire.begin() + CRemoteDataHeader::kSize);
    std::shared_lock lock(m_connectionsLock);
    for (Connection* connection : m_connections) {
        // The sender does not get its own step back.
        if (connection == &from || !connection->IsConnected())
            continue;
        CRemoteDataHeader header;
        header.type = kMessageStep;
        header.sequence = connection->NextSequence();
        header.length = static_cast<int>(payload.size());
        BYTE encoded[CRemoteDataHeader::kSize];
        header.Encode(encoded);
        std::copy(std::begin(encoded), std::end(encoded), wire.begin());
        CSocketHandle& socket = connection->GetSocket();
        // The socket's lock keeps the copy whole among the other senders' messages.
        socket.Lock();
        // The result is not looked at, so a receiver that cannot take its copy delays the ones
        // after it but does not stop them from getting theirs.
        socket.Write(wire.data(), static_cast<UINT>(wire.size()), nullptr, kRelayTimeout);
        socket.Unlock();
    }
}

// Like the other getters, returns a copy, which the test can go through while connections go on
// recording.
std::vector<TestSharingServer::Login> TestSharingServer::Logins() const
{
    std::lock_guard lock(m_lock);
    return m_logins;
}

std::vector<TestSharingServer::Ping> TestSharingServer::Pings() const
{
    std::lock_guard lock(m_lock);
    return m_pings;
}

std::vector<TestSharingServer::PingReply> TestSharingServer::PingReplies() const
{
    std::lock_guard lock(m_lock);
    return m_pingReplies;
}

void TestSharingServer::SetFileResult(FileResult result)
{
    std::lock_guard lock(m_lock);
    // Stays in force for all later requests until it is set again, not just for the next one.
    m_fileResult = std::move(result);
}

void TestSharingServer::SetDownloadReply(DownloadReply reply)
{
    std::lock_guard lock(m_lock);
    m_downloadReply = std::move(reply);
}

TestSharingServer::FileResult TestSharingServer::TakeLock(Connection& connection)
{
    // A fixed reply skips the bookkeeping: even with code 0 nobody becomes the holder. Nothing
    // clears the flag, so this lasts as long as the server.
    if (m_lockReplySet)
        return m_lockReply;
    // Checked before the holder, so even a connection that already holds the lock is refused
    // another grant while someone else runs the automatic mode.
    if (m_automatic != nullptr && m_automatic != &connection)
        return FileResult{CVantorRemoteConnection::kLockHeldAutomatic, m_loggingIn[m_automatic]};
    // The holder may ask again, and each grant adds one. If A asks twice, the count is 2 and B is
    // refused with A's user name until A has released twice or gone.
    if (m_lockHolder == nullptr || m_lockHolder == &connection) {
        m_lockHolder = &connection;
        ++m_lockCount;
        return FileResult{};
    }
    return FileResult{kLockHeldByOther, m_loggingIn[m_lockHolder]};
}

void TestSharingServer::SetLockReply(LONG code, const CString& details)
{
    std::lock_guard lock(m_lock);
    m_lockReply = FileResult{code, details};
    m_lockReplySet = true;
}

void TestSharingServer::SetBackups(double serverTime, std::vector<CString> names)
{
    std::lock_guard lock(m_lock);
    m_serverTime = serverTime;
    m_backups = std::move(names);
}

std::vector<TestSharingServer::Request> TestSharingServer::Requests() const
{
    std::lock_guard lock(m_lock);
    return m_requests;
}

std::size_t TestSharingServer::StepsRelayed() const
{
    std::lock_guard lock(m_lock);
    return m_stepsRelayed;
}

bool TestSharingServer::WaitFor(const std::function<bool()>& condition, int seconds) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition runs with no lock held, so it may call getters such as Pings(), which lock
    // m_lock themselves. It is tested before the deadline, so it gets at least one try even with 0
    // seconds, and one more after the last sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace test
