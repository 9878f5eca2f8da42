/*
 * Joins the test clients to an in-process sharing server by direct calls. A client's request runs
 * the relay's code on the calling thread, which notes the request and writes most answers straight
 * into the client, where WaitForReply finds them by type and sequence number. Steps and documents
 * are queued in the client instead and applied on its own thread when its receiver window gets a
 * posted message. Both classes guard their state with a mutex, and the relay takes a client's lock
 * while holding its own, so a client must not call the relay with its own lock held.
 */
#include "tests/document/TestSharingRelay.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "document/VantorFileDesc.h"
#include "document/VantorFrameMessages.h"
#include "foundation/files/UtilPath.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestTimetableFiles.h"

namespace test {
namespace {

// Tells a client's receiver that something was delivered.
constexpr UINT kSharingDelivered = WM_APP + 43;
// The refusal of a lock that another user holds.
constexpr int kSharingLockHeldByOther = 2;

}  // namespace

TestSharingClient::TestSharingClient(TestSharingRelay& relay, TestDocWindow& window, const CString& userName)
    : m_relay(relay)
    , m_window(&window)
    , m_userName(userName)
    , m_receiverScript([this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != kSharingDelivered)
            return std::nullopt;
        HandleDeliveries();
        return 0;
    })
{
    // A window's messages are handled by the thread that created it, so the receiver is created on
    // the test window's thread. That makes HandleDeliveries run there, where the document lives.
    // The thread learns of its client only after the receiver exists.
    m_window->Run([this] {
        m_receiver = m_receiverScript.Create(m_window->thread.m_mainWnd, WS_CHILD);
        m_window->thread.m_connected = true;
        m_window->thread.m_userName = m_userName;
        m_window->thread.m_sharingClient = this;
    });
}

TestSharingClient::TestSharingClient(TestSharingRelay& relay, HWND frame, const CVantorServerLogin& login)
    : m_relay(relay)
    , m_userName(login.userName)
    , m_receiverScript([this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != kSharingDelivered)
            return std::nullopt;
        HandleDeliveries();
        return 0;
    })
    , m_frame(frame)
    , m_login(login)
{
    // With m_window left null, the receiver belongs to the calling thread. That thread has to
    // handle messages for deliveries to arrive, and it also has to destroy the client.
    m_receiver = m_receiverScript.Create();
}

TestSharingClient::~TestSharingClient()
{
    // Windows lets only the creating thread destroy a window, hence the switch to the client's
    // thread. The thread's pointer is cleared first so that it does not outlive the client.
    OnClientThread([this] {
        if (m_window != nullptr) {
            m_window->thread.m_sharingClient = nullptr;
            m_window->thread.m_connected = false;
        }
        DestroyWindow(m_receiver);
    });
}

void TestSharingClient::OnClientThread(const std::function<void()>& work)
{
    if (m_window != nullptr)
        m_window->Run(work);
    else
        work();
}

CVantorDoc* TestSharingClient::Open()
{
    CVantorDoc* document = nullptr;
    // Needs a client made for a test window, since a frame's client has no m_window to run on. The
    // relay's file is read without the relay's lock, so no other thread may use it meanwhile. The
    // document is built from a copy, and its later edits reach the relay as messages.
    m_window->Run([this, &document] {
        CDataContainerFile sent;
        m_relay.File().CopyTo(sent);
        document = GetOrCreateDocument(TimetableDesc(m_relay.Path(), L""), &sent);
        document->InitializeContents();
    });
    return document;
}

int TestSharingClient::RequestWriteLock(const CString& title)
{
    // 0 means that nothing was sent. It cannot be mistaken for a real request, because the relay
    // raises its counter before using it and so numbers from 1.
    return m_open ? m_relay.LockRequested(*this, title) : 0;
}

void TestSharingClient::ReleaseWriteLock()
{
    if (m_open)
        m_relay.LockReleased(*this);
}

