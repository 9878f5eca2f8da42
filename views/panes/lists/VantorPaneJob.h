#pragma once
// The scheme every job of the side pane's lists follows. The starter copies what the job needs into
// the job's record on the user-interface thread, locks the list window as busy and queues a thread
// created suspended; the queue runs its jobs one at a time. A job that finds a later one of its own
// kind behind it hands its data over and does no work, so a burst of requests costs one run. The work
// runs under the document's read lock and stops at the queue's waiting flag; at its end the job takes
// itself off the queue, resumes the next one, lets go of the busy lock and deletes its record.

#include "foundation/threads/ListThreads.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

#include <functional>
#include <initializer_list>
#include <memory>

class CVantorPaneJob {
public:
    CVantorPaneJob(const CVantorPaneJob&) = delete;
    CVantorPaneJob& operator=(const CVantorPaneJob&) = delete;
    virtual ~CVantorPaneJob() = default;

    // On the list window's thread. False when the thread cannot start: the record is gone and the
    // queue as it was.
    template <class Job>
    static bool Start(std::unique_ptr<Job> job, const char* threadName)
    {
        return Queue(std::move(job), &Run<Job>, threadName);
    }

protected:
    // With busyOverlay the list window shows the overlay while the job is queued and runs.
    CVantorPaneJob(CListThreads& queue, CUtilThreadSafeReadWriteCriticalSection& documentLock, HWND listWindow,
                   bool busyOverlay);

    // A later job of the same kind waits behind this one, which does no work: by default its data is
    // simply dropped. A job whose data the later one must take in hides this with its own
    // HandOverTo(Job& later), which runs under the queue's lock while the later job is suspended.
    void HandOverTo(CVantorPaneJob&) {}
    virtual void Work() = 0;

    bool IsStopped() const { return m_queue.GetStopFlag()->load(); }
    HWND GetListWindow() const { return m_listWindow; }
    // The percentage of the overlay.
    void ReportProgress(int percent) const;
    // The list window runs the operation on its thread; the slots point at the arguments in order.
    LRESULT Call(int code, std::initializer_list<void*> arguments, void* result = nullptr) const;

    // The rows 1 to the count, each hidden unless visible (its index from 0), sent to the window with
    // a redraw when the job was not stopped meanwhile. Over the whole band of progress.
    void SendRowVisibility(int rows, const std::function<bool(int index)>& visible, int showCode, int redrawCode) const;
    // An update's first half of progress: the rows 1 to the count, each removed that covered names;
    // the count follows the removals.
    void RemoveCoveredRows(int& rows, const std::function<bool(int row)>& covered, int removeCode) const;
    // Its second half, as the entry of the index (from 0) of so many is taken in.
    void ReportEntryProgress(int index, int entries) const;

private:
    static bool Queue(std::unique_ptr<CVantorPaneJob> job, CUtilWorkingThread::Callback callback,
                      const char* threadName);

    template <class Job>
    static int Run(LPVOID parameter)
    {
        auto* job = static_cast<Job*>(parameter);
        bool stale = false;
        {
            const CUtilThreadSafeLock guard(job->m_queue);
            if (CountWorkingThreads(job->m_queue, &Run<Job>) > 1) {
                stale = true;
                if (CUtilWorkingThread* later = FindWorkingThread(job->m_queue, &Run<Job>))
                    job->HandOverTo(*static_cast<Job*>(later->GetParameter()));
            }
        }
        job->Finish(stale);
        return 0;
    }

    // Works unless stale, then hands the queue on and deletes the record.
    void Finish(bool stale);

    CListThreads& m_queue;
    CUtilThreadSafeReadWriteCriticalSection& m_documentLock;
    const HWND m_listWindow;
    const bool m_busyOverlay;
};
