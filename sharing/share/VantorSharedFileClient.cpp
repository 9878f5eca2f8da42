/*
 * Carries out the sharing of one document: creating a share, uploading to it, fetching by code,
 * watching for newer revisions and taking or releasing the lock. Each service call runs on a
 * worker thread; except for the watcher, RunWorker waits for it on the calling thread and takes
 * its exit code as the result. Workers copy what they need of the state under m_stateLock, call
 * the service without the lock and store what came back under it again. Share runs create, move
 * and upload in that order, because each step needs what the one before it left.
 */
#include "sharing/share/VantorSharedFileClient.h"

#include "app/VantorMainFrame.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/files/UtilFileMoves.h"
#include "foundation/files/UtilPath.h"
#include "foundation/files/UtilRecentList.h"
#include "foundation/threads/UtilWaitable.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "model/dates/DateTexts.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/Rectangles.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kWaitPhrase = 5455;
constexpr UINT kSharingPhrase = 6601;
constexpr UINT kLockedPhrase = 6615;
constexpr UINT kMoreInfoPhrase = 6616;
constexpr UINT kNotLockedPhrase = 6620;
constexpr UINT kWarningPhrase = 2981;
constexpr UINT kIgnorePhrase = 2741;
constexpr UINT kOkPhrase = 1;
constexpr int kMarkupIconSize = 2;
constexpr int kMessageWidth = 340;
constexpr int kShareCodeLength = 15;
constexpr int kShareCodeGroup = 3;

CString IconKey(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupIconSize).GetKeyText();
}

// A message with its icon and text, and its buttons as markup parts.
CString MessageMarkup(UINT iconPhrase, const CString& text, const CString& buttons)
{
    CString markup;
    // The text goes in as it is, so names and failure texts have to be escaped by the caller.
    markup.Format(L"|{[%s]}+{}+{%s}@{}%s", static_cast<LPCTSTR>(IconKey(iconPhrase)), static_cast<LPCTSTR>(text),
        static_cast<LPCTSTR>(buttons));
    return markup;
}

CString ButtonMarkup(UINT phrase, int answer)
{
    CString button;
    button.Format(L"+{[%s]>%s}+{%d}", static_cast<LPCTSTR>(IconKey(phrase)), static_cast<LPCTSTR>(GetPhrase(phrase)),
        answer);
    return button;
}

}  // namespace

CVantorSharedFileClient::CVantorSharedFileClient(CVantorDoc* document) : m_document(document)
{
    // Without a document the state stays empty; such a client can still fetch by code, while Share
    // and StartWatching refuse.
    if (m_document == nullptr)
        return;
    const CObjSchool& school = *m_document->GetSchool();
    const CVantorAppThread* const thread = GetCurrentVantorAppThread();
    // Copied here so that the workers read this state rather than the document. Outside an
    // application thread the user name is empty.
    SetState({school.m_strShareCode, school.m_shareVersion, m_document->GetFileDesc().m_strPath,
        thread != nullptr ? thread->GetUserName() : CString()});
}

CVantorSharedFileClient::~CVantorSharedFileClient() = default;

CVantorSharingClient* CVantorSharedFileClient::Make(CVantorDoc& document)
{
    return new CVantorSharedFileClient(&document);
}

CString CVantorSharedFileClient::FormatShareCode(const CString& code)
{
    CString trimmed = code;
    trimmed.Trim();
    // Only a code of 15 characters is grouped: ABCDEFGHIJKLMNO becomes ABC-DEF-GHI-JKL-MNO. Any
    // other length comes back trimmed but otherwise as it was.
    if (trimmed.GetLength() != kShareCodeLength)
        return trimmed;
    CString grouped;
    for (int start = 0; start < kShareCodeLength; start += kShareCodeGroup)
        grouped += (start == 0 ? CString() : CString(L"-")) + trimmed.Mid(start, kShareCodeGroup);
    return grouped;
}

CVantorSharedFileClient::CShareState CVantorSharedFileClient::GetState() const
{
    // A copy made under the lock, so code, revision, path and user belong together even while the
    // watcher stores a newer revision.
    CUtilThreadSafeLock lock(m_stateLock);
    return m_state;
}

void CVantorSharedFileClient::SetState(const CShareState& state)
{
    CUtilThreadSafeLock lock(m_stateLock);
    m_state = state;
}

