#pragma once
// For the document tests: the sharing server of one file, in the process. Every test window that
// connects gets a client of its own as its thread's sharing client; the relay grants the write lock
// to one client at a time, passes each step to the other clients, keeps what the clients sent, and
// answers at once. What it sends a client waits in that client until the client's thread handles
// its messages (a test window's Flush, or a wait that serves them), as a real connection's would.
//
// Declare the relay after the windows it connects: a client leaves its window's thread as it goes.

#include "document/VantorRemoteConnection.h"
#include "foundation/container/DataContainerFile.h"
#include "platform/mfc/String.h"
#include "tests/support/ui/UiTestSupport.h"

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

class TestSharingClient final : public CVantorRemoteConnection {
public:
    TestSharingClient(TestSharingRelay& relay, TestDocWindow& window, const CString& userName);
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
    void SendSaveRequest() override;
    int SendSaveCopyRequest(const CVantorFileDesc& desc) override;
    CString GetStoredFileName() const override;
    int SendDeleteAllRequest(const CSchedPartsBulk::CDeleteChoices& choices, const CSchedFilter* filter) override;
    int SendMoveAllRequest(const CMoveAllSettings& settings) override;
    // The main frame's file requests are kept as messages; the relay hosts no list of files.
    int SendOpenRequest(const CVantorFileDesc& desc) override;
    int SendRenameRequest(const CString& newName, const CString& oldName) override;
    int SendDuplicateRequest(const CString& newName, const CString& oldName) override;
    int SendDeleteRequest(const CString& name) override;
    int SendDownloadRequest(const CString& name, const CString& localPath) override;
    CLockable<CArray<CVantorFileDesc>>& GetSharedFiles() override { return m_sharedFiles; }
    CVantorFileDesc GetOpeningFile() const override;
    void ClearOpeningPassword() override;
    FileRefusal GetRenameRefusal() const override { return {}; }
    FileRefusal GetDeleteRefusal() const override { return {}; }

    const CString& UserName() const { return m_userName; }
    TestDocWindow& Window() { return m_window; }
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

    std::atomic<bool> m_open = true;
    std::atomic<bool> m_stopping = false;

private:
    struct Delivery {
        int type = 0;
        CString text;
        std::unique_ptr<CDataContainerFile> file;
        int replyTo = 0;
    };

    bool TakeReply(int type, int sequence);
    void HandleDeliveries();

    TestSharingRelay& m_relay;
    TestDocWindow& m_window;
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
    CLockable<CArray<CVantorFileDesc>> m_sharedFiles;
    CVantorFileDesc m_opening;
    ScriptedWindow m_receiverScript;
    HWND m_receiver = nullptr;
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

    // The clients' side.
    int LockRequested(TestSharingClient& from, const CString& title);
    void LockReleased(TestSharingClient& from);
    void Received(TestSharingClient& from, int type, const CString& text);
    void SortReceived(TestSharingClient& from, const TestSharedListSort& sort);
    int SaveCopyRequested(TestSharingClient& from, const CString& path);
    int DeleteAllRequested(TestSharingClient& from, const CSchedPartsBulk::CDeleteChoices& choices,
                           const CSchedFilter* filter);
    int MoveAllRequested(TestSharingClient& from, const CMoveAllSettings& settings);

private:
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
};

}  // namespace test