int TestSharingClient::WaitForReply(int type, int sequence, const CString& text, const RECT& rect)
{
    {
        // Noted once for each wait, even when the reply is already there. The lock ends with this
        // block because TakeReply and the deliveries dispatched below take the same non-recursive
        // mutex.
        std::lock_guard lock(m_lock);
        m_waitTexts.push_back(text);
        m_waitRects.push_back(rect);
    }
    for (;;) {
        // Looked for before any message is handled and again after each one. For a granted lock
        // the relay has already stored the reply during the request, so the first pass returns.
        // After DropNextReply the pair is missing, the queue runs empty and the wait ends as timed
        // out without any time passing.
        if (TakeReply(type, sequence))
            return kReplyReceived;
        MSG msg;
        // The null window takes messages for every window of this thread, the receiver among them,
        // so a document that is the awaited reply can be applied from inside this wait. It must
        // therefore run on the client's own thread.
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            return kReplyTimedOut;
        DispatchMessage(&msg);
    }
}

int TestSharingClient::GetLockRefusal() const
{
    std::lock_guard lock(m_lock);
    return m_lockRefusal;
}

CString TestSharingClient::GetLockRefusalUser() const
{
    std::lock_guard lock(m_lock);
    return m_lockRefusalUser;
}

void TestSharingClient::SendText(int type, const CString& text)
{
    m_relay.Received(*this, type, text);
}

void TestSharingClient::SendListSort(int kind, int propId, bool ascending, int subPropId)
{
    m_relay.SortReceived(*this, {kind, propId, ascending, subPropId});
}

void TestSharingClient::SendUserOptions()
{
    m_relay.Received(*this, kMessageUserOptions, CString());
}

bool TestSharingClient::SendSaveRequest()
{
    if (!m_socketConnected)
        return false;
    m_relay.Received(*this, kMessageSave, CString());
    return true;
}

int TestSharingClient::SendSaveCopyRequest(const CVantorFileDesc& desc)
{
    // Only the path goes to the relay; the other fields of the description are not noted.
    return m_relay.SaveCopyRequested(*this, desc.m_strPath);
}

CString TestSharingClient::GetStoredFileName() const
{
    std::lock_guard lock(m_lock);
    return m_storedFileName;
}

int TestSharingClient::SendDeleteAllRequest(const CSchedPartsBulk::CDeleteChoices& choices, const CSchedFilter* filter)
{
    return m_relay.DeleteAllRequested(*this, choices, filter);
}

int TestSharingClient::SendMoveAllRequest(const CMoveAllSettings& settings)
{
    return m_relay.MoveAllRequested(*this, settings);
}

int TestSharingClient::SendHello()
{
    return m_relay.HelloRequested(*this);
}

int TestSharingClient::SendOpenRequest(const CVantorFileDesc& desc)
{
    return m_relay.OpenRequested(*this, desc);
}

int TestSharingClient::RequestServerSettings()
{
    return m_relay.SettingsRequested(*this);
}

CDataMemoryXml* TestSharingClient::GetServerSettings()
{
    std::lock_guard lock(m_lock);
    // Null until a settings reply has been stored, and again after ReleaseServerSettings. The
    // pointer leads to the client's own copy, which the next settings reply overwrites, and the
    // lock no longer covers it once this returns.
    return m_hasSettings ? &m_settings : nullptr;
}

void TestSharingClient::ReleaseServerSettings()
{
    std::lock_guard lock(m_lock);
    m_settings.Release();
    m_hasSettings = false;
}

void TestSharingClient::SendServerSettings(const CDataMemoryXml& settings)
{
    m_relay.SettingsReturned(*this, settings);
}

void TestSharingClient::SendServerCommand(int command)
{
    m_relay.CommandReceived(*this, command);
}

int TestSharingClient::RequestBackupList(const CString& name)
{
    return m_relay.BackupListRequested(*this, name);
}

std::vector<CString> TestSharingClient::GetBackupList() const
{
    std::lock_guard lock(m_lock);
    return m_backups;
}

COleDateTime TestSharingClient::GetServerTime() const
{
    std::lock_guard lock(m_lock);
    return m_serverTime;
}

int TestSharingClient::SendRestoreRequest(const CString& name, bool hasDocument, const CVantorRestoreChoice& choice)
{
    return m_relay.RestoreRequested(*this, {name, hasDocument, choice});
}

int TestSharingClient::SendRenameRequest(const CString& newName, const CString& oldName)
{
    // Both names travel in one text, the new one first: renaming A to B is noted as B, a line
    // break, then A. The result 0 says that there is no sequence number to wait for.
    m_relay.Received(*this, kMessageRename, newName + L"\n" + oldName);
    return 0;
}

