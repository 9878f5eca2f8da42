#include "views/VantorGridJob.h"

#include "document/VantorDoc.h"
#include "foundation/threads/ListThreads.h"
#include "foundation/threads/UtilLockedWindows.h"
#include "foundation/threads/UtilProgress.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/ui/messages/SendMessage.h"
#include "views/VantorView.h"

#include <memory>

namespace {

// A job that runs at once lets the queue run after its first position and every tenth one.
constexpr int kPumpInterval = 10;

class CGridJobRun {
public:
    explicit CGridJobRun(CGridJob& job) : m_job(job) {}

    void Run()
    {
        if (!m_job.threaded || !HandOver()) {
            // The model stays as the job reads it; the view's own thread needs no lock.
            CUtilThreadSafeLockRead read(m_job.threaded ? m_job.view->GetDoc() : nullptr);
            Compose();
        }
        if (!m_job.threaded && m_job.cells != nullptr && !m_job.cells->IsEmpty())
            m_job.view->SelectRefreshedCells(*m_job.browse, *m_job.cells, m_job.ranges);
        if (m_job.lockGrid) {
            // Lifting the overlay repaints the whole grid: a stretch of its own, not one more after the
            // layout of a rebuilt one.
            if (!m_job.threaded && (m_job.steps & CGridJob::kRebuild) != 0)
                PumpProgressMessages();
            CUtilLockedWindows::Instance().UnlockWindowAfterBusy(m_job.gridWindow, true);
        }
        // The grid and the browse live on the view's thread: their releases run there.
        BYTE use = 1;
        Step(kOpReleaseGridJob, &m_job.grid, &use, &m_job.browse);
        if (m_job.threaded)
            m_job.jobList->RemoveHeadAndResumeNext();
    }

private:
    bool Stopped() const { return m_job.jobList->IsWaiting(); }

    // A later job of the same grid takes this job's work, which then only lets go.
    bool HandOver()
    {
        CUtilThreadSafeLock guard(*m_job.jobList);
        for (POSITION at = m_job.jobList->GetHeadPosition(); at != nullptr;) {
            auto* const thread = dynamic_cast<CUtilWorkingThread*>(m_job.jobList->GetNext(at));
            if (thread == nullptr || thread->GetCallback() != &RunGridJob || thread->GetParameter() == &m_job)
                continue;
            auto* const later = static_cast<CGridJob*>(thread->GetParameter());
            if (later->grid != m_job.grid)
                continue;
            later->steps |= m_job.steps;
            for (POSITION position = m_job.pending.GetStartPosition(); position != nullptr;) {
                DWORD key = 0;
                int value = 0;
                m_job.pending.GetNextAssoc(position, key, value);
                later->pending.SetAt(key, value);
            }
            return true;
        }
        return false;
    }

    void Compose()
    {
        Step(kOpSetGridBrowse, &m_job.browse);
        if (!Stopped() && (m_job.steps & CGridJob::kRebuild) != 0)
            Step(kOpBuildGrid, &m_job.browse);
        if (!Stopped() && (m_job.steps & CGridJob::kRedrawAll) != 0) {
            Step(kOpRedrawAllCells, &m_job.browse);
            m_job.steps |= CGridJob::kCompose;
        }
        if (!Stopped() && (m_job.steps & CGridJob::kCompose) != 0) {
            Step(kOpUpdateChangeMarks, &m_job.browse);
            Step(kOpTakePendingCells, &m_job.browse, &m_job.pending);
            Visit(m_job.pending, WM_APP_GRID_FILL_CELL);
            // Collected after the pending ones were composed, so that the sequence numbers of every
            // other lesson of their activities are composed again too.
            Step(kOpCollectChangedCells, &m_job.browse, &m_job.changed, &m_job.pending);
            Visit(m_job.changed, WM_APP_GRID_FILL_CELL);
        }
        Visit(m_job.pending, WM_APP_GRID_UPDATE_CELL);
        Visit(m_job.changed, WM_APP_GRID_UPDATE_CELL);
        if (!Stopped())
            Step(kOpFinishGridJob, &m_job.browse, &m_job.steps);
    }

    // Every position of the map composed (or only repainted), until a wait for the job list stops it.
    void Visit(const CGridMapRowCol<int>& positions, UINT message)
    {
        const auto count = static_cast<int>(positions.GetCount());
        int done = 0;
        for (POSITION at = positions.GetStartPosition(); at != nullptr && !Stopped();) {
            DWORD key = 0;
            int value = 0;
            positions.GetNextAssoc(at, key, value);
            const LPARAM position = CGridJob::PositionParam(CGridMapRowCol<int>::CellOf(key));
            const auto grid = reinterpret_cast<WPARAM>(m_job.gridWindow);
            if (m_job.threaded)
                ::SendMessage(m_job.answerWindow, message, grid, position);
            else if (message == WM_APP_GRID_FILL_CELL)
                m_job.view->OnGridFillCell(grid, position);
            else
                m_job.view->OnGridUpdateCell(grid, position);
            ++done;
            if (message != WM_APP_GRID_FILL_CELL)
                continue;
            if (!m_job.threaded && (done == 1 || done % kPumpInterval == 1))
                PumpProgressMessages();
            if (m_job.lockGrid)
                CUtilLockedWindows::Instance().SetLockedWindowProgress(m_job.gridWindow, done * 100 / count);
        }
    }

    // On the view's thread: sent there from a working thread, else called.
    void Step(int code, void* first, void* second = nullptr, void* third = nullptr)
    {
        CUtilWorkingThreadMessageData data(false, 0);
        data.m_slots[0] = first;
        data.m_slots[1] = second;
        data.m_slots[2] = third;
        if (m_job.threaded)
            ::SendMessage(m_job.viewWindow, WM_APP_THREAD_CALL, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&data));
        else
            m_job.view->RunGridJobOperation(code, data);
    }

    CGridJob& m_job;
};

}  // namespace

int RunGridJob(LPVOID parameter)
{
    const std::unique_ptr<CGridJob> job(static_cast<CGridJob*>(parameter));
    CGridJobRun(*job).Run();
    return 0;
}
