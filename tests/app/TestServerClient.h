#pragma once
// For the shell's tests: a thread connected to a sharing server as a user of the given permission,
// through a client that keeps the main frame's file requests and answers them as the test scripts:
// each wait runs the test's answer first (as a real wait serves what the server sends meanwhile) and
// then ends as received, or as abandoned when the test says so.

#include "app/VantorThreadClient.h"
#include "document/VantorRemoteConnection.h"

#include <deque>
#include <functional>
#include <vector>

namespace test {

class ConnectedThreadClient final : public CVantorThreadClient, public CVantorRemoteConnection {
public:
    struct Request {
        int type = 0;
        CString first;   // the name, or the new name
        CString second;  // the old name, or the local path
        CString password;
    };
    struct Wait {
        int type = 0;
        CString text;
        RECT at{};
    };

    explicit ConnectedThreadClient(int permission) : m_permission(permission) {}

    int GetUserPermission() const override { return m_permission; }
    CString GetDepartments() const override { return CString(); }
    CVantorRemoteConnection* GetSharingClient() override { return this; }
    CString GetLoginName() const override { return L"Ada"; }
    void Release() override {}

    bool IsOpen() const override { return true; }
    bool IsStopping() const override { return false; }
    int RequestWriteLock(const CString&) override { return 0; }
    void ReleaseWriteLock() override {}
    int WaitForReply(int type, int, const CString& text, const RECT& rect) override
    {
        waits.push_back({type, text, rect});
        if (!answers.empty()) {
            const std::function<void(const Request&)> next = std::move(answers.front());
            answers.pop_front();
            next(requests.back());
        }
        return abandonWaits ? kReplyTimedOut : kReplyReceived;
    }
    int GetLockRefusal() const override { return kLockGranted; }
    CString GetLockRefusalUser() const override { return CString(); }
    void SendText(int, const CString&) override {}
    void SendListSort(int, int, bool, int) override {}
    void SendUserOptions() override {}
    bool SendSaveRequest() override { return true; }
    int SendSaveCopyRequest(const CVantorFileDesc&) override { return 0; }
    CString GetStoredFileName() const override { return storedName; }
    int SendDeleteAllRequest(const CSchedPartsBulk::CDeleteChoices&, const CSchedFilter*) override { return 0; }
    int SendMoveAllRequest(const CMoveAllSettings&) override { return 0; }

    int SendOpenRequest(const CVantorFileDesc& desc) override
    {
        opening = desc;
        return Keep({kMessageOpen, desc.m_strPath, CString(), desc.m_strPassword});
    }
    int SendRenameRequest(const CString& newName, const CString& oldName) override
    {
        return Keep({kMessageRename, newName, oldName, CString()});
    }
    int SendDuplicateRequest(const CString& newName, const CString& oldName) override
    {
        return Keep({kMessageSaveCopy, newName, oldName, CString()});
    }
    int SendDeleteRequest(const CString& name) override { return Keep({kMessageDelete, name, CString(), CString()}); }
    int SendDownloadRequest(const CString& name, const CString& localPath) override
    {
        return Keep({kMessageDownload, name, localPath, CString()});
    }
    CLockable<CArray<CVantorFileDesc>>& GetSharedFiles() override { return files; }
    CVantorFileDesc GetOpeningFile() const override { return opening; }
    void ClearOpeningPassword() override { opening.m_strPassword.Empty(); }
    FileRefusal GetRenameRefusal() const override { return renameRefusal; }
    FileRefusal GetDeleteRefusal() const override { return deleteRefusal; }
    // The connection's own requests, which these tests do not script.
    int SendHello() override { return 0; }
    int RequestServerSettings() override { return 0; }
    CDataMemoryXml* GetServerSettings() override { return nullptr; }
    void ReleaseServerSettings() override {}
    void SendServerSettings(const CDataMemoryXml&) override {}
    void SendServerCommand(int) override {}
    int RequestBackupList(const CString&) override { return 0; }
    std::vector<CString> GetBackupList() const override { return {}; }
    COleDateTime GetServerTime() const override { return COleDateTime(); }
    int SendRestoreRequest(const CString&, bool, const CVantorRestoreChoice&) override { return 0; }
    bool IsSocketConnected() const override { return true; }
    bool HasReceivedFileList() const override { return true; }
    CVantorServerLogin GetLogin() const override { return {}; }
    CString GetServerName() const override { return CString(); }
    CString GetAnnouncements() const override { return CString(); }
    void CloseSocket() override {}
    int SendNewFileRequest(const CString&, const CVantorFileDesc&) override { return 0; }
    void FlushOutput() override {}
    int SendUploadRequest(const CString&, const CString&) override { return 0; }
    bool HasSharedFileOpen() const override { return false; }
    void SendCloseFileRequest() override {}
    int SendImport(const std::vector<CVantorImportItem>&, bool) override { return 0; }

    CLockable<CArray<CVantorFileDesc>> files;
    CVantorFileDesc opening;
    std::vector<Request> requests;
    std::vector<Wait> waits;
    // Each runs once, inside a wait in turn, with the request waited for.
    std::deque<std::function<void(const Request&)>> answers;
    bool abandonWaits = false;
    CString storedName;
    FileRefusal renameRefusal;
    FileRefusal deleteRefusal;

private:
    int Keep(const Request& request)
    {
        requests.push_back(request);
        return static_cast<int>(requests.size());
    }

    int m_permission;
};

}  // namespace test
