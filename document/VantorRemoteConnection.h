#pragma once
// The sharing client of an application thread, as the document and its journal use it: the messages
// they send the sharing server, the replies they wait for, and the state of the last lock reply. The
// client comes with the sharing layer above the document; tests connect their threads to a relay
// of their own. The way back is the document's: the client hands a received step's text to
// CSchedUndo::ReceiveStep and a received file to CVantorDoc::ReceiveDocument, on the thread of the
// application thread whose connection received them.

#include "document/VantorFileDesc.h"
#include "document/VantorImportItem.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "schedule/bulk/SchedPartsBulk.h"

#include <vector>

class CDataMemoryXml;
class CMoveAllSettings;
struct CSchedFilter;

// Where and as whom a connection signed in. Held in memory only: never written, logged or shown.
struct CVantorServerLogin {
    CString host;
    int port = 0;
    CString userName;
    CString password;
};

// The backups of a shared file that the restore brings back: for each, its name on the server and the
// name to restore it under.
struct CVantorRestoreChoice {
    std::vector<CString> backups;
    std::vector<CString> targets;
};

class CVantorRemoteConnection {
public:
    // The message types that the document sends or waits for.
    static constexpr int kMessageStep = 5;
    static constexpr int kMessageSave = 6;
    static constexpr int kMessageLockRequest = 12;
    static constexpr int kMessageLockReply = 14;
    static constexpr int kMessageLockRelease = 15;
    static constexpr int kMessageDocument = 16;
    static constexpr int kMessageOptions = 17;
    static constexpr int kMessageUserOptions = 18;
    static constexpr int kMessageAutomaticStart = 27;
    static constexpr int kMessageAutomaticEnd = 28;
    static constexpr int kMessageListSort = 32;
    static constexpr int kMessageSaveCopy = 33;

    // WaitForReply's results.
    static constexpr int kReplyReceived = 0;
    static constexpr int kReplyTimedOut = 128;

    // The refusal states of a lock reply; any other state refuses too.
    static constexpr int kLockGranted = 0;
    static constexpr int kLockHeldAutomatic = 1;

    virtual bool IsOpen() const = 0;
    // Set while the client stops: lock requests then fail at once.
    virtual bool IsStopping() const = 0;

    // Type 12 with the title; the message's sequence number.
    virtual int RequestWriteLock(const CString& title) = 0;
    // Type 15.
    virtual void ReleaseWriteLock() = 0;
    // Waits for the reply of the type to the message of the sequence number, serving what other
    // threads send meanwhile and showing the text near the rectangle.
    virtual int WaitForReply(int type, int sequence, const CString& text, const RECT& rect) = 0;
    // Of the last lock reply: its refusal state, and the user it names.
    virtual int GetLockRefusal() const = 0;
    virtual CString GetLockRefusalUser() const = 0;

    // A prepared message of the type with its text (types 5, 27, 28; empty for none).
    virtual void SendText(int type, const CString& text) = 0;
    // Type 32: a collection's own tree was sorted by the property, and by the referenced objects'
    // sub-property.
    virtual void SendListSort(int kind, int propId, bool ascending, int subPropId) = 0;
    virtual void SendUserOptions() = 0;
    // False when the request could not go out: nothing acknowledges it.
    virtual bool SendSaveRequest() = 0;
    // The request's sequence number; the reply names the file the server stored.
    virtual int SendSaveCopyRequest(const CVantorFileDesc& desc) = 0;
    virtual CString GetStoredFileName() const = 0;
    // Carried out by the server on the shared file, which it sends back as type 16 to the
    // request's sequence number.
    virtual int SendDeleteAllRequest(const CSchedPartsBulk::CDeleteChoices& choices, const CSchedFilter* filter) = 0;
    virtual int SendMoveAllRequest(const CMoveAllSettings& settings) = 0;

    // The connection as the main frame drives it: signing in, the server's administration and the
    // restore of backups. Each request answers its sequence number.
    static constexpr int kMessageHello = 1;
    static constexpr int kMessageFileList = 2;
    static constexpr int kMessageOpen = 3;
    static constexpr int kMessageFileReceived = 4;
    static constexpr int kMessageSettings = 19;
    static constexpr int kMessageSettingsReply = 20;
    static constexpr int kMessagePutSettings = 21;
    static constexpr int kMessageBackupList = 41;
    static constexpr int kMessageBackups = 42;
    static constexpr int kMessageRestore = 43;
    static constexpr int kMessageServerCommand = 44;
    // The server commands.
    static constexpr int kServerUpdate = 238;
    static constexpr int kServerRestart = 240;

