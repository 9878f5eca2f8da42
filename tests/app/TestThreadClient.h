#pragma once
// For the shell's tests: a sharing client logged in as one user, which counts its releases.

#include "app/VantorThreadClient.h"

#include <atomic>

namespace test {

class RecordingThreadClient final : public CVantorThreadClient {
public:
    int GetUserPermission() const override { return 0; }
    CString GetDepartments() const override { return CString(); }
    CVantorRemoteConnection* GetSharingClient() override { return nullptr; }
    CString GetLoginName() const override { return L"Ada"; }
    void Release() override { ++m_releases; }

    std::atomic<int> m_releases = 0;
};

}  // namespace test
