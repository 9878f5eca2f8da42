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
#include <optional>
#include <vector>

class CArchive;

class CVantorRemoteClientThread : public CRemoteClientThread,
                                  public CUtilThreadSafeBase,
                                  public CVantorThreadClient {
public:
    // The message types of the protocol that the connection seam does not name.
    static constexpr BYTE kMessageLogin = 8;
    static constexpr BYTE kMessageChallenge = 9;
    static constexpr BYTE kMessageChallengeAnswer = 10;
    static constexpr BYTE kMessageLoginResult = 11;
    static constexpr BYTE kMessageNotice = 13;
    static constexpr BYTE kMessagePing = 25;
    static constexpr BYTE kMessagePingReply = 26;
    static constexpr BYTE kMessageFileCreated = 29;
    static constexpr BYTE kMessageImportResult = 37;
    static constexpr BYTE kMessageDeleteResult = 38;
    static constexpr BYTE kMessageCloseFile = 39;
    static constexpr BYTE kMessageStoreResult = 40;
    static constexpr BYTE kMessageAnnouncements = 45;
    // The result code of a store that tells why in a text of its own.
    static constexpr LONG kStoreRefused = -1;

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
    // leaves it unusable.
    bool Connect(const CVantorServerLogin& login, const CString& newPassword, const CString& waitText,
                 LPCRECT placement, bool interactiveUpgrade);
    // Stops the pings and ends the connection. A connect worker still waiting for the network keeps
    // the socket until it returns, and closes it then.
    void Disconnect();
    // Disconnects first; the session goes when its last worker has ended.
    int Release(bool deferDelete, int waitMode) override;

    // The thread's client.
    int GetUserPermission() const override { return static_cast<int>(m_permission.load()); }
    CString GetDepartments() const override { return CString(); }
    CVantorRemoteConnection* GetSharingClient() override { return nullptr; }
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
    const CVantorServerLogin& GetLogin() const { return m_login; }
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

    // Answered by the server's files; the sequence, 0 when nothing could be sent.
    int SendHello();
    // For the reply of the type to the request of the sequence, the session's notice showing: kDone,
    // or kAborted when the user cancelled or the connection ended.
    int WaitForReply(BYTE type, int sequence, const CString& text, LPCRECT placement);
    // The server's files in the order it sent them; read under the lock.
    CLockable<CArray<CVantorFileDesc>>& GetSharedFiles() { return m_files; }
    bool HasReceivedFileList() const { return m_fileListReceived; }
    CString GetNotice();
    // Markup; empty while the server sent none.
    CString GetAnnouncements();

    // The server's files, each request answered by the new file list after the result; the sequence,
    // 0 when nothing could be sent.
    int SendRenameRequest(const CString& newName, const CString& oldName);
    // Type 33 with the byte 0: a copy of a listed file, which the stored name then names.
    int SendDuplicateRequest(const CString& newName, const CString& oldName);
    int SendDeleteRequest(const CString& name);
    // Answered by the backups' names and the server's clock.
    int RequestBackupList(const CString& name);
    // The results, read after the wait for the reply that set them.
    CString GetStoredFileName();
    CVantorRemoteConnection::FileRefusal GetStoreResult();
    CVantorRemoteConnection::FileRefusal GetDeleteResult();
    std::vector<CString> GetBackupList();
    COleDateTime GetServerTime();

    // The local file into the server folder, under the folder followed by the file's name; answered
    // by the file list after the stored name. 0, and nothing sent, when the file cannot be read.
    int SendUploadRequest(const CString& path, const CString& serverFolder);

    // Answered by the file's bytes, which the frame gets with the path asked for here: a reply that
    // names another path, answers another request or came after its wait was cancelled is dropped.
    int SendDownloadRequest(const CString& name, const CString& localPath);

    // Type 12 with the title of the change about to start, answered by type 14.
    int RequestWriteLock(const CString& title);
    // Type 15.
    void ReleaseWriteLock();
    // Of the last lock reply: 0 grants, 1 another user holds the lock, whom the details name.
    int GetLockRefusal();
    CString GetLockRefusalUser();
    // Type 44: the server is updated and restarted (238) or restarted (240).
    void SendServerCommand(int command);
    // Type 39, while the socket is open.
    void SendCloseFileRequest();
    // Type 6; nothing answers it. False when it was not sent, so that the save is not taken for done.
    bool SendSaveRequest();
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
    // A request without payload; its sequence, 0 when it was not sent.
    int SendEmpty(BYTE type);
    // A request of texts; its sequence, 0 when it was not sent.
    int SendTexts(BYTE type, std::initializer_list<CString> texts, std::optional<BYTE> last = std::nullopt);
    void Post(UINT message, WPARAM wParam, LPARAM lParam) const;
    // A new text in wParam, which the frame deletes.
    void PostText(UINT message, const CString& text, LPARAM lParam = 0) const;
    bool ServerIsAtLeast(ULONGLONG version) const { return m_serverVersionNumber >= version; }
    void ConnectionEnded();

    const HWND m_frame;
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
    CLockable<CString> m_notice;
    CLockable<CString> m_announcements;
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
    int m_lockRefusal = 0;
    CString m_lockRefusalUser;
    CLockable<CArray<CVantorFileDesc>> m_files;
    std::atomic<bool> m_fileListReceived = false;
    std::atomic<LONG> m_lastPingSent = 0;
    std::atomic<LONG> m_serverPing = 0;
    std::atomic<LONG> m_pingReplies = 0;
    PingWait m_pingWait;
};
