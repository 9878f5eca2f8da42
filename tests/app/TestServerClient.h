#pragma once
// For the shell's tests: a thread connected to a sharing server as a user of the given permission,
// through a client that answers every wait at once and carries nothing anywhere.

#include "app/VantorThreadClient.h"
#include "document/VantorRemoteConnection.h"

namespace test {

class ConnectedThreadClient final : public CVantorThreadClient, public CVantorRemoteConnection {
public:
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
    int WaitForReply(int, int, const CString&, const RECT&) override { return kReplyReceived; }
    int GetLockRefusal() const override { return kLockGranted; }
    CString GetLockRefusalUser() const override { return CString(); }
    void SendText(int, const CString&) override {}
    void SendListSort(int, int, bool, int) override {}
    void SendUserOptions() override {}
    void SendSaveRequest() override {}
    int SendSaveCopyRequest(const CVantorFileDesc&) override { return 0; }
    CString GetStoredFileName() const override { return CString(); }
    int SendDeleteAllRequest(const CSchedPartsBulk::CDeleteChoices&, const CSchedFilter*) override { return 0; }
    int SendMoveAllRequest(const CMoveAllSettings&) override { return 0; }

private:
    int m_permission;
};

}  // namespace test