CString CVantorSharedFileClient::GetFailureText() const
{
    // Converted while the lock is held, since a worker may replace the text at any moment.
    CUtilThreadSafeLock lock(m_stateLock);
    return CString(static_cast<const char*>(m_failureText));
}

CString CVantorSharedFileClient::GetLockHolder() const
{
    CUtilThreadSafeLock lock(m_stateLock);
    return m_holder.user;
}

COleDateTime CVantorSharedFileClient::GetLockTime() const
{
    CUtilThreadSafeLock lock(m_stateLock);
    return m_holder.since;
}

void CVantorSharedFileClient::Release()
{
    // A worker is never killed: the last one to end deletes the client.
    CUtilThreadSafeBase::Release(false, kWaitNone);
}

int CVantorSharedFileClient::RunWorker(WorkFunction<CVantorSharedFileClient*> work, LPCRECT anchor)
{
    HANDLE thread = nullptr;
    if (LaunchWorkerThread(StartThread(nullptr, work, this), &thread) == 0)
        return CVantorShareService::kFailed;
    CWaitableHandle waitable(&thread);
    waitable.WaitWithBusyWindow(GetPhrase(kWaitPhrase), anchor, nullptr, nullptr, -1, false);
    // The wait has no cancel, but whatever ended it, the exit code is read only once the worker is gone.
    WaitServingSentMessages(thread);
    DWORD exitCode = CVantorShareService::kFailed;
    GetExitCodeThread(thread, &exitCode);
    CloseHandle(thread);
    return static_cast<int>(exitCode);
}

CString CVantorSharedFileClient::FetchByShareCode(const CString& code, const RECT& anchor)
{
    {
        CUtilThreadSafeLock lock(m_stateLock);
        m_failureText.Empty();
        m_fetchedFile.Empty();
        m_state.code = code;
    }
    // Set in advance, so a refused code or a worker that does not start returns an empty path;
    // FetchThread clears it on success.
    m_failed = true;
    // A code of anything else could name a folder outside the share folder.
    if (!IsShareCode(code) || GetShareFolder(code).IsEmpty())
        return CString();
    RunWorker(&FetchThread, &anchor);
    CUtilThreadSafeLock lock(m_stateLock);
    return m_failed ? CString() : m_fetchedFile;
}

int CVantorSharedFileClient::FetchThread(CVantorSharedFileClient* client)
{
    const CString code = client->GetState().code;
    const CString folder = GetShareFolder(code);
    CString fetched;
    CStringA failure;
    const int result = CVantorShareService::Get().FetchByCode(code, folder, fetched, failure);
    // Only a file the service put into the code's own folder is taken.
    const CString name = fetched.Mid(folder.GetLength());
    const bool ok = result == CVantorShareService::kDone && fetched.Left(folder.GetLength()).CompareNoCase(folder) == 0
        && !name.IsEmpty() && name != L"." && name != L".." && name.FindOneOf(L"\\/") < 0;
    CUtilThreadSafeLock lock(client->m_stateLock);
    client->m_fetchedFile = ok ? fetched : CString();
    client->m_failureText = failure;
    client->m_failed = !ok;
    return ok ? CVantorShareService::kDone : CVantorShareService::kFailed;
}

bool CVantorSharedFileClient::Share(const RECT& anchor)
{
    if (m_document == nullptr)
        return false;
    const bool sharedBefore = m_document->IsSharedFile();
    const CVantorFileDesc before = m_document->GetFileDesc();
    {
        CUtilThreadSafeLock lock(m_stateLock);
        m_failureText.Empty();
    }
    m_failed = false;
    // A file already shared skips straight to the upload. For a new one the move runs only after
    // the share was created, and m_newCode is read without the lock because RunWorker has seen the
    // worker end.
    if (!sharedBefore && (RunWorker(&CreateShareThread, &anchor) != CVantorShareService::kDone
                             || !MoveDocumentIntoShare(m_newCode)))
        m_failed = true;
    if (!m_failed && RunWorker(&UploadThread, &anchor) != CVantorShareService::kDone)
        m_failed = true;
    if (m_failed && !sharedBefore)
        m_document->SetFileDesc(before);
    const bool shared = !m_failed && m_document->IsSharedFile();
    // A first share changed the path, so the recent files must follow and the watch begins; a
    // repeated upload changes neither.
    if (shared && !sharedBefore) {
        AddToRecentFiles(m_document->GetFileDesc().m_strPath, before.m_strPath);
        StartWatching();
    }
    return shared;
}

