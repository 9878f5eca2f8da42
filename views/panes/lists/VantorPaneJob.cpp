/*
 * Carries a pane job from its start on the window's thread to its end on the queue's, and gives
 * jobs their means to reach the window. Queue gives the record away once its thread exists;
 * Finish, which also runs for a job that handed its data over, deletes it. The helpers poll the
 * stop flag between rows and split the progress: a filter uses all of it, an update one half for
 * removing and one for adding.
 */
#include "views/panes/lists/VantorPaneJob.h"

#include "foundation/threads/UtilLockedWindows.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/win/processes/Thread.h"

#include <vector>

CVantorPaneJob::CVantorPaneJob(CListThreads& queue, CUtilThreadSafeReadWriteCriticalSection& documentLock,
                               HWND listWindow, bool busyOverlay)
    : m_queue(queue)
    , m_documentLock(documentLock)
    , m_listWindow(listWindow)
    , m_busyOverlay(busyOverlay)
{
}

bool CVantorPaneJob::Queue(std::unique_ptr<CVantorPaneJob> job, CUtilWorkingThread::Callback callback,
                           const char* threadName)
{
    // Suspended until the queue resumes it, the thread needs no lock while it is made.
    CUtilWorkingThread* thread = StartWorkingThread(callback, threadName, job.get(), THREAD_PRIORITY_NORMAL,
                                                    CREATE_SUSPENDED);
    // The job still owns the record here, so returning deletes it; the window has not been locked
    // yet.
    if (thread == nullptr)
        return false;
    // The window's thread locks it; the job lets go wherever it ends.
    if (job->m_busyOverlay)
        CUtilLockedWindows::Instance().LockWindowWhileBusy(job->m_listWindow);
    // Read before the release: once queued, the thread may run to its end and delete the record,
    // so nothing below touches the job.
    CListThreads& queue = job->m_queue;
    job.release();
    queue.QueueThread(thread);
    return true;
}

void CVantorPaneJob::Finish(bool stale)
{
    if (!stale) {
        // The read lock ends with this block, before the next job is resumed.
        const CUtilThreadSafeLockRead read(m_documentLock);
        Work();
    }
    m_queue.RemoveHeadAndResumeNext();
    // Also done for a stale job, since Queue locked the window once for each job.
    if (m_busyOverlay)
        CUtilLockedWindows::Instance().UnlockWindowAfterBusy(m_listWindow, false);
    delete this;
}

void CVantorPaneJob::ReportProgress(int percent) const
{
    if (m_busyOverlay)
        CUtilLockedWindows::Instance().SetLockedWindowProgress(m_listWindow, percent);
}

LRESULT CVantorPaneJob::Call(int code, std::initializer_list<void*> arguments, void* result) const
{
    // Lives on this stack, which works because SendMessage returns only when the window has
    // handled it. The window's thread must therefore not block waiting for this job.
    CUtilWorkingThreadMessageData data(false, 0);
    std::size_t slot = 0;
    for (void* argument : arguments)
        data.m_slots.at(slot++) = argument;
    data.m_result = result;
    return SendMessage(m_listWindow, WM_APP_THREAD_CALL, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&data));
}

void CVantorPaneJob::SendRowVisibility(int rows, const std::function<bool(int index)>& visible, int showCode,
                                       int redrawCode) const
{
    if (rows <= 0)
        return;
    std::vector<int> hidden(static_cast<std::size_t>(rows), 0);
    for (int index = 0; index < rows && !IsStopped(); ++index) {
        ReportProgress((index + 1) * 100 / rows);
        hidden[static_cast<std::size_t>(index)] = visible(index) ? 0 : 1;
    }
    // A stopped loop leaves the remaining flags at 0, which would show unchecked rows, so nothing
    // is sent and the list stays as it was.
    if (IsStopped())
        return;
    int first = 1;
    Call(showCode, {&first, &rows, hidden.data()});
    Call(redrawCode, {});
}

void CVantorPaneJob::RemoveCoveredRows(int& rows, const std::function<bool(int row)>& covered, int removeCode) const
{
    for (int row = 1; row <= rows && !IsStopped(); ++row) {
        ReportProgress(row * 50 / rows);
        if (covered(row)) {
            Call(removeCode, {&row});
            // The next row has moved up into this number and must be checked too. Removing row 2
            // of 4 makes the old row 3 the new 2, and the count 3.
            --row;
            --rows;
        }
    }
}

void CVantorPaneJob::ReportEntryProgress(int index, int entries) const
{
    // Of 4 entries, index 0 gives 62 and index 3 gives 100. The entries must not be 0, which holds
    // for a call from within a loop over them.
    ReportProgress(50 + (index * 50 + 50) / entries);
}
