#pragma once
// For the shared-file tests: a share service that keeps its shares in a folder of the test's, one
// folder a code: "file" holds the newest revision's bytes, "name" the shared file's name, "revision"
// its number and "lock" the user who holds the lock. Installed while it lives.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/win/NativePath.h"
#include "sharing/share/VantorShareService.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace test {

class TestShareService final : public CVantorShareService {
public:
    explicit TestShareService(std::filesystem::path root) : m_root(std::move(root))
    {
        std::filesystem::create_directories(m_root);
        Install(this);
    }
    ~TestShareService() override { Install(nullptr); }
    TestShareService(const TestShareService&) = delete;
    TestShareService& operator=(const TestShareService&) = delete;

    static std::filesystem::path Native(const CString& path)
    {
        return std::filesystem::path(NativePathFromWindows(path).value_or(std::string()));
    }
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path Share(const CString& code) const { return m_root / std::string(CStringA(code)); }
    // A share of another computer's file at the revision.
    void AddShare(const CString& code, const std::string& name, int revision, const std::string& bytes)
    {
        Write(Share(code) / "file", bytes);
        Write(Share(code) / "name", name);
        Write(Share(code) / "revision", std::to_string(revision));
    }
    // The lock file's first line names the holder, the second (when there is one) says since when, as
    // year, month, day, hour and minute.
    void SetLockHolder(const CString& code, const std::string& user, const std::optional<COleDateTime>& since = {})
    {
        std::string text = user;
        if (since) {
            text += '\n' + std::to_string(since->GetYear()) + ' ' + std::to_string(since->GetMonth()) + ' ' +
                    std::to_string(since->GetDay()) + ' ' + std::to_string(since->GetHour()) + ' ' +
                    std::to_string(since->GetMinute());
        }
        Write(Share(code) / "lock", text);
    }
    std::string LockHolder(const CString& code) const
    {
        const std::string text = Read(Share(code) / "lock");
        return text.substr(0, text.find('\n'));
    }
    void RemoveLock(const CString& code) const { std::filesystem::remove(Share(code) / "lock"); }

    bool QueryNewestRevision(const CString& code, int& revision, CStringA& failure) override
    {
        ++m_queries;
        if (!std::filesystem::exists(Share(code) / "revision")) {
            failure = "no such share";
            return false;
        }
        revision = std::stoi(Read(Share(code) / "revision"));
        return true;
    }
    bool FetchRevision(const CString& code, int /*revision*/, const CString& path, CStringA& /*failure*/) override
    {
        ++m_revisionFetches;
        Write(Native(path), Read(Share(code) / "file"));
        return true;
    }
    bool CreateShare(CString& code, CStringA& failure) override
    {
        if (!m_createFailure.IsEmpty()) {
            failure = m_createFailure;
            return false;
        }
        code.Format(L"AB3-DEF-GH%d-JKL-MNO", ++m_created);
        return true;
    }
    bool UploadFile(const CString& code, int revision, const CString& path, CStringA& /*failure*/) override
    {
        ++m_uploads;
        std::filesystem::path local = Native(path);
        Write(Share(code) / "file", Read(local));
        Write(Share(code) / "name", local.filename().string());
        Write(Share(code) / "revision", std::to_string(revision));
        return true;
    }
    int FetchByCode(const CString& code, const CString& folder, CString& fetchedFile, CStringA& failure) override
    {
        ++m_codeFetches;
        if (!std::filesystem::exists(Share(code) / "file")) {
            failure = "no such share";
            return kFailed;
        }
        const std::string name = m_fetchedName.empty() ? Read(Share(code) / "name") : m_fetchedName;
        fetchedFile = folder + CString(name.c_str());
        Write(Native(fetchedFile), Read(Share(code) / "file"));
        return kDone;
    }
    int Lock(const CString& code, const CString& user, CLockHolder& holder, CStringA& failure) override
    {
        ++m_locks;
        if (!m_lockFailure.IsEmpty() || m_lockFailsQuietly) {
            failure = m_lockFailure;
            return kFailed;
        }
        const std::string current = LockHolder(code);
        if (!current.empty() && current != std::string(CStringA(user))) {
            holder.user = current.c_str();
            std::istringstream since(Read(Share(code) / "lock").substr(current.size()));
            int year = 0, month = 0, day = 0, hour = 0, minute = 0;
            if (since >> year >> month >> day >> hour >> minute)
                holder.since.SetDateTime(year, month, day, hour, minute, 0);
            return kHeldByOther;
        }
        SetLockHolder(code, std::string(CStringA(user)));
        return kDone;
    }
    int ReleaseLock(const CString& code, const CString& /*user*/, CStringA& /*failure*/) override
    {
        // The client asks to release another user's lock only when forced to.
        ++m_releases;
        if (LockHolder(code).empty())
            return kFailed;
        RemoveLock(code);
        return kDone;
    }

    const std::filesystem::path m_root;
    // Failures asked for: a creation's and a lock's text (a lock also fails without a text when asked).
    CStringA m_createFailure;
    CStringA m_lockFailure;
    bool m_lockFailsQuietly = false;
    // A fetch by code names this file instead of the share's.
    std::string m_fetchedName;
    std::atomic<int> m_created = 0;
    std::atomic<int> m_queries = 0;
    std::atomic<int> m_revisionFetches = 0;
    std::atomic<int> m_uploads = 0;
    std::atomic<int> m_codeFetches = 0;
    std::atomic<int> m_locks = 0;
    std::atomic<int> m_releases = 0;
};

}  // namespace test
