/*
 * Answers the undo journal's questions and requests by passing them to the timetable document,
 * adapting arguments where the two differ. It keeps two pieces of state of its own: the thread
 * that has reserved the document for the automatic mode, and whether the progress frame now open
 * was opened here.
 */
#include "document/SchedUndoVantorDoc.h"

#include "document/VantorDoc.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/threads/UtilProgress.h"
#include "model/ObjActivity.h"
#include "model/SchedDay.h"
#include "platform/win/processes/Thread.h"
#include "schedule/conflicts/SchedConflictKinds.h"

bool CSchedUndoVantorDoc::IsCommandEnabled(UINT command)
{
    return m_document.IsCommandEnabled(command);
}

// The owner is read once, so both tests see the same value even if it changes meanwhile. A worker
// counts as its application thread: with owner 12, a worker of thread 12 compares as 12 and is not
// shut out. A thread that belongs to no application thread compares by its own id.
bool CSchedUndoVantorDoc::IsReservedByOtherThread()
{
    // The owner's workers run its automatic mode.
    const DWORD owner = m_automaticOwner;
    const CVantorAppThread* thread = GetCurrentVantorAppThread();
    return owner != 0 && (thread != nullptr ? thread->GetThreadId() : GetCurrentThreadId()) != owner;
}

bool CSchedUndoVantorDoc::LockWrite(const CString& holder, const RECT& rect)
{
    return m_document.WriteLock(holder, true, &rect);
}

void CSchedUndoVantorDoc::UnlockWrite()
{
    m_document.WriteUnlock(0);
}

bool CSchedUndoVantorDoc::HoldsWriteLock()
{
    // RunOutsideDepths relies on this answer to decide whether received work may run at once or
    // has to wait.
    return m_document.GetThreadCount() != 0;
}

void CSchedUndoVantorDoc::SendToViews(int operation)
{
    m_document.SendToViews(operation);
}

void CSchedUndoVantorDoc::SetModified(int part, int state, const CDataObj& day)
{
    m_document.SetModified(part, state, day);
}

CSchedSchedules* CSchedUndoVantorDoc::GetUndoSchedules()
{
    return &m_document.GetSchedules();
}

CSchedDay* CSchedUndoVantorDoc::GetDaySchedule(const CDataObj& day)
{
    return m_document.GetDaySchedule(day);
}

CDataObjs CSchedUndoVantorDoc::GetDocumentDays()
{
    CDataObjs days;
    for (const CSchedDay* day : m_document.GetDays()) {
        // Empty places in the document's list and records without a day are left out, so callers
        // get only days that are set.
        if (day != nullptr && day->m_day.IsSet())
            days.Add(day->m_day);
    }
    return days;
}

void CSchedUndoVantorDoc::DeleteActivity(CObjActivity& activity)
{
    m_document.DeleteActivity(&activity);
}

void CSchedUndoVantorDoc::RestoreActivity(CObjActivity& activity)
{
    m_document.RestoreActivity(&activity);
}

void CSchedUndoVantorDoc::MoveActivities(const CDataObjs& activities, bool up)
{
    // The document is given a list of its own to work on; the caller's stays as it was.
    CDataObjs sorted = activities;
    m_document.ShowActivityMoves(sorted, up);
}

void CSchedUndoVantorDoc::NotifyStepBegin(CSchedUndoDepth& /*step*/)
{
    m_document.NotifyStepBegin();
}

void CSchedUndoVantorDoc::ReplaceActivityCells(CSchedUndoDepth& step)
{
    m_document.ReplaceActivityCells(step);
}

int CSchedUndoVantorDoc::RebuildAfterChange(const CDataArrMap<int>& kinds, bool plain)
{
    // Only a step of the user's refits the cells to edited periods; undo and redo bring them back.
    return m_document.RebuildAfterChange(kinds, plain);
}

bool CSchedUndoVantorDoc::ApplyStep(CSchedUndoDepth& step)
{
    return m_document.ApplyStep(step);
}

void CSchedUndoVantorDoc::ShowRefusedPlacements(CSchedUndoDepth& step)
{
    m_document.ShowRefusedPlacements(step);
}

void CSchedUndoVantorDoc::NotifyStepEnd(const CSchedUndoDepth& step)
{
    m_document.NotifyStepEnd(step);
}

void CSchedUndoVantorDoc::ShowStepPlace(const CSchedUndoDepth& step, int /*flags*/)
{
    m_document.ShowStepPlace(step);
}

void CSchedUndoVantorDoc::LiftActivityCells(CSchedUndoDepth& /*step*/, CObjActivity& activity,
                                            CSchedUndoActivityData& record)
{
    m_document.LiftActivityCells(activity, record);
}

void CSchedUndoVantorDoc::MarkConflicts(const CDataObj& obj, const CDataObj& day)
{
    // What the slot held before the change is checked now, so that the recheck after the step tells
    // the new conflicts from the old.
    m_document.MarkConflicts(obj, day, false, true, CONFLICT_CHECK_DAYS);
}

void CSchedUndoVantorDoc::ClearAddedMarks(CSchedUndoDepth& step)
{
    CVantorDoc::ClearAddedMarks(step);
}

// The journal calls this once an apply has lasted long enough, with the entries still to do: of 80
// entries with 30 done, it passes 50. If a frame is already open or there are no windows to show
// it in, nothing is begun and the mark stays as it is.
void CSchedUndoVantorDoc::BeginUndoProgress(int entries)
{
    constexpr int kUndoProgressRange = 100;
    constexpr UINT kUndoPhrase = 3922;
    HWND bar = nullptr;
    HWND text = nullptr;
    if (m_undoProgressShown || IsProgressActive() || !m_document.GetProgressWindows(bar, text))
        return;
    BeginProgress(bar, text, kUndoProgressRange, CString());
    BeginProgressSteps(entries, kUndoProgressRange, GetDataPhrase(kUndoPhrase), 0, 100);
    m_undoProgressShown = true;
}

void CSchedUndoVantorDoc::StepUndoProgress()
{
    // The journal goes on stepping even when the frame was declined, so without this check the
    // steps would advance a frame that belongs to someone else.
    if (m_undoProgressShown)
        StepProgress(CString());
}

void CSchedUndoVantorDoc::EndUndoProgress()
{
    // Only a frame opened here is ended here; clearing the mark afterwards lets the next long
    // apply open one again.
    if (!m_undoProgressShown)
        return;
    EndProgress();
    m_undoProgressShown = false;
}