bool CVantorSharedFileClient::MoveDocumentIntoShare(const CString& code)
{
    // The code becomes a folder name, so even one from the service is checked before a path is
    // built from it.
    const CString folder = IsShareCode(code) ? GetShareFolder(code) : CString();
    if (folder.IsEmpty())
        return false;
    CVantorFileDesc desc = m_document->GetFileDesc();
    const CString name = GetPathFileName(desc.m_strPath);
    CObjSchool& school = *m_document->GetSchool();
    school.m_strShareFile = name;
    school.m_strShareCode = code;
    // A new share begins with revision 1, the number UploadThread then passes on through the
    // state.
    school.m_shareVersion = 1;
    school.m_modified = true;
    desc.m_strPath = folder + name;
    if (!CreateFolderOfPath(desc.m_strPath))
        return false;
    m_document->SetFileDesc(desc);
    // The workers see only the state, so the new code, revision and path must be in it before the
    // upload starts.
    CShareState state = GetState();
    state.code = code;
    state.revision = school.m_shareVersion;
    state.path = desc.m_strPath;
    SetState(state);
    // Asked for here because the upload reads the file at the new path.
    return m_document->RequestSave(CString(), false);
}

int CVantorSharedFileClient::CreateShareThread(CVantorSharedFileClient* client)
{
    CString code;
    CStringA failure;
    const bool ok = CVantorShareService::Get().CreateShare(code, failure);
    CUtilThreadSafeLock lock(client->m_stateLock);
    // Kept apart from m_state.code, which changes only once the document is being moved.
    client->m_newCode = ok ? code : CString();
    client->m_failureText = ok ? CStringA() : failure;
    return ok ? CVantorShareService::kDone : CVantorShareService::kFailed;
}

int CVantorSharedFileClient::UploadThread(CVantorSharedFileClient* client)
{
    const CShareState state = client->GetState();
    CStringA failure;
    const bool ok = CVantorShareService::Get().UploadFile(state.code, state.revision, state.path, failure);
    CUtilThreadSafeLock lock(client->m_stateLock);
    client->m_failureText = failure;
    return ok ? CVantorShareService::kDone : CVantorShareService::kFailed;
}

void CVantorSharedFileClient::AddToRecentFiles(const CString& path, const CString& oldPath) const
{
    const HWND window = GetThreadMainWnd();
    auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(window));
    if (frame == nullptr)
        return;
    CUtilRecentList& recent = frame->GetMDIClient().GetRecentFiles();
    recent.ReplacePath(oldPath, path);
    recent.AddToTop(CUtilRecentFile(path, false));
    recent.SaveToProfile();
}

bool CVantorSharedFileClient::StartWatching()
{
    if (m_document == nullptr)
        return false;
    if (m_watching)
        return true;
    // True only when the worker was launched, so a failed launch can be tried again by the next
    // call, and a running watcher is not doubled.
    m_watching = LaunchWorkerThread(StartThread(nullptr, &WatchSharedFileThread, this)) != 0;
    return m_watching;
}

int CVantorSharedFileClient::WatchSharedFileThread(CVantorSharedFileClient* client)
{
    SetThreadName(GetCurrentThreadId(), "[Client] WatchSharedFileThread");
    while (!client->IsStopRequested()) {
        client->CheckForNewerRevision();
        client->WaitStopEvent(kWatchInterval);
    }
    return CVantorShareService::kDone;
}

void CVantorSharedFileClient::CheckForNewerRevision()
{
    CShareState state = GetState();
    CVantorShareService& service = CVantorShareService::Get();
    CStringA failure;
    int newest = 0;
    // A round that fails is tried again at the next one. Its failure is no result of the operation that
    // the window's thread may be running meanwhile, which keeps its own.
    if (!service.QueryNewestRevision(state.code, newest, failure) || state.revision >= newest)
        return;
    // The document hears of the file written over its own through its watch of the disk.
    if (service.FetchRevision(state.code, newest, state.path, failure)) {
        // Raised only after the file was written. Holding revision 3 with 5 the newest, the client
        // fetches 5 directly and skips 4; if that fails it stays at 3 and the next round finds the
        // same gap.
        state.revision = newest;
        SetState(state);
    }
}

