#pragma once
// What the undo journal asks of the timetable document, answered by the document: its commands, its
// write lock with the busy window, its views, modified state, schedules and days, and its part of
// each step. The reservation for the automatic mode is kept here until the document keeps it itself.

#include "document/SchedUndoDocument.h"

#include <atomic>

class CVantorDoc;

class CSchedUndoVantorDoc final : public CSchedUndoDocument {
public:
    explicit CSchedUndoVantorDoc(CVantorDoc& document) : m_document(document) {}

    bool IsCommandEnabled(UINT command) override;
    bool IsReservedByOtherThread() override;
    bool LockWrite(const CString& holder, const RECT& rect) override;
    void UnlockWrite() override;
    bool HoldsWriteLock() override;
    void SendToViews(int operation) override;
    void SetModified(int part, int state, const CDataObj& day) override;
    CSchedSchedules* GetUndoSchedules() override;
    CSchedDay* GetDaySchedule(const CDataObj& day) override;
    CDataObjs GetDocumentDays() override;
    void DeleteActivity(CObjActivity& activity) override;
    void RestoreActivity(CObjActivity& activity) override;
    // The journal has moved the objects and recorded their moves.
    void MoveActivities(const CDataObjs& activities, bool up) override;

    // The document's part of a step (VantorDocApply.cpp).
    void NotifyStepBegin(CSchedUndoDepth& step) override;
    void ReplaceActivityCells(CSchedUndoDepth& step) override;
    int RebuildAfterChange(const CDataArrMap<int>& kinds, bool plain) override;
    bool ApplyStep(CSchedUndoDepth& step) override;
    void ShowRefusedPlacements(CSchedUndoDepth& step) override;
    void NotifyStepEnd(const CSchedUndoDepth& step) override;
    void ShowStepPlace(const CSchedUndoDepth& step, int flags) override;
    void LiftActivityCells(CSchedUndoDepth& step, CObjActivity& activity, CSchedUndoActivityData& record) override;
    void MarkConflicts(const CDataObj& obj, const CDataObj& day) override;
    void ClearAddedMarks(CSchedUndoDepth& step) override;
    // On the calling thread's main window, unless a frame is open already: its owner shows the
    // progress then, and this one neither steps nor ends it.
    void BeginUndoProgress(int entries) override;
    void StepUndoProgress() override;
    void EndUndoProgress() override;

    // The application thread that has the document in the automatic mode; 0 for none.
    void SetAutomaticOwner(DWORD threadId) { m_automaticOwner = threadId; }

private:
    CVantorDoc& m_document;
    std::atomic<DWORD> m_automaticOwner = 0;
    bool m_undoProgressShown = false;
};
