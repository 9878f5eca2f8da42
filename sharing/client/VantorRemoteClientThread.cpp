/*
 * Runs the client's side of one sharing session: one worker connects and logs in, another sends
 * the pings, and incoming messages are dispatched by type to a handler. Request methods that
 * return a number give the sent message's sequence, or 0 when nothing was sent, and WaitForReply
 * takes that number. Handlers keep results in members under the data lock, where the getters read
 * them, or pass them to the frame as window messages. Connect comes first and works once per
 * object. Disconnect and both forms of Release end the session, after which further messages are
 * dropped.
 */
#include "sharing/client/VantorRemoteClientThread.h"

#include "app/ProgramVersion.h"
#include "document/SchedUndo.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "model/Objs.h"
#include "options/Opts.h"
#include "model/institution/ObjSchool.h"
#include "document/VantorFrameMessages.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObjs.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/SchedFilter.h"
#include "model/dates/DateTexts.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilFileLoad.h"
#include "foundation/files/UtilPath.h"
#include "foundation/text/UtilVersion.h"
#include "foundation/threads/UtilWaitable.h"
#include "platform/mfc/files/Archive.h"
#include "platform/mfc/files/ArchiveException.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/win/KernelObject.h"
#include "platform/win/NativeText.h"
#include "platform/win/sync/Event.h"
#include "platform/win/sync/Wait.h"
#include "sharing/client/SharingAnnouncements.h"
#include "sharing/client/SharingLoginDigest.h"
#include "sharing/client/SharingReceiver.h"
#include "schedule/bulk/MoveAllSettings.h"
#include "sharing/transport/RemotePayloads.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// The server versions from which a message carries a field more.
ULONGLONG VersionWithManualDownload()
{
    // Parsed on the first call only; the language makes that first call of a local static safe
    // even when several threads reach it at once.
    static const ULONGLONG version = ParseVersionNumber(L"20.2.1");
    return version;
}

// From this version on a ping's value is read and echoed, and a ping's reply is read as a number.
// For an older server neither field is touched.
ULONGLONG VersionWithPingValues()
{
    static const ULONGLONG version = ParseVersionNumber(L"20.9.0");
    return version;
}

// The limits are tested separately: a server at 20.9.0 has its manual download text read in
// OnLoginResult, being past 20.2.1, but no server text, being below 22.40.0.
ULONGLONG VersionWithServerText()
{
    static const ULONGLONG version = ParseVersionNumber(L"22.40.0");
    return version;
}

// "Imported 5 items." and its note on the restore, shown by the frame's status text of kind 1 for 7 s.
constexpr UINT kImportedPhrase = 5225;
constexpr UINT kImportNotePhrase = 6623;
constexpr WORD kImportStatusKind = 1;
// MAKELPARAM packs the time into the high word beside the kind in the low one, so it has to stay
// within 65535 ms.
constexpr WORD kImportStatusTime = 7000;

// A file's memory, uploaded or downloaded, grows by this much.
constexpr UINT kFileGrowBytes = 1024;

// How long the stop of the pings is waited for as the session disconnects.
constexpr int kPingStopWait = CUtilThreadSafeBase::kWait1Second;

// Type 3's flag: a new file made under the name, or the existing one opened.
constexpr DWORD kOpenExisting = 0;
constexpr DWORD kCreateFile = 1;
// Type 33's byte: a copy of a listed file, or the open file saved under another name.
constexpr BYTE kCopyListed = 0;
// Only this kind is followed by a password, see SendSaveCopyRequest; SendDuplicateRequest ends its
// message with the byte.
constexpr BYTE kCopyOpenFile = 1;

// The range texts of Delete All and Move All: a date as the property's text, empty when unset.
CString DateText(const COleDateTime& date)
{
    // The status decides, not the value: an OLE date of zero is a real day in 1899, so it could
    // not stand for an unset date.
    return date.GetStatus() == COleDateTime::valid ? FormatDateDMY(date) : CString();
}

CString WeekdaysText(const CDataEnums& weekdays)
{
    return weekdays.Format(nullptr, false, true);
}

// A single object goes through a list so that its text has the same form as the lists sent beside
// it. A null object gives the text of an empty list.
CString ObjectText(const CDataObj& object)
{
    CDataObjs objects;
    if (!object.IsNull())
        objects.Add(object);
    return objects.GetText();
}

}  // namespace

// The event resets itself and starts unsignalled, so the one signal from ConnectWorker ends
// exactly one wait, the one in Connect.
CVantorRemoteClientThread::CVantorRemoteClientThread(HWND frame)
    : m_frame(frame)
    , m_connecting(CreateEvent(nullptr, FALSE, FALSE, nullptr))
    , m_pingWait([](CVantorRemoteClientThread& session, DWORD milliseconds) {
        // WAIT_TIMEOUT from this wait means the interval passed without a stop request, and
        // PingLoop then sends its next ping. Any other result ends the loop.
        return session.WaitStopEvent(milliseconds);
    })
{
}

CVantorRemoteClientThread::~CVantorRemoteClientThread()
{
    // The last worker deletes a released session, which then has none left; one deleted otherwise
    // waits for its workers, so that the connection goes only after them and before the members its
    // handlers use.
    EndSession(kWaitInfinite);
    // Closed only after EndSession has waited for the workers, because ConnectWorker still signals
    // this event as its last act.
    CloseHandle(m_connecting);
}

