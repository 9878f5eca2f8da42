#pragma once
// A window's session with a sharing server: it connects on a worker while the window waits, logs in,
// keeps the connection alive with pings, handles what the server sends on the connection's receiver
// thread and tells the window, once, that the connection ended. One session per attempt: one whose
// connection ended or failed is released and never connected again.

#include "app/VantorThreadClient.h"
#include "document/VantorFileDesc.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/threads/UtilThreadSafeBase.h"
#include "platform/mfc/values/OleDateTime.h"
#include "sharing/client/RemoteClientThread.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class CArchive;
class CSharingReceiver;
class CDataContainerFile;
class CDataMemoryXml;

class CVantorRemoteClientThread : public CRemoteClientThread,
                                  public CUtilThreadSafeBase,
                                  public CVantorThreadClient,
                                  public CVantorRemoteConnection {
public:
    // The message types of the protocol that the connection seam does not name.
    static constexpr BYTE kMessageLogin = 8;
    static constexpr BYTE kMessageChallenge = 9;
    static constexpr BYTE kMessageChallengeAnswer = 10;
    static constexpr BYTE kMessageLoginResult = 11;
    static constexpr BYTE kMessageNotice = 13;
    // Read by no one: the servers send it, and it is ignored.
    static constexpr BYTE kMessageIgnored = 7;
    static constexpr BYTE kMessagePing = 25;
    static constexpr BYTE kMessagePingReply = 26;
    static constexpr BYTE kMessageFileCreated = 29;
    static constexpr BYTE kMessageDeleteResult = 38;
    static constexpr BYTE kMessageStoreResult = 40;
    static constexpr BYTE kMessageAnnouncements = 45;
    // The result code of a store that tells why in a text of its own.
    static constexpr LONG kStoreRefused = -1;
    // The open's result codes that the frame answers itself: the file cannot be read, or the password
    // digest is wrong.
    static constexpr LONG kOpenUnreadable = -1;
    static constexpr LONG kOpenWrongPassword = -2;
    static constexpr BYTE kMessageDeleteAll = 34;
    static constexpr BYTE kMessageMoveAll = 35;

    // What a log-in sends before its version, and what the server cannot answer a log-in within.
    static constexpr LONG kLoginKind = 6;
    static constexpr DWORD kConnectTime = 15000;
    static constexpr DWORD kLoginAnswerTime = 10000;
    static constexpr DWORD kPingInterval = 20000;

    // How the ping worker waits between pings: the wait on the session's stop event, WAIT_TIMEOUT
    // when it is time to ping.
    using PingWait = std::function<DWORD(CVantorRemoteClientThread& session, DWORD milliseconds)>;

    // The window that hears of the connection's end; null tells nobody.
    explicit CVantorRemoteClientThread(HWND frame);
    ~CVantorRemoteClientThread() override;

    // On the window's thread, once: connects and logs in while the text waits at the placement, and
    // answers whether the session is logged in and usable. An upgrade offered to an interactive caller
    // leaves it unusable. The steps and files that other users' changes send come to the document of
    // that thread, on the thread.
    bool Connect(const CVantorServerLogin& login, const CString& newPassword, const CString& waitText,
                 LPCRECT placement, bool interactiveUpgrade);
    // Stops the pings and ends the connection: nothing more reaches the window's thread. A connect
    // worker still waiting for the network keeps the socket until it returns, and closes it then.
    void Disconnect();
    // Disconnects first; the session goes when its last worker has ended.
    int Release(bool deferDelete, int waitMode) override;

    // The thread's client.
    int GetUserPermission() const override { return static_cast<int>(m_permission.load()); }
    CString GetDepartments() const override { return CString(); }
    CVantorRemoteConnection* GetSharingClient() override { return this; }
    CString GetLoginName() const override { return m_login.userName; }
    // Deferred: the session is deleted on a thread of its own, or by its last worker as it ends.
    void Release() override;

    // Read after the wait that the handler setting them released.
    bool IsAnswered() const { return m_answered; }
    bool IsCancelled() const { return m_cancelled; }
    bool IsTimedOut() const { return m_timedOut; }
    bool IsUpgradeOffered() const { return m_upgradeOffered; }
    bool IsClosed() const { return m_closed; }
    // The password becomes the new one when a log-in with one succeeds. In memory only.
    CVantorServerLogin GetLogin() const override { return m_login; }
    const CString& GetNewPassword() const { return m_newPassword; }
    const CString& GetServerVersion() const { return m_serverVersion; }
    const CString& GetUpgradeText() const { return m_upgradeText; }
    const CString& GetUpgradePackage() const { return m_upgradePackage; }
    const CString& GetManualDownload() const { return m_manualDownload; }
    const CString& GetServerText() const { return m_serverText; }
    LONG GetLastPingSent() const { return m_lastPingSent; }
    LONG GetPingReplies() const { return m_pingReplies; }

    // Before Connect.
    void SetPingWait(PingWait wait) { m_pingWait = std::move(wait); }

    // The connection seam. Every request answers its sequence, 0 when nothing could be sent.
    bool IsOpen() const override { return IsSocketOpen(); }
    bool IsStopping() const override { return m_closed; }
    bool IsSocketConnected() const override { return IsSocketOpen(); }
    void CloseSocket() override { CRemoteClientThread::CloseSocket(); }
    CString GetServerName() const override { return m_login.host; }
    // Answered by the server's files.
    int SendHello() override;
    // For the reply of the type to the request of the sequence, the session's notice showing: kDone,
    // or kAborted when the user cancelled or the connection ended.
    int WaitForReply(BYTE type, int sequence, const CString& text, LPCRECT placement);
    // The same wait, kReplyReceived or kReplyTimedOut.
    int WaitForReply(int type, int sequence, const CString& text, const RECT& rect) override;
    // The server's files in the order it sent them; read under the lock.
    CLockable<CArray<CVantorFileDesc>>& GetSharedFiles() override { return m_files; }
    bool HasReceivedFileList() const override { return m_fileListReceived; }
    CString GetNotice();
    // Markup; empty while the server sent none.
    CString GetAnnouncements() const override;

    // Type 3 with the create flag 0, answered by type 4; the descriptor is the opening file from then on.
    int SendOpenRequest(const CVantorFileDesc& desc) override;
    // Type 3 with the create flag 1 under the name.
    int SendNewFileRequest(const CString& name, const CVantorFileDesc& desc) override;
    // Every request goes out as it is made: nothing is held.
    void FlushOutput() override {}
    CVantorFileDesc GetOpeningFile() const override;
    void ClearOpeningPassword() override;
    bool HasSharedFileOpen() const override { return m_sharedFileOpen; }

    // Types 5, 27 and 28: a step's text is the whole payload, UTF-8 with its byte-order mark; the
    // engine's start and end carry nothing. Type 17 takes the options part's text, as SendOptions.
    void SendText(int type, const CString& text) override;
    void SendListSort(int kind, int propId, bool ascending, int subPropId) override;
    // Type 17: the document's options, the element "options".
    int SendOptions(const CDataMemoryXml& options);
    // Type 18: the user's layout, the element "layout" named after the session's user.
    void SendUserOptions() override;
    // Type 33 with the byte 1: the opening file stored under the descriptor's name and password.
    int SendSaveCopyRequest(const CVantorFileDesc& desc) override;
    // Types 34 and 35, answered by type 16.
    int SendDeleteAllRequest(const CSchedPartsBulk::CDeleteChoices& choices, const CSchedFilter* filter) override;
    int SendMoveAllRequest(const CMoveAllSettings& settings) override;
    // Types 19 and 21: the administrator's settings, kept from the answer until released.
    int RequestServerSettings() override;
    CDataMemoryXml* GetServerSettings() override;
    void ReleaseServerSettings() override;
    void SendServerSettings(const CDataMemoryXml& settings) override;
    // Type 43, answered by the file list.
    int SendRestoreRequest(const CString& name, bool hasDocument, const CVantorRestoreChoice& choice) override;

    // The server's files, each request answered by the new file list after the result; the sequence,
    // 0 when nothing could be sent.
    int SendRenameRequest(const CString& newName, const CString& oldName) override;
    // Type 33 with the byte 0: a copy of a listed file, which the stored name then names.
    int SendDuplicateRequest(const CString& newName, const CString& oldName) override;
    int SendDeleteRequest(const CString& name) override;
    // Answered by the backups' names and the server's clock.
    int RequestBackupList(const CString& name) override;
    // The results, read after the wait for the reply that set them.
    CString GetStoredFileName() const override;
    FileRefusal GetStoreResult() const;
    FileRefusal GetDeleteResult() const;
    FileRefusal GetRenameRefusal() const override { return GetStoreResult(); }
    FileRefusal GetDeleteRefusal() const override { return GetDeleteResult(); }
    std::vector<CString> GetBackupList() const override;
    COleDateTime GetServerTime() const override;

    // The local file into the server folder, under the folder followed by the file's name; answered
    // by the file list after the stored name. 0, and nothing sent, when the file cannot be read.
    int SendUploadRequest(const CString& path, const CString& serverFolder) override;

    // Answered by the file's bytes, which the frame gets with the path asked for here: a reply that
    // names another path, answers another request or came after its wait was cancelled is dropped.
    int SendDownloadRequest(const CString& name, const CString& localPath) override;

    // Type 12 with the title of the change about to start, answered by type 14.
    int RequestWriteLock(const CString& title) override;
    // Type 15.
    void ReleaseWriteLock() override;
    // Of the last lock reply: 0 grants, 1 another user holds the lock, whom the details name.
    int GetLockRefusal() const override;
    CString GetLockRefusalUser() const override;
    // Type 44: the server is updated and restarted (238) or restarted (240).
    void SendServerCommand(int command) override;
    // Type 39, while the socket is open.
    void SendCloseFileRequest() override;
    int SendImport(const std::vector<CVantorImportItem>& items, bool cancel) override;
    // Type 6; nothing answers it. False when it was not sent, so that the save is not taken for done.
    bool SendSaveRequest() override;
    // The items the server's last import answer counted; -1 before any.
    LONG GetImportResult() const { return m_importResult; }

    void OnMessageReceived(CRemoteDataChunks& message) override;
    // The end is told to the window, not logged.
    void OnConnectionDropped(CSocketHandle& socket) override;
    void OnReaderStopped(CSocketHandle& socket) override;

private:
    // The workers asked to stop and waited for by the mode; the connection stopped once they ended,
    // else only shut down.
    void EndSession(int waitMode);
    static int ConnectWorker(CVantorRemoteClientThread* session);
    static int PingLoop(CVantorRemoteClientThread* session);
    void SendLogin();
    void SendPing(LONG number);
    void OnLoginChallenge(CArchive& archive);
    void OnLoginResult(CArchive& archive);
    void OnServerPing(CRemoteDataChunks& message);
    void OnPingReply(CArchive& archive);
    void OnFileList(CRemoteDataChunks& message);
    void OnNotice(CArchive& archive);
    void OnAnnouncements(CArchive& archive);
    void OnFileCreated(CArchive& archive);
    void OnDeleteResult(CArchive& archive);
    void OnStoreResult(CArchive& archive);
    void OnBackupList(CRemoteDataChunks& message);
    void OnDownloadResult(CRemoteDataChunks& message);
    void OnWriteLockResult(CArchive& archive);
    void OnImportResult(CArchive& archive);
    void OnFileData(CRemoteDataChunks& message);
    void OnServerSettings(CArchive& archive);
    // Types 5, 16, 17, 18 and 32, for the document of the window's thread, which takes them on its thread; with
    // no document there, they are dropped. Handled outside the session's lock, which the thread's
    // own requests take while it works.
    void OnChangeStep(CRemoteDataChunks& message);
    // Runs the work on the window's thread and waits for it; nothing before the session connected or
    // once it was disconnected.
    void OnWindowThread(const std::function<void()>& work) const;
    void OnFileReplaced(CRemoteDataChunks& message);
    // Type 32: the collection's list sorted by the property's column, as another user sorted it; a
    // property without a column changes nothing.
    void OnSortOrder(CArchive& archive);
    // Type 17: the document's options as another user changed them; type 18: the session's user's own
    // layout. Stored, read and shown again.
    void OnOptions(CArchive& archive, int type);
    // Type 3 for the descriptor, which becomes the opening file.
    int SendOpen(const CVantorFileDesc& desc, DWORD create);
    // The lock the handlers hold, for the getters of their results.
    CUtilThreadSafeCriticalSection& ResultsLock() const;
    // A request without payload; its sequence, 0 when it was not sent.
    int SendEmpty(BYTE type);
    // A request of texts; its sequence, 0 when it was not sent.
    int SendTexts(BYTE type, std::initializer_list<CString> texts, std::optional<BYTE> last = std::nullopt,
                  std::optional<CString> after = std::nullopt);
    void Post(UINT message, WPARAM wParam, LPARAM lParam) const;
    // A new text in wParam, which the frame deletes.
    void PostText(UINT message, const CString& text, LPARAM lParam = 0) const;
    bool ServerIsAtLeast(ULONGLONG version) const { return m_serverVersionNumber >= version; }
    void ConnectionEnded();

    const HWND m_frame;
    // Made on the window's thread as it connects.
    std::unique_ptr<CSharingReceiver> m_receiver;
    CVantorServerLogin m_login;
    CString m_newPassword;
    std::atomic<bool> m_connectStarted = false;
    std::atomic<bool> m_answered = false;
    std::atomic<bool> m_cancelled = false;
    std::atomic<bool> m_timedOut = false;
    std::atomic<bool> m_upgradeOffered = false;
    std::atomic<bool> m_closed = false;
    std::atomic<DWORD> m_permission = 0;
    CString m_serverText;
    CString m_serverVersion;
    ULONGLONG m_serverVersionNumber = 0;
    CString m_upgradeText;
    CString m_manualDownload;
    CString m_upgradePackage;
    // Auto-reset; the connect worker signals it once its attempt is over.
    HANDLE m_connecting;
    // The worker's connect has what is left of the window's wait.
    std::chrono::steady_clock::time_point m_connectStart;
    mutable CLockable<CString> m_notice;
    mutable CLockable<CString> m_announcements;
    // The results of the file requests, under the session's lock like every handler.
    CString m_storedName;
    CVantorRemoteConnection::FileRefusal m_storeResult;
    CVantorRemoteConnection::FileRefusal m_deleteResult;
    std::vector<CString> m_backups;
    COleDateTime m_serverTime;
    // The last download asked for: its request's sequence and the local path.
    int m_downloadSequence = 0;
    CString m_downloadPath;
    std::atomic<LONG> m_importResult = -1;
    // The file asked for last, and the sequence of its request.
    CVantorFileDesc m_openingFile;
    int m_openSequence = 0;
    std::atomic<bool> m_sharedFileOpen = false;
    std::unique_ptr<CDataMemoryXml> m_serverSettings;
    int m_lockRefusal = 0;
    CString m_lockRefusalUser;
    CLockable<CArray<CVantorFileDesc>> m_files;
    std::atomic<bool> m_fileListReceived = false;
    std::atomic<LONG> m_lastPingSent = 0;
    std::atomic<LONG> m_serverPing = 0;
    std::atomic<LONG> m_pingReplies = 0;
    PingWait m_pingWait;
};