int TestSharingClient::SendDuplicateRequest(const CString& newName, const CString& oldName)
{
    // Uses the same message type as SendSaveCopyRequest, so Messages returns both kinds together.
    // A duplicate's text holds two names parted by a line break, a saved copy's just the path.
    m_relay.Received(*this, kMessageSaveCopy, newName + L"\n" + oldName);
    return 0;
}

int TestSharingClient::SendDeleteRequest(const CString& name)
{
    m_relay.Received(*this, kMessageDelete, name);
    return 0;
}

int TestSharingClient::SendDownloadRequest(const CString& name, const CString& localPath)
{
    m_relay.Received(*this, kMessageDownload, name + L"\n" + localPath);
    return 0;
}

CVantorFileDesc TestSharingClient::GetOpeningFile() const
{
    std::lock_guard lock(m_lock);
    return m_openingFile;
}

void TestSharingClient::ClearOpeningPassword()
{
    std::lock_guard lock(m_lock);
    // Clears the password alone; the path stays, and CloseFileRequested still reads it from here.
    m_openingFile.m_strPassword.Empty();
}

CString TestSharingClient::GetAnnouncements() const
{
    std::lock_guard lock(m_lock);
    return m_announcements;
}

void TestSharingClient::SetAnnouncements(const CString& markup)
{
    std::lock_guard lock(m_lock);
    m_announcements = markup;
}

void TestSharingClient::CloseSocket()
{
    // The two flags stop different calls: this one makes save, upload and import requests return
    // without sending, and m_open does the same for the lock requests and releases. SendText looks
    // at neither.
    m_socketConnected = false;
    m_open = false;
}

int TestSharingClient::SendNewFileRequest(const CString& name, const CVantorFileDesc& desc)
{
    // The number is fetched before m_lock is taken, because relay methods lock in the opposite
    // order and the two could block each other for good. The request is merely held here, so a
    // wait for this number before FlushOutput times out.
    const int sequence = m_relay.NewFileSequence();
    std::lock_guard lock(m_lock);
    m_heldNewFiles.push_back({name, desc, sequence});
    return sequence;
}

void TestSharingClient::FlushOutput()
{
    std::vector<TestNewFileRequest> held;
    {
        // The list is swapped out under the lock and sent without it, since NewFileRequested comes
        // back to SetOpeningFile and SetReply, which take it again. The swap also keeps a second
        // flush from sending the same requests twice.
        std::lock_guard lock(m_lock);
        held.swap(m_heldNewFiles);
    }
    for (const TestNewFileRequest& request : held)
        m_relay.NewFileRequested(*this, request);
}

int TestSharingClient::SendUploadRequest(const CString& path, const CString& serverFolder)
{
    // 0 both when the socket is closed and when the relay refuses uploads; in neither case is a
    // message noted.
    return m_socketConnected ? m_relay.UploadRequested(*this, path, serverFolder) : 0;
}

bool TestSharingClient::HasSharedFileOpen() const
{
    std::lock_guard lock(m_lock);
    return m_sharedFileOpen;
}

void TestSharingClient::SendCloseFileRequest()
{
    // Resets the flag but leaves the opening file in place, as the relay reads its path for the
    // message it notes.
    SetSharedFileOpen(false);
    m_relay.CloseFileRequested(*this);
}

int TestSharingClient::SendImport(const std::vector<CVantorImportItem>& items, bool cancel)
{
    return m_socketConnected ? m_relay.ImportRequested(*this, {items, cancel}) : 0;
}

void TestSharingClient::SetSharedFileOpen(bool open)
{
    std::lock_guard lock(m_lock);
    m_sharedFileOpen = open;
}

std::vector<CString> TestSharingClient::WaitTexts() const
{
    std::lock_guard lock(m_lock);
    return m_waitTexts;
}

std::vector<RECT> TestSharingClient::WaitRects() const
{
    std::lock_guard lock(m_lock);
    return m_waitRects;
}

bool TestSharingClient::HasPendingDeliveries() const
{
    // False means that everything was taken off the queue, not that it was applied;
    // ApplyDeliveries waits for that too.
    std::lock_guard lock(m_lock);
    return !m_deliveries.empty();
}

