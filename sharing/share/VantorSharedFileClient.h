#pragma once
// The shared-file client of one document, or of none for a fetch by share code: each talk with the
// share service runs on a worker of the client while the calling window waits with the busy window,
// and the worker's exit code is read afterwards. The watch of a shared file runs alongside until the
// client is released; the last worker to end deletes a client released while they run.

#include "document/VantorSharingClient.h"
#include "foundation/threads/UtilThreadSafeBase.h"
#include "sharing/share/VantorShareService.h"

#include <atomic>

class CVantorSharedFileClient final : public CVantorSharingClient, public CUtilThreadSafeBase {
public:
    // How long the watch waits between two looks at the newest revision.
    static constexpr DWORD kWatchInterval = 30000;

    // Null: a client that only fetches by share code.
    explicit CVantorSharedFileClient(CVantorDoc* document);

    // The document's factory.
    static CVantorSharingClient* Make(CVantorDoc& document);

    // Trimmed; a code of 15 characters in five groups of three joined by "-".
    static CString FormatShareCode(const CString& code);

    // The path of the file fetched into the share folder of the code, waiting at the anchor; empty
    // when the fetch failed.
    CString FetchByShareCode(const CString& code, const RECT& anchor);

    // Requests the stop of the workers without waiting for them.
    void Release() override;
    using CUtilThreadSafeBase::Release;
    bool HoldsLock() const override { return m_locked; }
    CString GetLockHolder() const override;
    COleDateTime GetLockTime() const override;
    bool TakeLock(const RECT& button) override;
    void ReleaseLock(bool force) override;
    bool Share(const RECT& anchor) override;
    bool StartWatching() override;
    void QuietLockFailureNotice() override { m_quiet = true; }
    CString GetFailureText() const override;

    // The message of a lock that was not taken, by the lock worker's exit code.
    CString LockFailureMarkup(int exitCode) const;

private:
    ~CVantorSharedFileClient() override;

    // What the workers read, taken from the document on its own thread.
    struct CShareState {
        CString code;
        int revision = 0;
        CString path;
        CString user;
    };

    CShareState GetState() const;
    void SetState(const CShareState& state);
    // Runs the work on a worker while the caller waits at the anchor; the work's exit code.
    int RunWorker(WorkFunction<CVantorSharedFileClient*> work, LPCRECT anchor);
    // The new share's code and file name given to the document, which is saved; false when that fails.
    bool MoveDocumentIntoShare(const CString& code);
    bool ShowLockFailure(const RECT& anchor, int exitCode);
    void AddToRecentFiles(const CString& path, const CString& oldPath) const;

    static int CreateShareThread(CVantorSharedFileClient* client);
    static int UploadThread(CVantorSharedFileClient* client);
    static int FetchThread(CVantorSharedFileClient* client);
    static int LockThread(CVantorSharedFileClient* client);
    static int ReleaseThread(CVantorSharedFileClient* client);
    static int WatchSharedFileThread(CVantorSharedFileClient* client);
    void CheckForNewerRevision();

    CVantorDoc* const m_document;
    // Guards the fields below it up to the flags: written by one worker at a time and read by the
    // caller after its wait, or by the watch alongside.
    mutable CUtilThreadSafeCriticalSection m_stateLock;
    CShareState m_state;
    CString m_fetchedFile;
    CString m_newCode;
    CVantorShareService::CLockHolder m_holder;
    CStringA m_failureText;
    std::atomic<bool> m_failed = false;
    std::atomic<bool> m_locked = false;
    std::atomic<bool> m_quiet = false;
    bool m_watching = false;
};
