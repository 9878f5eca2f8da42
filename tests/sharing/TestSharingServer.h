#pragma once
// A sharing server on 127.0.0.1 at a port the system picks, for the tests and the load benchmark: it
// keeps users whose digests the test made, challenges a log-in and answers it with the fields of the
// version the test sets, records the pings, relays every step (type 5) to the other connections, and
// grants the write lock to one connection at a time, until it gives back each grant or goes, and to none
// other while a connection runs the automatic mode.
// It can stay silent after a log-in and reset its connections.

#include "platform/mfc/values/String.h"
#include "sharing/server/RemoteServerThread.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

class CArchive;

namespace test {

// The bytes an account's digest is made over, as the server sees them: UTF-16LE, no terminator.
std::vector<BYTE> DigestInput(const CString& password, const CString& salt);
// The server's own digest of the bytes, under the key the client and the servers share.
CString ServerDigest(const std::vector<BYTE>& input);
// A port that nothing listens on.
int ClosedPort();

class TestSharingServer : public CRemoteServerThread {
public:
    static constexpr BYTE kMessageStep = 5;

    struct User {
        CString salt;
        CString digest;
        DWORD permission = 0;
    };
    // What a log-in sent.
    struct Login {
        CString user;
        LONG kind = 0;
        CString version;
        std::vector<CString> texts;
        CString digest;
        LONG newPasswordLength = 0;
        CString newDigest;
        bool accepted = false;
    };
    struct Ping {
        LONG value = 0;
        std::chrono::steady_clock::time_point at;
    };
    struct PingReply {
        int answered = 0;
        // Empty when the reply carried no value.
        std::vector<LONG> values;
    };

    struct SharedFile {
        CString name;
        BYTE format = 8;
        DWORD countAndFlags = 0;
    };

    // How the server answers a rename, a copy or a delete before it lists its files: a store result
    // (type 40, for a delete type 38), or for `created` the stored name alone (type 29).
    struct FileResult {
        LONG code = 0;
        CString text;
        bool created = false;
    };
    // How a download is answered: the code, the file's bytes, and the path the reply names (empty:
    // the one asked for).
    struct DownloadReply {
        LONG code = 0;
        CString otherPath;
        std::string bytes;
    };
    // What a request carried: its texts, the byte or number after them (-1 none), and an upload's file
    // or the whole payload of a request that the server keeps as it came.
    struct Request {
        BYTE type = 0;
        std::vector<CString> texts;
        int flag = -1;
        std::string bytes;
    };

    // Started, or the test fails.
    TestSharingServer();
    ~TestSharingServer() override;

    // Made by the test: the password's digest over the salt.
    void AddUser(const CString& name, const CString& password, const CString& salt, DWORD permission);
    // The accounts of a settings file as the servers keep them: each one's salt, stored digest and
    // permission. False when the file cannot be read.
    bool LoadUsers(const CString& settingsPath);

    // The log-in result's fields; the first `resultFields` of permission, version, upgrade text,
    // upgrade package, manual download and server text are sent.
    void SetResult(const CString& version, int resultFields, const CString& upgradeText = CString());
    // A silent server challenges nothing and answers nothing.
    void SetSilent(bool silent);
    // The list a hello is answered with; a server that does not list answers no hello.
    void SetFiles(std::vector<SharedFile> files);
    void SetListing(bool listing);
    void SetFileResult(FileResult result);
    void SetBackups(double serverTime, std::vector<CString> names);
    void SetDownloadReply(DownloadReply reply);
    // The refusal of the write lock while another connection holds it, whose user the details name.
    static constexpr LONG kLockHeldByOther = 2;
    // Every write lock request is answered with the code and details from now on.
    void SetLockReply(LONG code, const CString& details);
    // An open is refused with the code (the file cannot be read unless set), as an answer to the
    // sequence given (the open's without one).
    void SetOpenReply(LONG code, std::optional<int> answered = std::nullopt);
    // The administrator's settings that answer their request, as XML text.
    void SetSettings(const CString& xml);
    // The count of items that type 37 reports for every import.
    void SetImportCount(LONG count);

    CString GetPortText() const;

    // To every connection, with the payload the writer puts.
    void SendToAll(BYTE type, const std::function<void(CArchive&)>& write);
    // Every connection ends with a reset.
    void ResetAll();
    // To the connection of the user logged in, as the answer to the sequence.
    void SendTo(const CString& user, BYTE type, int answered, const std::function<void(CArchive&)>& write);
    // The next message of the type that the server sends is lost.
    void DropNextReply(BYTE type);
    // The user whose connection holds the write lock; empty for none.
    CString LockHolder() const;

    std::vector<Login> Logins() const;
    std::vector<Ping> Pings() const;
    std::vector<PingReply> PingReplies() const;
    std::size_t StepsRelayed() const;
    std::vector<Request> Requests() const;
    // True once the condition holds, within the seconds.
    bool WaitFor(const std::function<bool()>& condition, int seconds = 10) const;

protected:
    std::unique_ptr<CRemoteAppThread> CreateConnection() override;

private:
    class Connection;
    friend class Connection;

    void OnMessage(Connection& connection, CRemoteDataChunks& message);
    void Answer(Connection& connection, BYTE type, int answered, const std::function<void(CArchive&)>& write);
    void Relay(Connection& from, CRemoteDataChunks& message);
    void SendFileList(Connection& connection, int answered);
    void OnRequest(Connection& connection, CRemoteDataChunks& message);
    void OnWholeRequest(Connection& connection, CRemoteDataChunks& message);
    void Forget(Connection& connection);
    // Under the lock: the answer to the connection's lock request, which it holds the lock after if granted.
    FileResult TakeLock(Connection& connection);

    // Shared by the senders, whose sockets keep each message whole; taken alone as a connection comes
    // and goes, so that none is sent to while it is deleted.
    std::shared_mutex m_connectionsLock;
    std::set<Connection*> m_connections;
    mutable std::mutex m_lock;
    std::map<CString, User> m_users;
    std::map<Connection*, CString> m_loggingIn;
    CString m_version = L"22.40.0";
    int m_resultFields = 6;
    CString m_upgradeText;
    bool m_silent = false;
    std::vector<SharedFile> m_files;
    bool m_listing = true;
    FileResult m_fileResult;
    double m_serverTime = 0;
    std::vector<CString> m_backups;
    std::vector<Request> m_requests;
    DownloadReply m_downloadReply;
    FileResult m_lockReply;
    bool m_lockReplySet = false;
    Connection* m_lockHolder = nullptr;
    // The holder's grants not given back yet: a depth inside a depth asks again.
    int m_lockCount = 0;
    // Between its automatic mode's start and end, no other connection gets the lock.
    Connection* m_automatic = nullptr;
    std::multiset<BYTE> m_dropped;
    FileResult m_openReply{-1, CString(), false};  // the file cannot be read
    std::optional<int> m_openAnswered;
    CString m_settings = L"<settings/>";
    LONG m_importCount = 0;
    std::vector<Login> m_logins;
    std::vector<Ping> m_pings;
    std::vector<PingReply> m_pingReplies;
    std::size_t m_stepsRelayed = 0;
};

}  // namespace test