bool TestSharingClient::ApplyDeliveries()
{
    return Eventually([this] {
        // Flushed before the lock is taken, as the window's thread needs the same lock to take its
        // deliveries.
        if (m_window != nullptr)
            m_window->Flush();
        std::lock_guard lock(m_lock);
        // An empty queue is not enough: a step is taken off before it is applied, and m_handling
        // stays above 0 until its handler has finished.
        return m_deliveries.empty() && m_handling == 0;
    });
}

void TestSharingClient::Deliver(int type, const CString& text, std::unique_ptr<CDataContainerFile> file, int replyTo)
{
    {
        std::lock_guard lock(m_lock);
        // Queued before the message is posted, so the handler it wakes finds the delivery. One
        // call of the handler empties the whole queue, so a later message may find nothing left,
        // which does no harm.
        m_deliveries.push_back({type, text, std::move(file), replyTo});
    }
    PostMessage(m_receiver, kSharingDelivered, 0, 0);
}

void TestSharingClient::SetReply(int type, int sequence)
{
    std::lock_guard lock(m_lock);
    // A reply may come before its wait starts; it stays in the set until TakeReply removes it.
    // Setting the same pair twice leaves a single entry.
    m_replies.emplace(type, sequence);
}

void TestSharingClient::SetLockReply(int refusal, const CString& user)
{
    std::lock_guard lock(m_lock);
    m_lockRefusal = refusal;
    m_lockRefusalUser = user;
}

void TestSharingClient::SetStoredFileName(const CString& name)
{
    std::lock_guard lock(m_lock);
    m_storedFileName = name;
}

void TestSharingClient::SetFileListReceived(const std::vector<CVantorFileDesc>& files)
{
    {
        // This list is guarded by its own lock rather than m_lock, because GetSharedFiles hands
        // the lockable list itself to callers.
        CUtilThreadSafeLock lock(m_sharedFiles);
        m_sharedFiles.RemoveAll();
        for (const CVantorFileDesc& file : files)
            m_sharedFiles.Add(file);
    }
    // Set after the list is filled, so a thread that sees true finds the list complete.
    m_fileListReceived = true;
}

void TestSharingClient::SetOpeningFile(const CVantorFileDesc& desc)
{
    std::lock_guard lock(m_lock);
    m_openingFile = desc;
    // The file counts as open from here on. OpenRequested calls this before it decides on the
    // reply, so the flag is set even when that reply is dropped.
    m_sharedFileOpen = true;
}

void TestSharingClient::SetServerSettings(const CDataMemoryXml& settings)
{
    std::lock_guard lock(m_lock);
    m_settings = settings;
    m_hasSettings = true;
}

void TestSharingClient::SetBackups(const std::vector<CString>& names, const COleDateTime& serverTime)
{
    std::lock_guard lock(m_lock);
    m_backups = names;
    m_serverTime = serverTime;
}

void TestSharingClient::PostToFrame(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // A test window's client has no frame, and for it the notice is simply left out.
    if (m_frame != nullptr)
        PostMessage(m_frame, message, wParam, lParam);
}

bool TestSharingClient::TakeReply(int type, int sequence)
{
    std::lock_guard lock(m_lock);
    // Removing the pair makes a reply serve one wait: a second wait for the same type and number
    // times out. Replies with other numbers stay for their own waits.
    return m_replies.erase({type, sequence}) != 0;
}

void TestSharingClient::HandleDeliveries()
{
    {
        std::lock_guard lock(m_lock);
        // Counts nested calls. If applying a first step waits and serves messages, a second call
        // raises the count to 2, empties the queue and goes back to 1; the outer call then ends at
        // 0. A plain flag would be cleared by the inner call while the first step was still half
        // applied.
        ++m_handling;
    }
    for (;;) {
        Delivery delivery;
        {
            std::lock_guard lock(m_lock);
            if (m_deliveries.empty()) {
                --m_handling;
                return;
            }
            // Taken off under the lock but applied outside it, because applying can serve a wait
            // that enters this method again or asks the relay for something, and both need the
            // lock.
            delivery = std::move(m_deliveries.front());
            m_deliveries.pop_front();
        }
        // Without a document, as for every frame's client, the delivery is discarded, yet its
        // reply below still counts as received.
        if (CVantorDoc* document = m_window != nullptr ? m_window->thread.GetDocument() : nullptr) {
            if (delivery.type == kMessageStep)
                document->GetUndo().ReceiveStep(delivery.text);
            else if (delivery.type == kMessageDocument && delivery.file != nullptr)
                document->ReceiveDocument(*delivery.file);
        }
        // Set after the delivery has been applied, so whoever waits for a document goes on with
        // its contents already received.
        if (delivery.replyTo != 0)
            SetReply(delivery.type, delivery.replyTo);
    }
}