    // Answered by the file list.
    virtual int SendHello() = 0;
    // The settings the answer brings are kept until released.
    virtual int RequestServerSettings() = 0;
    // Null before an answer came, or after the release.
    virtual CDataMemoryXml* GetServerSettings() = 0;
    virtual void ReleaseServerSettings() = 0;
    virtual void SendServerSettings(const CDataMemoryXml& settings) = 0;
    virtual void SendServerCommand(int command) = 0;
    // Of the file by its name on the server; the answer brings the names and the server's clock.
    virtual int RequestBackupList(const CString& name) = 0;
    virtual std::vector<CString> GetBackupList() const = 0;
    virtual COleDateTime GetServerTime() const = 0;
    // Answered by the file list.
    virtual int SendRestoreRequest(const CString& name, bool hasDocument, const CVantorRestoreChoice& choice) = 0;

    virtual bool IsSocketConnected() const = 0;
    virtual bool HasReceivedFileList() const = 0;
    virtual CVantorServerLogin GetLogin() const = 0;
    virtual CString GetServerName() const = 0;
    // Markup; empty when the server has none.
    virtual CString GetAnnouncements() const = 0;
    // The connection ends, and with it the client's work; the client stays until it is released.
    virtual void CloseSocket() = 0;

    // The main frame's requests on the server's files (types 2, 3 and 4 above), each answered by the server's new list of files
    // (type 2) unless said otherwise; each returns the request's sequence number.
    static constexpr int kMessageRename = 23;
    static constexpr int kMessageDelete = 24;
    static constexpr int kMessageDownload = 30;
    static constexpr int kMessageDownloaded = 31;
    // The refusal code of a file that other users still hold open.
    static constexpr int kRefusedInUse = -1;
    // Answered by type 4; the descriptor is the one being opened from then on.
    virtual int SendOpenRequest(const CVantorFileDesc& desc) = 0;
    virtual int SendRenameRequest(const CString& newName, const CString& oldName) = 0;
    // Type 33 with the byte 0: a copy of a listed file, which GetStoredFileName then names.
    virtual int SendDuplicateRequest(const CString& newName, const CString& oldName) = 0;
    virtual int SendDeleteRequest(const CString& name) = 0;
    // Answered by type 31; the file's bytes come to the main frame as WM_APP_SHARING_REQUEST_DONE.
    virtual int SendDownloadRequest(const CString& name, const CString& localPath) = 0;
    // The server's files in the order it sent them; read under the lock.
    virtual CLockable<CArray<CVantorFileDesc>>& GetSharedFiles() = 0;
    virtual CVantorFileDesc GetOpeningFile() const = 0;
    // The password digest of the file being opened goes: the server refused the one sent.
    virtual void ClearOpeningPassword() = 0;
    // What the server answered the last rename and the last delete: 0, or a refusal code with the users
    // that hold the file.
    struct FileRefusal {
        int code = 0;
        CString users;
    };
    virtual FileRefusal GetRenameRefusal() const = 0;
    virtual FileRefusal GetDeleteRefusal() const = 0;
    // The main frame's file commands: a file made on the server, a local file uploaded into a server
    // folder, and the shared file given up.
    static constexpr int kMessageUpload = 22;
    static constexpr int kMessageCloseFile = 39;
    // Answered by type 4 as the server sends the new file; the output is held until flushed.
    virtual int SendNewFileRequest(const CString& name, const CVantorFileDesc& desc) = 0;
    virtual void FlushOutput() = 0;
    // Answered by the file list; 0 when the request could not be sent. The server's name for the file
    // is the stored name.
    virtual int SendUploadRequest(const CString& path, const CString& serverFolder) = 0;
    virtual bool HasSharedFileOpen() const = 0;
    virtual void SendCloseFileRequest() = 0;

    // The import's sources with their settings and data, which the server imports and acknowledges
    // with type 37 to the request's sequence number; a cancellation's items carry no data. 0 when
    // nothing was sent.
    static constexpr int kMessageImport = 36;
    static constexpr int kMessageImportResult = 37;
    virtual int SendImport(const std::vector<CVantorImportItem>& items, bool cancel) = 0;

protected:
    ~CVantorRemoteConnection() = default;
};

// The sharing client of the calling thread's application thread; null without one.
CVantorRemoteConnection* GetCurrentSharingClient();