// True only when the server answered the login, granted a permission other than 0, and offered no
// upgrade that an interactive caller has to deal with first. Pings start for such a session alone.
// After false, m_cancelled, m_timedOut, m_answered and m_upgradeOffered tell the reasons apart.
bool CVantorRemoteClientThread::Connect(const CVantorServerLogin& login, const CString& newPassword,
                                        const CString& waitText, LPCRECT placement, bool interactiveUpgrade)
{
    // The exchange tests and sets in one step, so of two calls at the same time only one gets
    // through. The flag is not reset here: another attempt needs a new session object.
    if (m_connectStarted.exchange(true))
        return false;
    m_login = login;
    m_newPassword = newPassword;
    // The login, the receiver and the start time are all set before the worker is launched, since
    // the worker and the handlers of its messages read them without further checks of order.
    m_receiver = std::make_unique<CSharingReceiver>();
    m_connectStart = std::chrono::steady_clock::now();
    LaunchWorkerThread(StartThread(nullptr, &ConnectWorker, this));

    CWaitableHandle waitable(&m_connecting);
    // A signalled event only says that the worker is done waiting for the login answer. Whether
    // there was one is told by m_answered, which the worker sets before it signals.
    const int result = waitable.WaitWithBusyWindow(waitText, placement, nullptr, nullptr, kConnectTime, true);
    if (result == CWaitable::kAborted)
        m_cancelled = true;
    else if (result == CWaitable::kTimedOut)
        m_timedOut = true;
    if (m_answered && !m_upgradeText.IsEmpty())
        m_upgradeOffered = true;
    // An upgrade blocks only the interactive caller. With a permission of 1 and an upgrade text,
    // the result is false when interactiveUpgrade is true, and true, with the pings started, when
    // it is false.
    const bool usable = m_answered && m_permission != 0 && !(m_upgradeOffered && interactiveUpgrade);
    if (usable)
        LaunchWorkerThread(StartThread(nullptr, &PingLoop, this));
    return usable;
}

// Gets the time left of kConnectTime rather than the whole of it, as the window's wait began when
// Connect started. If 200 ms went by before this thread ran, the connect gets 200 ms less.
int CVantorRemoteClientThread::ConnectWorker(CVantorRemoteClientThread* session)
{
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - session->m_connectStart);
    // The lower limit of 0 matters because of the cast: a negative rest would turn into a huge
    // DWORD and make the connect wait for weeks.
    const DWORD left = static_cast<DWORD>(std::max<long long>(kConnectTime - waited.count(), 0));
    // A failed connect signals nothing: the window's wait runs out, and its caller tries again.
    CString port;
    port.Format(L"%d", session->m_login.port);
    if (!session->StartConnection(session->m_login.host, port, left))
        return 0;
    // The stop may have been requested while the connect was under way. The socket is closed again
    // before a login goes out, and the event stays unsignalled.
    if (session->IsStopRequested()) {
        session->CloseSocket();
        return 0;
    }
    session->SendLogin();
    // Without an answer in time the socket is closed, yet the event is signalled all the same, so
    // that Connect stops waiting at once and finds m_answered still false.
    if (session->WaitEvent(kMessageLoginResult, kLoginAnswerTime) == WAIT_OBJECT_0)
        session->m_answered = true;
    else
        session->CloseSocket();
    SetEvent(session->m_connecting);
    return 0;
}

// Carries the user name but no password. That follows in OnLoginChallenge, as a digest made with
// the salt the server sends.
void CVantorRemoteClientThread::SendLogin()
{
    CRemoteDataChunks message(kMessageLogin, *this);
    message.GetArchive() << m_login.userName << kLoginKind << GetProgramVersion(false) << CString() << CString()
                         << CString();
    Send(message);
}

// The first ping goes out after one full interval. The number rises even when SendPing finds the
// socket closed and sends nothing, so numbers can be skipped but are not used twice.
int CVantorRemoteClientThread::PingLoop(CVantorRemoteClientThread* session)
{
    for (LONG number = 1; session->m_pingWait(*session, kPingInterval) == WAIT_TIMEOUT; ++number)
        session->SendPing(number);
    return 0;
}

void CVantorRemoteClientThread::SendPing(LONG number)
{
    if (!IsSocketOpen())
        return;
    // Recorded before the send, since the reply may be handled on another thread before Send
    // returns.
    m_lastPingSent = number;
    CRemoteDataChunks message(kMessagePing, *this);
    message.GetArchive() << number;
    Send(message);
}

// The workers get at most kPingStopWait to finish. The receiver goes last, and there is none when
// Connect was never called.
void CVantorRemoteClientThread::Disconnect()
{
    EndSession(kPingStopWait);
    if (m_receiver)
        m_receiver->Close();
}

// Setting m_closed comes first: ending the connection can lead to ConnectionEnded, which posts the
// loss to the frame only if it finds the flag still false.
void CVantorRemoteClientThread::EndSession(int waitMode)
{
    // A requested end is no news to the window.
    m_closed = true;
    EndReplies();
    // A result of 0 means that no worker is left, and the connection can be taken down whole.
    // Otherwise only the socket is closed, because a running worker may still be using the rest.
    if (StopThreads(waitMode) == 0)
        StopConnection();
    else
        CloseSocket();
}

int CVantorRemoteClientThread::Release(bool deferDelete, int waitMode)
{
    Disconnect();
    return CUtilThreadSafeBase::Release(deferDelete, waitMode);
}

// The release itself waits for no worker and leaves the deletion for later, but the Disconnect
// within it can still take up to kPingStopWait.
void CVantorRemoteClientThread::Release()
{
    Release(true, kWaitNone);
}

