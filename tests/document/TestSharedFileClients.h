#pragma once
// For the document tests: the shared-file clients, made through the factory while a TestSharedFileClients
// lives, and what the documents ask of them, counted as any kind of client can be. A stand-in client
// keeps the shared file's lock in a file beside it in the share folder, the file's path followed by
// ".lock": its first line names the user who holds the lock, the second (when there is one) says since
// when, as year, month, day, hour and minute.

#include "document/VantorDoc.h"
#include "document/VantorSharingClient.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/win/NativePath.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// What the documents ask of their shared-file clients, which the inner factory makes, while this lives.
class CountedSharingClients {
public:
    explicit CountedSharingClients(CVantorSharingClientFactory inner) : m_inner(inner)
    {
        Current() = this;
        SetSharingClientFactory(&Make);
    }
    ~CountedSharingClients()
    {
        SetSharingClientFactory(nullptr);
        Current() = nullptr;
    }
    CountedSharingClients(const CountedSharingClients&) = delete;
    CountedSharingClients& operator=(const CountedSharingClients&) = delete;

    // How many clients were made, live now, started watching, were asked to keep quiet; the rectangles
    // they were given.
    std::atomic<int> m_made = 0;
    std::atomic<int> m_live = 0;
    std::atomic<int> m_watching = 0;
    std::atomic<int> m_quieted = 0;
    std::vector<RECT> m_lockButtons;
    std::vector<RECT> m_shareAnchors;

private:
    class Client final : public CVantorSharingClient {
    public:
        Client(CountedSharingClients& counts, CVantorSharingClient& inner) : m_counts(counts), m_inner(inner)
        {
            ++m_counts.m_made;
            ++m_counts.m_live;
        }

        void Release() override
        {
            --m_counts.m_live;
            m_inner.Release();
            delete this;
        }
        bool HoldsLock() const override { return m_inner.HoldsLock(); }
        CString GetLockHolder() const override { return m_inner.GetLockHolder(); }
        COleDateTime GetLockTime() const override { return m_inner.GetLockTime(); }
        bool TakeLock(const RECT& button) override
        {
            m_counts.m_lockButtons.push_back(button);
            return m_inner.TakeLock(button);
        }
        void ReleaseLock(bool force) override { m_inner.ReleaseLock(force); }
        bool Share(const RECT& anchor) override
        {
            m_counts.m_shareAnchors.push_back(anchor);
            return m_inner.Share(anchor);
        }
        bool StartWatching() override
        {
            ++m_counts.m_watching;
            return m_inner.StartWatching();
        }
        void QuietLockFailureNotice() override
        {
            ++m_counts.m_quieted;
            m_inner.QuietLockFailureNotice();
        }
        CString GetFailureText() const override { return m_inner.GetFailureText(); }

    private:
        ~Client() = default;

        CountedSharingClients& m_counts;
        CVantorSharingClient& m_inner;
    };

    static CountedSharingClients*& Current()
    {
        static CountedSharingClients* current = nullptr;
        return current;
    }
    static CVantorSharingClient* Make(CVantorDoc& document)
    {
        CVantorSharingClient* inner = Current()->m_inner(document);
        return inner != nullptr ? new Client(*Current(), *inner) : nullptr;
    }

    const CVantorSharingClientFactory m_inner;
};

// The stand-in clients, counted.
class TestSharedFileClients : public CountedSharingClients {
public:
    // The clients take their locks as the user.
    explicit TestSharedFileClients(const CString& user) : CountedSharingClients(&Make), m_user(user) { Current() = this; }
    ~TestSharedFileClients() { Current() = nullptr; }

    // The lock file of the timetable file at the program path.
    static std::filesystem::path LockFile(const CString& path)
    {
        return std::filesystem::path(NativePathFromWindows(path + L".lock").value_or(std::string()));
    }
    // The lock of the file, as another user's client leaves it.
    static void WriteLock(const CString& path, const CString& holder, const std::optional<COleDateTime>& since)
    {
        std::wofstream out(LockFile(path));
        out << static_cast<LPCTSTR>(holder) << L'\n';
        if (since)
            out << since->GetYear() << L' ' << since->GetMonth() << L' ' << since->GetDay() << L' ' << since->GetHour()
                << L' ' << since->GetMinute() << L'\n';
    }
    // The first line of the lock file; empty without one.
    static CString ReadLockHolder(const CString& path)
    {
        std::wifstream in(LockFile(path));
        std::wstring holder;
        std::getline(in, holder);
        return holder.c_str();
    }

    const CString m_user;
    bool m_shareAnswer = true;

private:
    class Client final : public CVantorSharingClient {
    public:
        Client(TestSharedFileClients& clients, CVantorDoc& document) : m_clients(clients), m_document(document) {}

        void Release() override { delete this; }
        bool HoldsLock() const override { return m_holdsLock; }
        CString GetLockHolder() const override { return ReadLockHolder(Path()); }
        COleDateTime GetLockTime() const override
        {
            std::wifstream in(LockFile(Path()));
            std::wstring holder;
            int year = 0, month = 0, day = 0, hour = 0, minute = 0;
            COleDateTime since(year, month, day, hour, minute, 0);  // invalid: no time known
            if (std::getline(in, holder) && in >> year >> month >> day >> hour >> minute)
                since.SetDateTime(year, month, day, hour, minute, 0);
            return since;
        }
        bool TakeLock(const RECT&) override
        {
            if (m_holdsLock)
                return true;
            if (std::filesystem::exists(LockFile(Path())))
                return false;
            WriteLock(Path(), m_clients.m_user, COleDateTime::GetCurrentTime());
            m_holdsLock = true;
            return true;
        }
        void ReleaseLock(bool force) override
        {
            if (!m_holdsLock && !force)
                return;
            std::filesystem::remove(LockFile(Path()));
            m_holdsLock = false;
        }
        bool Share(const RECT&) override { return m_clients.m_shareAnswer; }
        bool StartWatching() override { return true; }
        void QuietLockFailureNotice() override {}

    private:
        ~Client() = default;
        CString Path() const { return m_document.GetFileDesc().m_strPath; }

        TestSharedFileClients& m_clients;
        CVantorDoc& m_document;
        bool m_holdsLock = false;
    };

    static TestSharedFileClients*& Current()
    {
        static TestSharedFileClients* current = nullptr;
        return current;
    }
    static CVantorSharingClient* Make(CVantorDoc& document) { return new Client(*Current(), document); }
};

}  // namespace test