bool CVantorSharedFileClient::TakeLock(const RECT& button)
{
    {
        CUtilThreadSafeLock lock(m_stateLock);
        m_failureText.Empty();
        // Cleared so that a message does not name the holder met by an earlier attempt.
        m_holder = {};
    }
    m_failed = false;
    if (m_locked)
        return true;
    const int exitCode = RunWorker(&LockThread, &button);
    if (exitCode == CVantorShareService::kDone)
        m_locked = true;
    // True means that the caller may go on, not that the lock is held: ShowLockFailure also
    // returns true for a failure passed over in quiet mode, and m_locked stays false.
    return m_locked || ShowLockFailure(button, exitCode);
}

int CVantorSharedFileClient::LockThread(CVantorSharedFileClient* client)
{
    const CShareState state = client->GetState();
    CVantorShareService::CLockHolder holder;
    // A new COleDateTime counts as valid, so a service that leaves the time alone would otherwise
    // seem to give one.
    holder.since.SetStatus(COleDateTime::invalid);
    CStringA failure;
    const int result = CVantorShareService::Get().Lock(state.code, state.user, holder, failure);
    CUtilThreadSafeLock lock(client->m_stateLock);
    client->m_holder = holder;
    client->m_failureText = failure;
    client->m_failed = result != CVantorShareService::kDone;
    return result;
}

void CVantorSharedFileClient::ReleaseLock(bool force)
{
    // With force the service is asked even if this client does not hold the lock.
    if (!m_locked && !force)
        return;
    // Unless the service confirms, the lock still counts as held and a later call tries again.
    if (RunWorker(&ReleaseThread, nullptr) == CVantorShareService::kDone)
        m_locked = false;
}

int CVantorSharedFileClient::ReleaseThread(CVantorSharedFileClient* client)
{
    const CShareState state = client->GetState();
    CStringA failure;
    const int result = CVantorShareService::Get().ReleaseLock(state.code, state.user, failure);
    CUtilThreadSafeLock lock(client->m_stateLock);
    client->m_failureText = failure;
    return result;
}

CString CVantorSharedFileClient::LockFailureMarkup(int exitCode) const
{
    if (exitCode == CVantorShareService::kHeldByOther) {
        CString details = EscapeMarkup(GetLockHolder());
        const COleDateTime since = GetLockTime();
        // The time is shown only beside a known user: user office at five past two gives office,
        // the date, 14:05, then a line break and the phrase. An unknown time leaves office alone,
        // and an empty user drops the whole first line.
        if (!details.IsEmpty() && since.GetStatus() == COleDateTime::valid)
            details += L", " + FormatDate(since, false, true, false, nullptr) + L", " + since.Format(L"%H:%M");
        if (!details.IsEmpty())
            details += L"\r";
        return MessageMarkup(kLockedPhrase, details + GetPhrase(kLockedPhrase),
            ButtonMarkup(kMoreInfoPhrase, kMoreInfoPhrase) + ButtonMarkup(kOkPhrase, IDOK));
    }
    CString text = GetPhrase(kNotLockedPhrase);
    const CString failure = GetFailureText();
    if (!failure.IsEmpty())
        text += L"\n" + EscapeMarkup(failure);
    return MessageMarkup(kWarningPhrase, text, ButtonMarkup(kIgnorePhrase, IDCANCEL));
}

bool CVantorSharedFileClient::ShowLockFailure(const RECT& anchor, int exitCode)
{
    const HWND window = GetThreadMainWnd();
    // With no place to show a message the lock is simply refused, even in quiet mode.
    if (IsRectEmpty(&anchor) || window == nullptr)
        return false;
    // Quiet mode passes over failures such as a service that gives no lock, but a lock held by
    // another user is still shown.
    if (exitCode != CVantorShareService::kHeldByOther && m_quiet)
        return true;
    CIntelliHelpParams params;
    params.width = kMessageWidth;
    params.anchorRect = anchor;
    params.parentWnd = CWnd::FromHandle(window);
    params.escapeAnswer = IDCANCEL;
    const UINT title = exitCode == CVantorShareService::kHeldByOther ? kSharingPhrase : kWarningPhrase;
    const int answer = ShowIntelliHelp(CDataStringID(LockFailureMarkup(exitCode)), CDataStringID(GetPhrase(title)), &params);
    if (answer == static_cast<int>(kMoreInfoPhrase) && m_document != nullptr)
        m_document->ShowLockNotice();
    return false;
}