TestSharingRelay::TestSharingRelay(const CString& path) : m_path(path)
{
    FillTimetable(m_file, L"");
}

TestSharingClient& TestSharingRelay::Connect(TestDocWindow& window, const CString& userName)
{
    // Built before the relay's lock is taken: the constructor waits for the window's thread, which
    // might itself be inside a relay call that needs the lock. The returned reference stays good
    // as more clients connect, since the vector holds pointers.
    auto client = std::make_unique<TestSharingClient>(*this, window, userName);
    std::lock_guard lock(m_lock);
    return *m_clients.emplace_back(std::move(client));
}

std::vector<TestSharedMessage> TestSharingRelay::Messages(int type) const
{
    std::lock_guard lock(m_lock);
    std::vector<TestSharedMessage> messages;
    for (const TestSharedMessage& message : m_messages) {
        if (type == 0 || message.type == type)
            messages.push_back(message);
    }
    return messages;
}

std::vector<TestSharedListSort> TestSharingRelay::ListSorts() const
{
    std::lock_guard lock(m_lock);
    return m_sorts;
}

const TestSharingClient* TestSharingRelay::LockHolder() const
{
    std::lock_guard lock(m_lock);
    return m_lockHolder;
}

void TestSharingRelay::DropNextReply(int type)
{
    std::lock_guard lock(m_lock);
    // The type is that of the reply, not of the request: kMessageLockReply loses the answer to a
    // lock request. Two calls with one type lose two replies. Hello, restore and upload share
    // kMessageFileList, so whichever comes first uses up the drop.
    m_dropped.insert(type);
}

void TestSharingRelay::SetStoredCopyName(const CString& name)
{
    std::lock_guard lock(m_lock);
    m_storedCopyName = name;
}

void TestSharingRelay::SetDeleteAllHandler(DeleteAllHandler handler)
{
    std::lock_guard lock(m_lock);
    m_deleteAll = std::move(handler);
}

void TestSharingRelay::SetMoveAllHandler(MoveAllHandler handler)
{
    std::lock_guard lock(m_lock);
    m_moveAll = std::move(handler);
}

void TestSharingRelay::SendDocument(TestSharingClient& to, int replyTo)
{
    auto file = std::make_unique<CDataContainerFile>();
    // The receiver gets a file of its own. The copy is made without the lock, so no other thread
    // may be changing the shared file.
    m_file.CopyTo(*file);
    bool kept = false;
    {
        std::lock_guard lock(m_lock);
        // A drop of this type loses the document itself and not just its reply, even when replyTo
        // is 0.
        kept = KeepsReply(CVantorRemoteConnection::kMessageDocument);
    }
    if (kept)
        to.Deliver(CVantorRemoteConnection::kMessageDocument, CString(), std::move(file), replyTo);
}

int TestSharingRelay::LockRequested(TestSharingClient& from, const CString& title)
{
    std::lock_guard lock(m_lock);
    m_messages.push_back({from.UserName(), CVantorRemoteConnection::kMessageLockRequest, title});
    const int sequence = NextSequence();
    int refusal = CVantorRemoteConnection::kLockGranted;
    CString holder;
    // Another client's automatic mode is checked first, so it refuses even the client that already
    // holds the lock.
    if (m_automatic != nullptr && m_automatic != &from) {
        refusal = CVantorRemoteConnection::kLockHeldAutomatic;
        holder = m_automatic->UserName();
    } else if (m_lockHolder != nullptr && m_lockHolder != &from) {
        refusal = kSharingLockHeldByOther;
        holder = m_lockHolder->UserName();
    } else {
        // The holder may ask again, which counts up. If A asks twice the count is 2, and B is
        // refused with A's name; A's first release leaves 1 and the lock held, the second reaches
        // 0 and frees it.
        m_lockHolder = &from;
        ++m_lockCount;
    }
    // A lost reply is lost after the server has decided.
    if (KeepsReply(CVantorRemoteConnection::kMessageLockReply)) {
        // The result is stored before the reply, so a wait that finds the reply reads the matching
        // refusal. When the reply is dropped, the client keeps the refusal of its earlier request.
        from.SetLockReply(refusal, holder);
        from.SetReply(CVantorRemoteConnection::kMessageLockReply, sequence);
    }
    return sequence;
}