// Dispatches in two groups. The first hands work to the receiver or drops the message, without the
// data lock; the second runs under it, so those handlers write the result members without locking
// themselves.
void CVantorRemoteClientThread::OnMessageReceived(CRemoteDataChunks& message)
{
    if (m_closed || !IsSocketOpen())
        return;
    // These handlers wait until the receiver has done their work. With the data lock held
    // meanwhile, work that calls a getter such as GetStoreResult from its own thread would wait
    // for this thread, and this thread for it.
    switch (message.GetHeader().type) {
    case kMessageIgnored: return;
    case CVantorRemoteConnection::kMessageStep: OnChangeStep(message); return;
    case CVantorRemoteConnection::kMessageDocument: OnFileReplaced(message); return;
    case CVantorRemoteConnection::kMessageListSort: OnSortOrder(message.GetArchive()); return;
    case CVantorRemoteConnection::kMessageOptions:
    case CVantorRemoteConnection::kMessageUserOptions: OnOptions(message.GetArchive(), message.GetHeader().type); return;
    default: break;
    }
    CUtilThreadSafeLock lock(GetDataLock());
    CArchive& archive = message.GetArchive();
    switch (message.GetHeader().type) {
    case kMessageChallenge:
        OnLoginChallenge(archive);
        break;
    case kMessageLoginResult:
        OnLoginResult(archive);
        break;
    case CVantorRemoteConnection::kMessageFileList:
        OnFileList(message);
        break;
    case kMessageNotice:
        OnNotice(archive);
        break;
    case kMessageAnnouncements:
        OnAnnouncements(archive);
        break;
    case kMessageFileCreated:
        OnFileCreated(archive);
        break;
    case kMessageDeleteResult:
        OnDeleteResult(archive);
        break;
    case kMessageStoreResult:
        OnStoreResult(archive);
        break;
    case CVantorRemoteConnection::kMessageBackups:
        OnBackupList(message);
        break;
    case CVantorRemoteConnection::kMessageDownloaded:
        OnDownloadResult(message);
        break;
    case CVantorRemoteConnection::kMessageLockReply:
        OnWriteLockResult(archive);
        break;
    case kMessageImportResult:
        OnImportResult(archive);
        break;
    case CVantorRemoteConnection::kMessageFileReceived:
        OnFileData(message);
        break;
    case CVantorRemoteConnection::kMessageSettingsReply:
        OnServerSettings(archive);
        break;
    case kMessagePing:
        OnServerPing(message);
        break;
    case kMessagePingReply:
        OnPingReply(archive);
        break;
    // A type not listed is treated like a message whose content cannot be read.
    default:
        OnInvalidContent(message);
        break;
    }
}

// Returns only when the work is done. The callers depend on that, as their functions capture local
// variables by reference. Before Connect there is no receiver, and the work is dropped.
void CVantorRemoteClientThread::OnWindowThread(const std::function<void()>& work) const
{
    if (m_receiver)
        m_receiver->Run(work);
}

