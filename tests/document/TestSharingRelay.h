#pragma once
// For the document tests: the sharing server of one file, in the process. Every test window that
// connects gets a client of its own as its thread's sharing client; the relay grants the write lock
// to one client at a time, passes each step to the other clients, keeps what the clients sent, and
// answers at once. What it sends a client waits in that client until the client's thread handles
// its messages (a test window's Flush, or a wait that serves them), as a real connection's would.
//
// Declare the relay after the windows it connects: a client leaves its window's thread as it goes.

#include "document/VantorFileDesc.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/xml/DataMemoryXml.h"
#include "platform/mfc/values/String.h"
#include "tests/support/ui/UiTestSupport.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

class CVantorDoc;

namespace test {

class TestDocWindow;
class TestSharingRelay;

// A message a client sent the relay, by the user who sent it.
struct TestSharedMessage {
    CString user;
    int type = 0;
    CString text;
};

// The sort a client sent with type 32.
struct TestSharedListSort {
    int kind = 0;
    int propId = 0;
    bool ascending = false;
    int subPropId = 0;

    bool operator==(const TestSharedListSort&) const = default;
};

// The restore a client asked for with type 43.
struct TestRestoreRequest {
    CString name;
    bool hasDocument = false;
    CVantorRestoreChoice choice;
};

// A new file a client asked the server for.
struct TestImportRequest {
    std::vector<CVantorImportItem> items;
    bool cancel = false;
};

struct TestNewFileRequest {
    CString name;
    CVantorFileDesc desc;
    int sequence = 0;
};

class TestSharingClient final : public CVantorRemoteConnection {
public:
    TestSharingClient(TestSharingRelay& relay, TestDocWindow& window, const CString& userName);
    // The calling thread's client, signed in with the login, which reports to the frame's window.
    TestSharingClient(TestSharingRelay& relay, HWND frame, const CVantorServerLogin& login);
    ~TestSharingClient();
    TestSharingClient(const TestSharingClient&) = delete;
    TestSharingClient& operator=(const TestSharingClient&) = delete;

    // Closed, the lock messages reach nobody.
    bool IsOpen() const override { return m_open; }
    bool IsStopping() const override { return m_stopping; }
    int RequestWriteLock(const CString& title) override;
    void ReleaseWriteLock() override;
    // Handles the thread's messages until the reply is there; with none left to handle, no reply
    // can come any more and the wait has timed out.
    int WaitForReply(int type, int sequence, const CString& text, const RECT& rect) override;
    int GetLockRefusal() const override;
    CString GetLockRefusalUser() const override;
    void SendText(int type, const CString& text) override;
    void SendListSort(int kind, int propId, bool ascending, int subPropId) override;
    void SendUserOptions() override;
    // Not sent while the socket is closed.
    bool SendSaveRequest() override;
    int SendSaveCopyRequest(const CVantorFileDesc& desc) override;
    CString GetStoredFileName() const override;
    int SendDeleteAllRequest(const CSchedPartsBulk::CDeleteChoices& choices, const CSchedFilter* filter) override;
    int SendMoveAllRequest(const CMoveAllSettings& settings) override;
    // The main frame's file requests are kept as messages.
    int SendRenameRequest(const CString& newName, const CString& oldName) override;
    int SendDuplicateRequest(const CString& newName, const CString& oldName) override;
    int SendDeleteRequest(const CString& name) override;
    int SendDownloadRequest(const CString& name, const CString& localPath) override;
    CLockable<CArray<CVantorFileDesc>>& GetSharedFiles() override { return m_sharedFiles; }
    void ClearOpeningPassword() override;
    FileRefusal GetRenameRefusal() const override { return {}; }
    FileRefusal GetDeleteRefusal() const override { return {}; }

    int SendHello() override;
    int SendOpenRequest(const CVantorFileDesc& desc) override;
    int RequestServerSettings() override;
    CDataMemoryXml* GetServerSettings() override;
    void ReleaseServerSettings() override;
    void SendServerSettings(const CDataMemoryXml& settings) override;
    void SendServerCommand(int command) override;
    int RequestBackupList(const CString& name) override;
    std::vector<CString> GetBackupList() const override;
    COleDateTime GetServerTime() const override;
    int SendRestoreRequest(const CString& name, bool hasDocument, const CVantorRestoreChoice& choice) override;
    bool IsSocketConnected() const override { return m_socketConnected; }
    bool HasReceivedFileList() const override { return m_fileListReceived; }
    CVantorFileDesc GetOpeningFile() const override;
    CVantorServerLogin GetLogin() const override { return m_login; }
    CString GetServerName() const override { return L"Relay"; }
    CString GetAnnouncements() const override;
    void CloseSocket() override;

    int SendNewFileRequest(const CString& name, const CVantorFileDesc& desc) override;
    // The held new-file requests reach the relay.
    void FlushOutput() override;
    // Not sent while the socket is closed.
    int SendUploadRequest(const CString& path, const CString& serverFolder) override;
    bool HasSharedFileOpen() const override;
    void SendCloseFileRequest() override;
    int SendImport(const std::vector<CVantorImportItem>& items, bool cancel) override;