void TestSharingRelay::LockReleased(TestSharingClient& from)
{
    std::lock_guard lock(m_lock);
    m_messages.push_back({from.UserName(), CVantorRemoteConnection::kMessageLockRelease, CString()});
    // A release from a client that does not hold the lock is noted but leaves the count alone, as
    // the decrement is reached only for the holder.
    if (m_lockHolder == &from && --m_lockCount == 0)
        m_lockHolder = nullptr;
}

void TestSharingRelay::Received(TestSharingClient& from, int type, const CString& text)
{
    std::vector<TestSharingClient*> others;
    {
        std::lock_guard lock(m_lock);
        m_messages.push_back({from.UserName(), type, text});
        if (type == CVantorRemoteConnection::kMessageAutomaticStart)
            m_automatic = &from;
        else if (type == CVantorRemoteConnection::kMessageAutomaticEnd && m_automatic == &from)
            m_automatic = nullptr;
        if (type == CVantorRemoteConnection::kMessageStep) {
            for (const std::unique_ptr<TestSharingClient>& client : m_clients) {
                // The sender is left out because the step is already in its own document.
                if (client.get() != &from)
                    others.push_back(client.get());
            }
        }
    }
    // Delivered after the relay's lock is released. The collected pointers stay good, since
    // clients are not removed from m_clients while the relay lives.
    for (TestSharingClient* client : others)
        client->Deliver(type, text, nullptr, 0);
}

void TestSharingRelay::SortReceived(TestSharingClient& from, const TestSharedListSort& sort)
{
    std::lock_guard lock(m_lock);
    // The message carries no text; the sort's values are kept apart in m_sorts and read through
    // ListSorts.
    m_messages.push_back({from.UserName(), CVantorRemoteConnection::kMessageListSort, CString()});
    m_sorts.push_back(sort);
}

int TestSharingRelay::SaveCopyRequested(TestSharingClient& from, const CString& path)
{
    std::lock_guard lock(m_lock);
    m_messages.push_back({from.UserName(), CVantorRemoteConnection::kMessageSaveCopy, path});
    const int sequence = NextSequence();
    if (KeepsReply(CVantorRemoteConnection::kMessageSaveCopy)) {
        // The name is stored before the reply, so it is there when the wait ends. Asked for a copy
        // as X with a stored name Y set, the client is told Y.
        from.SetStoredFileName(m_storedCopyName.IsEmpty() ? path : m_storedCopyName);
        from.SetReply(CVantorRemoteConnection::kMessageSaveCopy, sequence);
    }
    return sequence;
}

int TestSharingRelay::DeleteAllRequested(TestSharingClient& from, const CSchedPartsBulk::CDeleteChoices& choices,
                                         const CSchedFilter* filter)
{
    // Unlike the other requests this one is not added to Messages. The handler runs without the
    // relay's lock, so it may call the relay, and it has to set the reply itself; with no handler
    // set, a wait for the number times out.
    return CarryOut(&TestSharingRelay::m_deleteAll, from, choices, filter);
}

int TestSharingRelay::MoveAllRequested(TestSharingClient& from, const CMoveAllSettings& settings)
{
    return CarryOut(&TestSharingRelay::m_moveAll, from, settings);
}

TestSharingClient& TestSharingRelay::ConnectFrame(HWND frame, const CVantorServerLogin& login)
{
    auto client = std::make_unique<TestSharingClient>(*this, frame, login);
    std::lock_guard lock(m_lock);
    return *m_clients.emplace_back(std::move(client));
}

void TestSharingRelay::SetSharedFiles(const std::vector<CVantorFileDesc>& files)
{
    std::lock_guard lock(m_lock);
    m_sharedFiles = files;
}

void TestSharingRelay::SetServerSettings(const CDataMemoryXml& settings)
{
    std::lock_guard lock(m_lock);
    m_serverSettings = settings;
}