// The counterpart of the step in SendText: the whole payload is UTF-8 text without a length before
// it, so everything queued is read. The mark at its start is optional here.
void CVantorRemoteClientThread::OnChangeStep(CRemoteDataChunks& message)
{
    std::string bytes(message.GetQueuedCount(), '\0');
    // Cut to the bytes really read, so that a short read leaves no zero characters at the end of
    // the XML.
    bytes.resize(message.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    static constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    std::string_view text(bytes);
    if (text.starts_with(kUtf8Mark))
        text.remove_prefix(kUtf8Mark.size());
    const CString xml(Utf8ToWide(text).c_str());
    OnWindowThread([&xml] {
        if (CVantorDoc* document = GetCurrentDoc())
            document->GetUndo().ReceiveStep(xml);
    });
}

// The container is read here and only handed over on the receiver's thread. For a file that
// answers 0, with the last Delete All sent as 12 and the last Move All as 15, the wait for 15 is
// the one that ends.
void CVantorRemoteClientThread::OnFileReplaced(CRemoteDataChunks& message)
{
    CDataContainerFile container;
    if (ReadContainerPayload(message.GetArchive(), container) == CDataContainerFile::kRefused) {
        OnInvalidContent(message);
        return;
    }
    // A server that does not echo the request answers 0: the file then answers the latest Delete All or
    // Move All, whose wait it ends.
    if (message.GetHeader().answered == 0)
        message.SetAnswered(std::max(GetLastSent(kMessageDeleteAll), GetLastSent(kMessageMoveAll)));
    OnWindowThread([&container] {
        if (CVantorDoc* document = GetCurrentDoc())
            document->ReceiveDocument(container);
    });
}

// Serves the shared options and the user's own ones; the type tells StoreReceivedPart which part
// of the container to replace. The XML is parsed before the document is touched.
void CVantorRemoteClientThread::OnOptions(CArchive& archive, int type)
{
    CDataMemoryXml received;
    ReadXmlPayload(archive, received.CreateEmpty());
    OnWindowThread([&] {
        CVantorDoc* document = GetCurrentDoc();
        auto* options = document != nullptr ? dynamic_cast<COpts*>(document->GetOptions()) : nullptr;
        if (options == nullptr)
            return;
        CDataContainerFile& container = *document->GetContainer();
        if (!COpts::StoreReceivedPart(container, type, received.GetRootElement(), m_login.userName))
            return;
        // The options are read again from the container, so the part has to be stored there first,
        // and the views updated last, or they would show the old values.
        options->ReadXml(container);
        options->UpdateViews();
    });
}

// Reads the fields in the order in which SendListSort writes them. Without a document, a list of
// that kind or a matching column, nothing is sorted.
void CVantorRemoteClientThread::OnSortOrder(CArchive& archive)
{
    LONG kind = 0;
    LONG property = 0;
    BYTE ascending = 0;
    LONG subProperty = 0;
    archive >> kind >> property >> ascending >> subProperty;
    OnWindowThread([&] {
        CVantorDoc* document = GetCurrentDoc();
        CObjs* objects = document != nullptr ? document->GetSchool()->GetObjs(kind) : nullptr;
        if (objects == nullptr)
            return;
        CDataTree& tree = objects->m_tree;
        // Quietly: the sort is the other user's step, neither kept nor sent back.
        if (const int column = tree.FindColumn(property, subProperty); column >= 0)
            tree.SortItems(column, nullptr, nullptr, true, ascending != 0, true, nullptr);
    });
}

// The length before the second digest tells the server whether the password changes: a new one of
// 8 characters sends 8 and its digest, no new one sends 0 and an empty text.
void CVantorRemoteClientThread::OnLoginChallenge(CArchive& archive)
{
    CString salt;
    archive >> salt;
    const bool changing = !m_newPassword.IsEmpty();
    CRemoteDataChunks answer(kMessageChallengeAnswer, *this);
    answer.GetArchive() << SharingLoginDigest(m_login.password, salt)
                        << static_cast<LONG>(changing ? m_newPassword.GetLength() : 0)
                        << (changing ? SharingLoginDigest(m_newPassword, salt) : CString());
    Send(answer);
}

// The version has to be read before the texts, for it decides how many of them follow. Reading a
// text that an older server does not send would run past the end of the message.
void CVantorRemoteClientThread::OnLoginResult(CArchive& archive)
{
    DWORD permission = 0;
    CString version;
    archive >> permission >> version;
    const ULONGLONG number = ParseVersionNumber(version);
    CString upgradeText;
    CString upgradePackage;
    CString manualDownload;
    CString serverText;
    archive >> upgradeText >> upgradePackage;
    if (number >= VersionWithManualDownload())
        archive >> manualDownload;
    if (number >= VersionWithServerText())
        archive >> serverText;
    // Only a whole result counts: a short one is invalid content, and the session stays unanswered.
    m_serverVersion = version;
    m_serverVersionNumber = number;
    m_upgradeText = upgradeText;
    m_upgradePackage = upgradePackage;
    m_manualDownload = manualDownload;
    m_serverText = serverText;
    // The new password becomes the login's only when the server let the user in. Emptying it keeps
    // a later challenge from asking for the change again; after a refusal both passwords stay as
    // they were.
    if (permission != 0 && !m_newPassword.IsEmpty()) {
        m_login.password = m_newPassword;
        m_newPassword.Empty();
    }
    // A permission of 0 is still an answer: Connect finds m_answered set but does not use the
    // session.
    m_permission = permission;
}

// The reply names the ping's sequence as the one it answers. A server from 20.9.0 on also gets its
// value back unchanged: a ping with 41 is answered with 41.
void CVantorRemoteClientThread::OnServerPing(CRemoteDataChunks& message)
{
    const bool withValue = ServerIsAtLeast(VersionWithPingValues());
    if (withValue) {
        LONG value = 0;
        message.GetArchive() >> value;
        m_serverPing = value;
    }
    CRemoteDataChunks answer(kMessagePingReply, *this);
    answer.SetAnswered(message.GetHeader().sequence);
    if (withValue)
        answer.GetArchive() << m_serverPing.load();
    Send(answer);
}

// An older server's replies are counted, a newer one's bring the number themselves. If the first
// of three replies is lost, the count ends at 2, while the value read is whatever the last reply
// holds.
void CVantorRemoteClientThread::OnPingReply(CArchive& archive)
{
    if (!ServerIsAtLeast(VersionWithPingValues())) {
        ++m_pingReplies;
        return;
    }
    LONG value = 0;
    archive >> value;
    m_pingReplies = value;
}

int CVantorRemoteClientThread::SendHello()
{
    CRemoteDataChunks message(CVantorRemoteConnection::kMessageHello, *this);
    return Send(message) ? message.GetHeader().sequence : 0;
}

int CVantorRemoteClientThread::WaitForReply(BYTE type, int sequence, const CString& text, LPCRECT placement)
{
    // Work the receiver handed over may serve a message that asks the server: the receiver, waiting for
    // that work, would never read the reply.
    if (m_receiver && m_receiver->IsRunningWork()) {
        // Remembers the number as given up. OnFileData and OnDownloadResult ask for this before
        // they use a reply, which may still arrive later.
        GetEvent(type).m_abandoned = sequence;
        return CWaitable::kAborted;
    }
    return CRemoteDataChunksOwner::WaitForReply(type, sequence, text, placement, &m_notice);
}

// Knows two outcomes only: a wait the user aborts, or one given up at once, comes back as
// kReplyTimedOut like one that ran out.
int CVantorRemoteClientThread::WaitForReply(int type, int sequence, const CString& text, const RECT& rect)
{
    return WaitForReply(static_cast<BYTE>(type), sequence, text, &rect) == CWaitable::kDone ? kReplyReceived
                                                                                             : kReplyTimedOut;
}

CUtilThreadSafeCriticalSection& CVantorRemoteClientThread::ResultsLock() const
{
    // Taking the lock changes no result.
    return const_cast<CVantorRemoteClientThread*>(this)->GetDataLock();
}

// Holds the data lock across the send. The reply's handler needs the same lock, so it cannot
// compare the reply with m_openSequence before the new number is stored and drop it as a stranger.
int CVantorRemoteClientThread::SendOpen(const CVantorFileDesc& desc, DWORD create)
{
    // Kept before the request goes, for the reply may come before the send returns.
    CUtilThreadSafeLock lock(GetDataLock());
    m_openingFile = desc;
    m_sharedFileOpen = false;
    CRemoteDataChunks message(kMessageOpen, *this);
    message.GetArchive() << create << desc.m_strPath << desc.m_strPassword;
    m_openSequence = Send(message) ? message.GetHeader().sequence : 0;
    return m_openSequence;
}

int CVantorRemoteClientThread::SendOpenRequest(const CVantorFileDesc& desc)
{
    return SendOpen(desc, kOpenExisting);
}

// Works on a copy: the password of the description is kept, its path replaced by the name, and the
// caller's object left alone.
int CVantorRemoteClientThread::SendNewFileRequest(const CString& name, const CVantorFileDesc& desc)
{
    CVantorFileDesc created = desc;
    created.m_strPath = name;
    return SendOpen(created, kCreateFile);
}

CVantorFileDesc CVantorRemoteClientThread::GetOpeningFile() const
{
    CUtilThreadSafeLock lock(ResultsLock());
    return m_openingFile;
}

// Clears only the password. The path must stay, because SendSaveCopyRequest names the open file by
// it.
void CVantorRemoteClientThread::ClearOpeningPassword()
{
    CUtilThreadSafeLock lock(GetDataLock());
    m_openingFile.m_strPassword.Empty();
}

// Takes only the reply to the latest open request: after requests 7 and 9, a file that answers 7
// is skipped and one that answers 9 is used. A reply that answers 0 is skipped too.
void CVantorRemoteClientThread::OnFileData(CRemoteDataChunks& message)
{
    const int answered = message.GetHeader().answered;
    if (answered == 0 || answered != m_openSequence || IsReplyAbandoned(kMessageFileReceived, answered))
        return;
    CArchive& archive = message.GetArchive();
    LONG code = 0;
    archive >> code;
    if (code == 0) {
        // The server's path replaces the requested one, and later requests for the open file use
        // it.
        archive >> m_openingFile.m_strPath;
        auto container = std::make_unique<CDataContainerFile>();
        ReadContainerPayload(archive, *container);
        // Set before the frame is told, since SendMessage returns only after the frame has handled
        // the file.
        m_sharedFileOpen = true;
        // The frame takes the container; one gone with its window takes nothing.
        if (m_frame != nullptr && IsWindow(m_frame))
            SendMessage(m_frame, WM_APP_SHARING_FILE_RECEIVED, reinterpret_cast<WPARAM>(container.release()), 0);
        return;
    }
    // These two codes go to the frame as they are, with a null container and the code in the
    // LPARAM. Any other is taken as a Windows error code and sent as its text.
    if (code == kOpenUnreadable || code == kOpenWrongPassword)
        Post(WM_APP_SHARING_FILE_RECEIVED, 0, static_cast<LPARAM>(code));
    else
        PostText(WM_APP_SHARING_REQUEST_FAILED, GetSystemErrorText(static_cast<DWORD>(code)));
}

void CVantorRemoteClientThread::SendText(int type, const CString& text)
{
    // The document's options come as the text of their part: they travel as an XML block.
    if (type == kMessageOptions) {
        CDataMemoryXml options;
        options.CreateEmpty().parse_string(text);
        SendOptions(options);
        return;
    }
    CRemoteDataChunks message(static_cast<BYTE>(type), *this);
    // A step is written as raw bytes, not with the archive's text operator, which would put a
    // length before it that OnChangeStep does not expect.
    if (type == kMessageStep) {
        static constexpr BYTE kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
        const std::string bytes = WideToUtf8(static_cast<LPCTSTR>(text));
        message.GetArchive().Write(kUtf8Mark, sizeof(kUtf8Mark));
        message.GetArchive().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    Send(message);
}

void CVantorRemoteClientThread::SendListSort(int kind, int propId, bool ascending, int subPropId)
{
    CRemoteDataChunks message(kMessageListSort, *this);
    message.GetArchive() << static_cast<LONG>(kind) << static_cast<LONG>(propId) << static_cast<BYTE>(ascending)
                         << static_cast<LONG>(subPropId);
    Send(message);
}

int CVantorRemoteClientThread::SendOptions(const CDataMemoryXml& options)
{
    CRemoteDataChunks message(kMessageOptions, *this);
    WriteXmlPayload(message.GetArchive(), options.GetRootElement());
    return Send(message) ? message.GetHeader().sequence : 0;
}

void CVantorRemoteClientThread::SendUserOptions()
{
    // The user's own layout as the thread's document keeps it; an empty one without a document.
    CDataMemoryXml xml;
    CVantorDoc* document = GetCurrentDoc();
    // The node is only a handle into a document, so xml is declared outside and has to live until
    // the payload is written.
    const CDataXml::xml_node layout = document != nullptr && document->GetContainer() != nullptr
        ? COpts::GetLayoutNode(*document->GetContainer(), true, m_login.userName, xml)
        : xml.CreateRoot(L"layout");
    CRemoteDataChunks message(kMessageUserOptions, *this);
    WriteXmlPayload(message.GetArchive(), layout);
    Send(message);
}

// Sends the open file's path, the new path, the kind byte and the password. The order is the one
// SendTexts keeps, and the byte tells this request from SendDuplicateRequest's, which has the same
// type.
int CVantorRemoteClientThread::SendSaveCopyRequest(const CVantorFileDesc& desc)
{
    return SendTexts(kMessageSaveCopy, {GetOpeningFile().m_strPath, desc.m_strPath}, kCopyOpenFile,
                     desc.m_strPassword);
}

// Five choice bytes in a fixed order are followed by one that says whether a filter comes. Without
// a filter the payload ends there, after 6 bytes; with one, five texts follow, where an unset date
// is an empty text.
int CVantorRemoteClientThread::SendDeleteAllRequest(const CSchedPartsBulk::CDeleteChoices& choices,
                                                    const CSchedFilter* filter)
{
    CRemoteDataChunks message(kMessageDeleteAll, *this);
    CArchive& archive = message.GetArchive();
    for (const bool choice : {choices.lessons, choices.fixated, choices.blocked, choices.deletedActivities,
                              choices.unscheduledActivities})
        archive << static_cast<BYTE>(choice);
    archive << static_cast<BYTE>(filter != nullptr);
    if (filter != nullptr)
        archive << filter->m_terms.GetText() << filter->m_weeks.GetText() << filter->m_days.GetText()
                << DateText(filter->m_fromDate) << DateText(filter->m_toDate);
    return Send(message) ? message.GetHeader().sequence : 0;
}

// The mode goes as a number, followed by ten texts. A null term or an unset date still writes its
// text, so no field after it shifts its place.
int CVantorRemoteClientThread::SendMoveAllRequest(const CMoveAllSettings& settings)
{
    CRemoteDataChunks message(kMessageMoveAll, *this);
    message.GetArchive() << static_cast<LONG>(settings.m_mode) << ObjectText(settings.m_sourceTerm)
                         << settings.m_sourceDays.GetText() << ObjectText(settings.m_targetTerm)
                         << settings.m_targetDays.GetText() << DateText(settings.m_sourceStart)
                         << DateText(settings.m_sourceEnd) << DateText(settings.m_targetStart)
                         << DateText(settings.m_targetEnd) << WeekdaysText(settings.m_sourceWeekdays)
                         << WeekdaysText(settings.m_targetWeekdays);
    return Send(message) ? message.GetHeader().sequence : 0;
}

int CVantorRemoteClientThread::RequestServerSettings()
{
    return SendEmpty(kMessageSettings);
}

// The session keeps ownership. The pointer, null before a reply, holds until ReleaseServerSettings
// or the next settings reply, and the lock covers only the reading of the pointer, not its later
// use.
CDataMemoryXml* CVantorRemoteClientThread::GetServerSettings()
{
    CUtilThreadSafeLock lock(GetDataLock());
    return m_serverSettings.get();
}

void CVantorRemoteClientThread::ReleaseServerSettings()
{
    CUtilThreadSafeLock lock(GetDataLock());
    m_serverSettings.reset();
}

void CVantorRemoteClientThread::SendServerSettings(const CDataMemoryXml& settings)
{
    // The whole document as the server sent it: its first node may be a declaration or a comment.
    const CDataXml::xml_node document = settings.GetDocument();
    // A document without any node is not sent.
    if (!document.has_children())
        return;
    CRemoteDataChunks message(kMessagePutSettings, *this);
    WriteXmlPayload(message.GetArchive(), document);
    Send(message);
}

// Parsed into a new object first, so that an exception while reading leaves the previous settings
// in place.
void CVantorRemoteClientThread::OnServerSettings(CArchive& archive)
{
    auto settings = std::make_unique<CDataMemoryXml>();
    ReadXmlPayload(archive, settings->CreateEmpty());
    m_serverSettings = std::move(settings);
}

// Each backup is written with its target, and a missing target as an empty text: three backups
// with one target send a count of 3 and six texts, two of them empty.
int CVantorRemoteClientThread::SendRestoreRequest(const CString& name, bool hasDocument,
                                                  const CVantorRestoreChoice& choice)
{
    CRemoteDataChunks message(kMessageRestore, *this);
    CArchive& archive = message.GetArchive();
    archive << name << static_cast<BYTE>(hasDocument) << static_cast<LONG>(choice.backups.size());
    for (std::size_t i = 0; i < choice.backups.size(); ++i)
        archive << choice.backups[i] << (i < choice.targets.size() ? choice.targets[i] : CString());
    return Send(message) ? message.GetHeader().sequence : 0;
}

// The returned copy is made before the lock is released, so it cannot mix an old and a new text.
CString CVantorRemoteClientThread::GetNotice()
{
    CUtilThreadSafeLock lock(m_notice);
    return m_notice;
}

void CVantorRemoteClientThread::OnFileList(CRemoteDataChunks& message)
{
    CArchive& archive = message.GetArchive();
    LONG count = 0;
    archive >> count;
    // An entry is at least a one-byte text and its eight-byte header: a count that cannot fit in what
    // is left of the payload claims more than the message holds, and is not allocated.
    constexpr LONG kLeastEntry = 1 + 8;
    const LONG left = message.GetHeader().length - static_cast<LONG>(sizeof(count));
    // For example, a payload of 40 bytes leaves 36 after the count, room for at most 4 entries of
    // 9 bytes, so a count of 5 is refused.
    if (count < 0 || count > left / kLeastEntry)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The entries are read into a local list and copied under the lock at the end. A message that
    // breaks off leaves the old list whole, and no reader sees half of a new one.
    CArray<CVantorFileDesc> files;
    files.SetSize(count);
    for (LONG i = 0; i < count; ++i) {
        CVantorFileDesc& file = files[i];
        file.m_strServer = m_login.host;
        archive >> file.m_strPath >> file.m_header.format;
        for (BYTE& ignored : file.m_header.ignored)
            archive >> ignored;
        archive >> file.m_header.countAndFlags;
    }
    {
        CUtilThreadSafeLock lock(m_files);
        m_files.Copy(files);
    }
    // Set before the frame is told, so the list and the flag are both there when the message is
    // handled.
    m_fileListReceived = true;
    Post(WM_APP_SHARING_FILE_LIST, 0, 0);
}

void CVantorRemoteClientThread::OnNotice(CArchive& archive)
{
    BYTE flag = 0;
    CString notice;
    archive >> flag >> notice;
    {
        CUtilThreadSafeLock lock(m_notice);
        static_cast<CString&>(m_notice) = notice;
    }
    // The message carries only whether there is a text, and the flag. The frame fetches the text
    // with GetNotice, and by then it may already be a newer one.
    Post(WM_APP_SHARING_NOTICE, notice.IsEmpty() ? 0 : 1, flag);
}

CString CVantorRemoteClientThread::GetAnnouncements() const
{
    CUtilThreadSafeLock lock(m_announcements);
    return m_announcements;
}

void CVantorRemoteClientThread::OnAnnouncements(CArchive& archive)
{
    CDataXml::xml_parser parser;
    ReadXmlPayload(archive, parser);
    const CString text = FormatAnnouncementsText(parser.document_node());
    {
        CUtilThreadSafeLock lock(m_announcements);
        // The member is a text and a lock in one; the cast assigns the text part alone and leaves
        // the lock, which is held here, untouched.
        static_cast<CString&>(m_announcements) = text;
    }
    Post(WM_APP_SHARING_ANNOUNCEMENTS, 0, 0);
}

// Writes the texts, then the byte, then the last text. An optional value not given writes nothing,
// not even an empty field, so a caller has to pass exactly what the server reads for the type.
int CVantorRemoteClientThread::SendTexts(BYTE type, std::initializer_list<CString> texts, std::optional<BYTE> last,
                                         std::optional<CString> after)
{
    CRemoteDataChunks message(type, *this);
    for (const CString& text : texts)
        message.GetArchive() << text;
    if (last)
        message.GetArchive() << *last;
    if (after)
        message.GetArchive() << *after;
    return Send(message) ? message.GetHeader().sequence : 0;
}

int CVantorRemoteClientThread::SendEmpty(BYTE type)
{
    CRemoteDataChunks message(type, *this);
    return Send(message) ? message.GetHeader().sequence : 0;
}

// A file that cannot be loaded returns 0 like a failed send, and nothing goes out. The folder is
// put before the file name as it is and must end with its own separator: "Plans\" and
// "C:\Data\Week.dat" give "Plans\Week.dat".
int CVantorRemoteClientThread::SendUploadRequest(const CString& path, const CString& serverFolder)
{
    CDataMemoryFile file(CString(), kFileGrowBytes);
    if (!LoadFileIntoMemoryFile(path, file))
        return 0;
    UINT length = 0;
    const BYTE* bytes = file.GetBuffer(length);
    CRemoteDataChunks message(CVantorRemoteConnection::kMessageUpload, *this);
    message.GetArchive() << serverFolder + GetPathFileName(path) << static_cast<LONG>(length);
    message.GetArchive().Write(bytes, length);
    return Send(message) ? message.GetHeader().sequence : 0;
}

// A cancel sends the same items with type 0, each with its path and settings but without data. An
// item without data writes no length either, so its settings are its last field.
int CVantorRemoteClientThread::SendImport(const std::vector<CVantorImportItem>& items, bool cancel)
{
    CRemoteDataChunks message(kMessageImport, *this);
    CArchive& archive = message.GetArchive();
    archive << static_cast<LONG>(items.size());
    for (const CVantorImportItem& item : items) {
        archive << static_cast<LONG>(cancel ? 0 : item.type) << item.path;
        WriteXmlPayload(archive, item.settings.GetRootElement());
        if (cancel || !item.data)
            continue;
        archive << static_cast<LONG>(item.data->size());
        archive.Write(item.data->data(), static_cast<UINT>(item.data->size()));
    }
    return Send(message) ? message.GetHeader().sequence : 0;
}

int CVantorRemoteClientThread::SendDownloadRequest(const CString& name, const CString& localPath)
{
    // Kept before the request goes, for a reply may come before the send returns.
    CUtilThreadSafeLock lock(GetDataLock());
    CRemoteDataChunks message(CVantorRemoteConnection::kMessageDownload, *this);
    message.GetArchive() << name << localPath;
    // The path also travels to the server and comes back in the reply. OnDownloadResult compares
    // the two before it passes the file on.
    m_downloadPath = localPath;
    m_downloadSequence = Send(message) ? message.GetHeader().sequence : 0;
    return m_downloadSequence;
}

int CVantorRemoteClientThread::RequestWriteLock(const CString& title)
{
    return SendTexts(CVantorRemoteConnection::kMessageLockRequest, {title});
}

void CVantorRemoteClientThread::ReleaseWriteLock()
{
    SendEmpty(CVantorRemoteConnection::kMessageLockRelease);
}

int CVantorRemoteClientThread::GetLockRefusal() const
{
    CUtilThreadSafeLock lock(ResultsLock());
    return m_lockRefusal;
}

CString CVantorRemoteClientThread::GetLockRefusalUser() const
{
    CUtilThreadSafeLock lock(ResultsLock());
    return m_lockRefusalUser;
}

void CVantorRemoteClientThread::SendServerCommand(int command)
{
    CRemoteDataChunks message(CVantorRemoteConnection::kMessageServerCommand, *this);
    message.GetArchive() << static_cast<LONG>(command);
    Send(message);
}

// The flag falls whether or not the request can be sent.
void CVantorRemoteClientThread::SendCloseFileRequest()
{
    m_sharedFileOpen = false;
    SendEmpty(kMessageCloseFile);
}

bool CVantorRemoteClientThread::SendSaveRequest()
{
    return SendEmpty(CVantorRemoteConnection::kMessageSave) != 0;
}

// The parameters name the new name first, but the message carries the old one first, as in
// SendDuplicateRequest.
int CVantorRemoteClientThread::SendRenameRequest(const CString& newName, const CString& oldName)
{
    return SendTexts(CVantorRemoteConnection::kMessageRename, {oldName, newName});
}

int CVantorRemoteClientThread::SendDuplicateRequest(const CString& newName, const CString& oldName)
{
    return SendTexts(CVantorRemoteConnection::kMessageSaveCopy, {oldName, newName}, kCopyListed);
}

int CVantorRemoteClientThread::SendDeleteRequest(const CString& name)
{
    return SendTexts(CVantorRemoteConnection::kMessageDelete, {name});
}

int CVantorRemoteClientThread::RequestBackupList(const CString& name)
{
    return SendTexts(CVantorRemoteConnection::kMessageBackupList, {name});
}

// This getter and the result getters after it return copies made under the data lock that
// OnMessageReceived holds while the handlers write. A code and its text are therefore from the
// same reply.
CString CVantorRemoteClientThread::GetStoredFileName() const
{
    CUtilThreadSafeLock lock(ResultsLock());
    return m_storedName;
}

CVantorRemoteConnection::FileRefusal CVantorRemoteClientThread::GetStoreResult() const
{
    CUtilThreadSafeLock lock(ResultsLock());
    return m_storeResult;
}

CVantorRemoteConnection::FileRefusal CVantorRemoteClientThread::GetDeleteResult() const
{
    CUtilThreadSafeLock lock(ResultsLock());
    return m_deleteResult;
}

std::vector<CString> CVantorRemoteClientThread::GetBackupList() const
{
    CUtilThreadSafeLock lock(ResultsLock());
    return m_backups;
}

COleDateTime CVantorRemoteClientThread::GetServerTime() const
{
    CUtilThreadSafeLock lock(ResultsLock());
    return m_serverTime;
}

void CVantorRemoteClientThread::OnFileCreated(CArchive& archive)
{
    archive >> m_storedName;
}

// The text is in the message only with a refusal; reading it for another code would run past the
// end.
void CVantorRemoteClientThread::OnDeleteResult(CArchive& archive)
{
    LONG code = 0;
    CString text;
    archive >> code;
    if (code == kStoreRefused)
        archive >> text;
    m_deleteResult = {static_cast<int>(code), text};
}

// Here the text is always sent, and the code gives its meaning: the reason with a refusal,
// otherwise the name under which the file is stored.
void CVantorRemoteClientThread::OnStoreResult(CArchive& archive)
{
    LONG code = 0;
    CString text;
    archive >> code >> text;
    m_storeResult = {static_cast<int>(code), code == kStoreRefused ? text : CString()};
    // A refusal keeps the earlier stored name and posts nothing, as the reason waits in
    // m_storeResult. Any other code but 0 stores the name and also reports the error.
    if (code == kStoreRefused)
        return;
    m_storedName = text;
    if (code != 0)
        PostText(WM_APP_SHARING_REQUEST_FAILED, GetSystemErrorText(static_cast<DWORD>(code)));
}

void CVantorRemoteClientThread::OnBackupList(CRemoteDataChunks& message)
{
    CArchive& archive = message.GetArchive();
    double time = 0;
    LONG count = 0;
    archive >> time >> count;
    // A name is at least one byte: a count above what is left claims more than the message holds.
    const LONG left = message.GetHeader().length - static_cast<LONG>(sizeof(time) + sizeof(count));
    // The time and the count take 12 bytes: a payload of 20 leaves 8, so a count of 9 is refused
    // before anything is allocated.
    if (count < 0 || count > left)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<CString> backups(static_cast<std::size_t>(count));
    for (CString& name : backups)
        archive >> name;
    // Both members change only after every name has been read, so a message that breaks off leaves
    // the previous list and time together.
    m_serverTime = COleDateTime(time);
    m_backups = std::move(backups);
}

void CVantorRemoteClientThread::OnDownloadResult(CRemoteDataChunks& message)
{
    const int answered = message.GetHeader().answered;
    if (answered == 0 || answered != m_downloadSequence ||
        IsReplyAbandoned(CVantorRemoteConnection::kMessageDownloaded, answered))
        return;
    // Cleared at once, so that a second reply with the same number no longer matches and the file
    // is handed over only once.
    m_downloadSequence = 0;
    const CString path = m_downloadPath;
    CArchive& archive = message.GetArchive();
    LONG code = 0;
    archive >> code;
    if (code != 0) {
        PostText(WM_APP_SHARING_REQUEST_FAILED, GetSystemErrorText(static_cast<DWORD>(code)));
        return;
    }
    CString name;
    CString replyPath;
    archive >> name >> replyPath;
    auto file = std::make_unique<CDataMemoryFile>(CString(), kFileGrowBytes);
    ReadBlobPayload(archive, *file);
    // The file goes only where the user chose: a server that names another path writes nothing.
    if (replyPath != path || m_frame == nullptr)
        return;
    auto target = std::make_unique<CString>(path);
    // The frame becomes the owner of the file and the path only when the post succeeds. Until then
    // both pointers hold them here, and a failed post frees them.
    if (PostMessage(m_frame, WM_APP_SHARING_REQUEST_DONE, reinterpret_cast<WPARAM>(file.get()),
                    reinterpret_cast<LPARAM>(target.get()))) {
        file.release();
        target.release();
    }
}

void CVantorRemoteClientThread::OnWriteLockResult(CArchive& archive)
{
    LONG code = 0;
    CString details;
    archive >> code >> details;
    m_lockRefusal = static_cast<int>(code);
    m_lockRefusalUser = details;
}

// The count is kept even when nothing is shown, which is the case for 0 or without a frame window.
void CVantorRemoteClientThread::OnImportResult(CArchive& archive)
{
    BYTE unused = 0;
    LONG count = 0;
    archive >> unused >> count;
    m_importResult = count;
    if (count == 0 || m_frame == nullptr || !IsWindow(m_frame))
        return;
    // Both phrases are joined first, so one replacement serves both: a count of 12 turns "Imported
    // 5 items." into "Imported 12 items.". A count of 15 is fine as well, since Replace does not
    // look again at what it has put in.
    CString text = GetPhrase(kImportedPhrase) + L"\r" + GetPhrase(kImportNotePhrase);
    CString number;
    number.Format(L"%ld", static_cast<long>(count));
    // The phrases show the count as a 5, in the note's menu path too.
    text.Replace(L"5", number);
    PostText(WM_APP_SERVER_STATUS_TEXT, text, MAKELPARAM(kImportStatusKind, kImportStatusTime));
}

// Does not wait for the frame, so handlers can call it while they hold the data lock.
void CVantorRemoteClientThread::Post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (m_frame != nullptr)
        PostMessage(m_frame, message, wParam, lParam);
}

void CVantorRemoteClientThread::PostText(UINT message, const CString& text, LPARAM lParam) const
{
    if (m_frame == nullptr)
        return;
    // The frame owns the text once the message is on its way.
    auto owned = std::make_unique<CString>(text);
    if (PostMessage(m_frame, message, reinterpret_cast<WPARAM>(owned.get()), lParam))
        owned.release();
}

void CVantorRemoteClientThread::OnConnectionDropped(CSocketHandle&)
{
    ConnectionEnded();
}

void CVantorRemoteClientThread::OnReaderStopped(CSocketHandle& socket)
{
    CRemoteClientThread::OnReaderStopped(socket);
    ConnectionEnded();
}

// Can be reached twice for one connection, from the drop and from the reader's stop. The exchange
// lets only the first post the loss, and none after EndSession has set the flag.
void CVantorRemoteClientThread::ConnectionEnded()
{
    EndReplies();
    CUtilThreadSafeLock lock(GetDataLock());
    // Cast to this base before it becomes a number: with several base classes its address can
    // differ from the object's own, and the frame has to turn the number back into the same type.
    if (!m_closed.exchange(true))
        Post(WM_APP_SHARING_CONNECTION_LOST, reinterpret_cast<WPARAM>(static_cast<CVantorRemoteConnection*>(this)), 0);
}