    const CString& UserName() const { return m_userName; }
    TestDocWindow& Window() { return *m_window; }
    // The window opens the relay's file as the server sends it, and builds its contents.
    CVantorDoc* Open();
    // The texts each wait showed, and where, in order.
    std::vector<CString> WaitTexts() const;
    std::vector<RECT> WaitRects() const;
    // Whether something delivered waits for the client's thread to take it.
    bool HasPendingDeliveries() const;
    // Waits until the client's thread has taken and applied all that was delivered; false when it has
    // not within a few seconds. The thread handles deliveries on its own as they come, and a wait
    // inside one serves the test's calls, so a Flush alone may return while a step is half applied.
    bool ApplyDeliveries();

    // The relay's side. What it sends reaches the client's thread as the thread handles its
    // messages: a step's text goes to the journal, a file to the document; the reply of a sequence
    // number other than 0 counts as there once it has been handled.
    void Deliver(int type, const CString& text, std::unique_ptr<CDataContainerFile> file, int replyTo);
    void SetReply(int type, int sequence);
    void SetLockReply(int refusal, const CString& user);
    void SetStoredFileName(const CString& name);
    // A frame's client: the answers of the connection's requests, and what the client tells the frame.
    void SetFileListReceived(const std::vector<CVantorFileDesc>& files);
    void SetOpeningFile(const CVantorFileDesc& desc);
    void SetServerSettings(const CDataMemoryXml& settings);
    void SetBackups(const std::vector<CString>& names, const COleDateTime& serverTime);
    void PostToFrame(UINT message, WPARAM wParam, LPARAM lParam) const;
    // The server's announcements, markup; none at first.
    void SetAnnouncements(const CString& markup);
    void SetSharedFileOpen(bool open);

    std::atomic<bool> m_open = true;
    std::atomic<bool> m_stopping = false;
    std::atomic<bool> m_socketConnected = true;
    std::atomic<bool> m_fileListReceived = false;

private:
    struct Delivery {
        int type = 0;
        CString text;
        std::unique_ptr<CDataContainerFile> file;
        int replyTo = 0;
    };

    bool TakeReply(int type, int sequence);
    void HandleDeliveries();

    // Runs the work on the client's thread.
    void OnClientThread(const std::function<void()>& work);

    TestSharingRelay& m_relay;
    TestDocWindow* const m_window = nullptr;  // null for a frame's client
    const CString m_userName;
    mutable std::mutex m_lock;
    std::set<std::pair<int, int>> m_replies;  // by type and sequence number
    int m_lockRefusal = kLockGranted;
    CString m_lockRefusalUser;
    CString m_storedFileName;
    std::vector<CString> m_waitTexts;
    std::vector<RECT> m_waitRects;
    std::deque<Delivery> m_deliveries;
    // How deep the client's thread is in taking deliveries: a delivery handled inside a wait of an
    // earlier one nests.
    int m_handling = 0;
    ScriptedWindow m_receiverScript;
    HWND m_receiver = nullptr;
    const HWND m_frame = nullptr;
    const CVantorServerLogin m_login;
    CLockable<CArray<CVantorFileDesc>> m_sharedFiles;
    CVantorFileDesc m_openingFile;
    CDataMemoryXml m_settings;
    bool m_hasSettings = false;
    std::vector<CString> m_backups;
    COleDateTime m_serverTime;
    CString m_announcements;
    std::vector<TestNewFileRequest> m_heldNewFiles;
    bool m_sharedFileOpen = false;
};

class TestSharingRelay {
public:
    using DeleteAllHandler = std::function<void(TestSharingClient& from, int sequence,
                                                const CSchedPartsBulk::CDeleteChoices& choices,
                                                const CSchedFilter* filter)>;
    using MoveAllHandler =
        std::function<void(TestSharingClient& from, int sequence, const CMoveAllSettings& settings)>;

    // The file starts as a new timetable without a password, named as the path says.
    explicit TestSharingRelay(const CString& path = L"shared.plorx8");
    TestSharingRelay(const TestSharingRelay&) = delete;
    TestSharingRelay& operator=(const TestSharingRelay&) = delete;

    // The shared file, for one thread at a time.
    CDataContainerFile& File() { return m_file; }
    const CString& Path() const { return m_path; }

    // The window's thread is connected as the user from now on.
    TestSharingClient& Connect(TestDocWindow& window, const CString& userName);

    // What the clients sent, in order; of one type when one is given.
    std::vector<TestSharedMessage> Messages(int type = 0) const;
    std::vector<TestSharedListSort> ListSorts() const;
    // The client holding the write lock, null for none.
    const TestSharingClient* LockHolder() const;
    // The next reply of the type is lost: the wait for it times out.
    void DropNextReply(int type);
    // The name a copy is stored under from now on; empty: the name asked for.
    void SetStoredCopyName(const CString& name);
    void SetDeleteAllHandler(DeleteAllHandler handler);
    void SetMoveAllHandler(MoveAllHandler handler);
    // The file as type 16, as the reply to the sequence number (0: to none).
    void SendDocument(TestSharingClient& to, int replyTo);