void TestSharingRelay::SetBackups(const std::vector<CString>& names, const COleDateTime& serverTime)
{
    std::lock_guard lock(m_lock);
    m_backups = names;
    m_serverTime = serverTime;
}

void TestSharingRelay::DropConnection(TestSharingClient& client)
{
    // The flags go down before the notice is posted, so the frame finds the connection already
    // closed when it handles the message.
    client.CloseSocket();
    // The address is turned into a base class pointer before it becomes a number, so the frame
    // must turn it back into exactly that type.
    client.PostToFrame(WM_APP_SHARING_CONNECTION_LOST,
        reinterpret_cast<WPARAM>(static_cast<CVantorRemoteConnection*>(&client)), 0);
}

void TestSharingRelay::ClientGone(const TestSharingClient& client)
{
    std::lock_guard lock(m_lock);
    // Keeps just the address, which is compared and not followed. A client the relay made stays
    // alive in m_clients after this.
    m_gone.insert(&client);
}

bool TestSharingRelay::IsGone(const TestSharingClient& client) const
{
    std::lock_guard lock(m_lock);
    return m_gone.contains(&client);
}

std::vector<CDataMemoryXml> TestSharingRelay::ReturnedSettings() const
{
    std::lock_guard lock(m_lock);
    return m_returnedSettings;
}

std::vector<TestRestoreRequest> TestSharingRelay::Restores() const
{
    std::lock_guard lock(m_lock);
    return m_restores;
}

int TestSharingRelay::HelloRequested(TestSharingClient& from)
{
    std::vector<CVantorFileDesc> files;
    int sequence = 0;
    bool kept = false;
    {
        std::lock_guard lock(m_lock);
        sequence = Record(from, CVantorRemoteConnection::kMessageHello, CString());
        kept = KeepsReply(CVantorRemoteConnection::kMessageFileList);
        files = m_sharedFiles;
    }
    if (kept) {
        // The list comes first, then the reply, then the notice to the frame, so neither a wait
        // nor the frame can act on a list that is not there yet. A dropped reply leaves out all
        // three.
        from.SetFileListReceived(files);
        from.SetReply(CVantorRemoteConnection::kMessageFileList, sequence);
        from.PostToFrame(WM_APP_SHARING_FILE_LIST, 0, 0);
    }
    return sequence;
}

int TestSharingRelay::OpenRequested(TestSharingClient& from, const CVantorFileDesc& desc)
{
    from.SetOpeningFile(desc);
    std::lock_guard lock(m_lock);
    const int sequence = Record(from, CVantorRemoteConnection::kMessageOpen, desc.m_strPath);
    // Only the reply is set here; no file is delivered with it.
    if (KeepsReply(CVantorRemoteConnection::kMessageFileReceived))
        from.SetReply(CVantorRemoteConnection::kMessageFileReceived, sequence);
    return sequence;
}

int TestSharingRelay::SettingsRequested(TestSharingClient& from)
{
    std::lock_guard lock(m_lock);
    const int sequence = Record(from, CVantorRemoteConnection::kMessageSettings, CString());
    if (KeepsReply(CVantorRemoteConnection::kMessageSettingsReply)) {
        from.SetServerSettings(m_serverSettings);
        from.SetReply(CVantorRemoteConnection::kMessageSettingsReply, sequence);
    }
    return sequence;
}

void TestSharingRelay::SettingsReturned(TestSharingClient& from, const CDataMemoryXml& settings)
{
    std::lock_guard lock(m_lock);
    // Takes a sequence number that nobody waits for, as no reply is sent for returned settings.
    Record(from, CVantorRemoteConnection::kMessagePutSettings, CString());
    m_returnedSettings.push_back(settings);
}

void TestSharingRelay::CommandReceived(TestSharingClient& from, int command)
{
    CString text;
    // The command is noted as decimal text: 12 becomes the text 12.
    text.Format(L"%d", command);
    std::lock_guard lock(m_lock);
    Record(from, CVantorRemoteConnection::kMessageServerCommand, text);
}

int TestSharingRelay::BackupListRequested(TestSharingClient& from, const CString& name)
{
    std::lock_guard lock(m_lock);
    const int sequence = Record(from, CVantorRemoteConnection::kMessageBackupList, name);
    if (KeepsReply(CVantorRemoteConnection::kMessageBackups)) {
        from.SetBackups(m_backups, m_serverTime);
        from.SetReply(CVantorRemoteConnection::kMessageBackups, sequence);
    }
    return sequence;
}

