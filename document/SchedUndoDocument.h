#pragma once
// What the undo journal asks of its document: whether it may edit now, the write lock around a depth,
// the views to tell, the modified state, the schedules and the days' records; and the places where the
// document takes part in a step (re-placing changed activities, rebuilding lesson times, applying a
// step to the schedules, the conflicts and the views, deleting, restoring and reordering activities).
// Each place does nothing by default, for a document that takes no part in it.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CObjActivity;
class CSchedDay;
class CSchedSchedules;
class CSchedUndoActivityData;
class CSchedUndoDepth;

class CSchedUndoDocument {
public:
    virtual bool IsCommandEnabled(UINT command) = 0;
    // Another application thread of the process has the document in the automatic mode.
    virtual bool IsReservedByOtherThread() = 0;
    // The write lock, taken for the holder through the busy window placed at the rectangle; false when
    // the wait did not succeed. Re-entrant for the thread that holds it.
    virtual bool LockWrite(const CString& holder, const RECT& rect) = 0;
    virtual void UnlockWrite() = 0;
    // Whether the calling thread holds the write lock.
    virtual bool HoldsWriteLock() = 0;
    // The operation, without data, to every view of the document in turn.
    virtual void SendToViews(int operation) = 0;
    virtual void SetModified(int part, int state, const CDataObj& day) = 0;
    virtual CSchedSchedules* GetUndoSchedules() = 0;
    // The record of a planned or changes day; null for any other object.
    virtual CSchedDay* GetDaySchedule(const CDataObj& day) = 0;
    // Every day of the document's calendar.
    virtual CDataObjs GetDocumentDays() = 0;

    // The document's part of a step.
    virtual void NotifyStepBegin(CSchedUndoDepth& /*step*/) {}
    // Re-places the cells of the step's changed activities; the count is added to the step.
    virtual void ReplaceActivityCells(CSchedUndoDepth& /*step*/) {}
    // Lesson times rebuilt after objects of the kinds changed; the count of cells moved.
    virtual int RebuildAfterChange(const CDataArrMap<int>& /*kinds*/, bool /*plain*/) { return 0; }
    // False when the document cannot take the step: the journal then takes it back.
    virtual bool ApplyStep(CSchedUndoDepth& /*step*/) { return true; }
    // A step that changed nothing is not applied: the placements its edit refused are still shown.
    virtual void ShowRefusedPlacements(CSchedUndoDepth& /*step*/) {}
    virtual void NotifyStepEnd(const CSchedUndoDepth& /*step*/) {}
    virtual void ShowStepPlace(const CSchedUndoDepth& /*step*/, int /*flags*/) {}
    // Takes the activity's cells into its record.
    virtual void LiftActivityCells(CSchedUndoDepth& /*step*/, CObjActivity& /*activity*/,
                                   CSchedUndoActivityData& /*record*/) {}
    // The object's conflicts on the day are to be checked again.
    virtual void MarkConflicts(const CDataObj& /*obj*/, const CDataObj& /*day*/) {}
    // The objects made in the step are no longer new.
    virtual void ClearAddedMarks(CSchedUndoDepth& /*step*/) {}
    virtual void DeleteActivity(CObjActivity& /*activity*/) {}
    virtual void RestoreActivity(CObjActivity& /*activity*/) {}
    virtual void MoveActivities(const CDataObjs& /*activities*/, bool /*up*/) {}
    // The progress of a long apply, shown only once it lasted: begun with the entries left, one step
    // an entry, then ended.
    virtual void BeginUndoProgress(int /*entries*/) {}
    virtual void StepUndoProgress() {}
    virtual void EndUndoProgress() {}

protected:
    ~CSchedUndoDocument() = default;
};