    // The calling thread's frame is connected with the login from now on.
    TestSharingClient& ConnectFrame(HWND frame, const CVantorServerLogin& login);
    // What the server lists, gives for the settings request, and keeps as backups with its clock.
    void SetSharedFiles(const std::vector<CVantorFileDesc>& files);
    void SetServerSettings(const CDataMemoryXml& settings);
    void SetBackups(const std::vector<CString>& names, const COleDateTime& serverTime);
    // The server drops the client's connection, which the client reports to its frame.
    void DropConnection(TestSharingClient& client);
    // The client gave itself up; a client the relay never made is not there.
    void ClientGone(const TestSharingClient& client);
    bool IsGone(const TestSharingClient& client) const;
    // The settings the clients sent back, and the restores they asked for, in order.
    std::vector<CDataMemoryXml> ReturnedSettings() const;
    std::vector<TestRestoreRequest> Restores() const;
    // The new files that reached the relay, in order; their reply is the type 4 of the sequence.
    std::vector<TestNewFileRequest> NewFiles() const;
    // The imports the clients sent, in order; each is answered by type 37.
    std::vector<TestImportRequest> Imports() const;
    // The uploads are not sent from now on.
    void RefuseUploads() { m_uploadsRefused = true; }
    // Called on the sending thread as an upload arrives.
    void SetUploadSeen(std::function<void()> seen) { m_uploadSeen = std::move(seen); }

    // The clients' side.
    int LockRequested(TestSharingClient& from, const CString& title);
    void LockReleased(TestSharingClient& from);
    void Received(TestSharingClient& from, int type, const CString& text);
    void SortReceived(TestSharingClient& from, const TestSharedListSort& sort);
    int SaveCopyRequested(TestSharingClient& from, const CString& path);
    int DeleteAllRequested(TestSharingClient& from, const CSchedPartsBulk::CDeleteChoices& choices,
                           const CSchedFilter* filter);
    int MoveAllRequested(TestSharingClient& from, const CMoveAllSettings& settings);
    int HelloRequested(TestSharingClient& from);
    int OpenRequested(TestSharingClient& from, const CVantorFileDesc& desc);
    int SettingsRequested(TestSharingClient& from);
    void SettingsReturned(TestSharingClient& from, const CDataMemoryXml& settings);
    void CommandReceived(TestSharingClient& from, int command);
    int BackupListRequested(TestSharingClient& from, const CString& name);
    int RestoreRequested(TestSharingClient& from, const TestRestoreRequest& request);
    // The sequence number; the reply waits for the flush.
    int NewFileSequence();
    void NewFileRequested(TestSharingClient& from, const TestNewFileRequest& request);
    // The server stores the upload under the copies' name when one is set, else under the file's title.
    int UploadRequested(TestSharingClient& from, const CString& path, const CString& serverFolder);
    void CloseFileRequested(TestSharingClient& from);
    int ImportRequested(TestSharingClient& from, const TestImportRequest& request);

private:
    // Under the lock: the message recorded, and its sequence number.
    int Record(TestSharingClient& from, int type, const CString& text);

    // Under the lock: the next sequence number, and whether the reply of the type is to be sent.
    int NextSequence() { return ++m_sequence; }
    bool KeepsReply(int type);
    // A request the test's handler carries out, outside the lock; its sequence number.
    template <class Handler, class... Args>
    int CarryOut(Handler TestSharingRelay::*handler, TestSharingClient& from, const Args&... args)
    {
        Handler carryOut;
        int sequence = 0;
        {
            std::lock_guard lock(m_lock);
            sequence = NextSequence();
            carryOut = this->*handler;
        }
        if (carryOut)
            carryOut(from, sequence, args...);
        return sequence;
    }

    const CString m_path;
    CDataContainerFile m_file;
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<TestSharingClient>> m_clients;
    int m_sequence = 0;
    TestSharingClient* m_lockHolder = nullptr;
    int m_lockCount = 0;
    TestSharingClient* m_automatic = nullptr;
    std::vector<TestSharedMessage> m_messages;
    std::vector<TestSharedListSort> m_sorts;
    std::multiset<int> m_dropped;
    CString m_storedCopyName;
    DeleteAllHandler m_deleteAll;
    MoveAllHandler m_moveAll;
    std::vector<CVantorFileDesc> m_sharedFiles;
    CDataMemoryXml m_serverSettings;
    std::vector<CString> m_backups;
    COleDateTime m_serverTime;
    std::set<const TestSharingClient*> m_gone;
    std::vector<CDataMemoryXml> m_returnedSettings;
    std::vector<TestRestoreRequest> m_restores;
    std::vector<TestNewFileRequest> m_newFiles;
    std::vector<TestImportRequest> m_imports;
    std::atomic<bool> m_uploadsRefused = false;
    std::function<void()> m_uploadSeen;
};

}  // namespace test