int TestSharingRelay::ImportRequested(TestSharingClient& from, const TestImportRequest& request)
{
    std::lock_guard lock(m_lock);
    m_imports.push_back(request);
    const int sequence = Record(from, CVantorRemoteConnection::kMessageImport, CString());
    if (KeepsReply(CVantorRemoteConnection::kMessageImportResult))
        from.SetReply(CVantorRemoteConnection::kMessageImportResult, sequence);
    return sequence;
}

std::vector<TestImportRequest> TestSharingRelay::Imports() const
{
    std::lock_guard lock(m_lock);
    return m_imports;
}

int TestSharingRelay::RestoreRequested(TestSharingClient& from, const TestRestoreRequest& request)
{
    std::lock_guard lock(m_lock);
    m_restores.push_back(request);
    const int sequence = Record(from, CVantorRemoteConnection::kMessageRestore, request.name);
    // Answered with the file list's type, but the list the client holds is not refreshed and its
    // frame gets no notice.
    if (KeepsReply(CVantorRemoteConnection::kMessageFileList))
        from.SetReply(CVantorRemoteConnection::kMessageFileList, sequence);
    return sequence;
}

std::vector<TestNewFileRequest> TestSharingRelay::NewFiles() const
{
    std::lock_guard lock(m_lock);
    return m_newFiles;
}

int TestSharingRelay::NewFileSequence()
{
    std::lock_guard lock(m_lock);
    return NextSequence();
}

void TestSharingRelay::NewFileRequested(TestSharingClient& from, const TestNewFileRequest& request)
{
    CVantorFileDesc made = request.desc;
    {
        std::lock_guard lock(m_lock);
        m_newFiles.push_back(request);
        // The request is kept in NewFiles before this check, so a dropped reply still shows as a
        // request that arrived, while the client's opening file stays as it was.
        if (!KeepsReply(CVantorRemoteConnection::kMessageFileReceived))
            return;
        // The file's number is its place among the requests that arrived: 1 for the first, 2 for
        // the second, even if the first one's reply was dropped.
        made.m_nFileID = static_cast<int>(m_newFiles.size());
    }
    from.SetOpeningFile(made);
    from.SetReply(CVantorRemoteConnection::kMessageFileReceived, request.sequence);
}

int TestSharingRelay::UploadRequested(TestSharingClient& from, const CString& path, const CString& serverFolder)
{
    if (m_uploadsRefused)
        return 0;
    // Called without the lock, so it may use the relay itself. The upload is not yet noted at this
    // point, and Messages does not show it.
    if (m_uploadSeen)
        m_uploadSeen();
    int sequence = 0;
    CString stored;
    {
        std::lock_guard lock(m_lock);
        sequence = Record(from, CVantorRemoteConnection::kMessageUpload, path + L"|" + serverFolder);
        if (!KeepsReply(CVantorRemoteConnection::kMessageFileList))
            return sequence;
        stored = m_storedCopyName.IsEmpty() ? GetPathFileTitle(path) : m_storedCopyName;
    }
    from.SetStoredFileName(stored);
    from.SetReply(CVantorRemoteConnection::kMessageFileList, sequence);
    from.PostToFrame(WM_APP_SHARING_FILE_LIST, 0, 0);
    return sequence;
}

void TestSharingRelay::CloseFileRequested(TestSharingClient& from)
{
    std::lock_guard lock(m_lock);
    // GetOpeningFile takes the client's lock inside the relay's, which is the one order in which
    // the two may be held together.
    Record(from, CVantorRemoteConnection::kMessageCloseFile, from.GetOpeningFile().m_strPath);
}

int TestSharingRelay::Record(TestSharingClient& from, int type, const CString& text)
{
    m_messages.push_back({from.UserName(), type, text});
    // Messages noted by Received take no number, so a sequence number does not tell a message's
    // place in the list.
    return NextSequence();
}

bool TestSharingRelay::KeepsReply(int type)
{
    const auto dropped = m_dropped.find(type);
    if (dropped == m_dropped.end())
        return true;
    // Erasing by iterator removes a single entry; erasing by value would remove all drops of this
    // type at once.
    m_dropped.erase(dropped);
    return false;
}

}  // namespace test
