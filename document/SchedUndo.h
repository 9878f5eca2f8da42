#pragma once
// The undo journal of one document. Every edit is a step: opened with BeginStep (false: do not edit),
// told what is about to change through the recording calls (before it changes; the first recording
// of a thing in a step wins), closed with EndStep. The journal keeps the last 29 steps for undo and
// those undone for redo; undoing or redoing applies a step's records while a new step records what
// they overwrite, which becomes the step to redo or undo next.
//
// Steps run under the document's write lock, taken per depth (BeginDepth, EndDepth), on the
// document's application threads. Only the threads whose recording is suspended have a lock of
// their own. On a thread with a sharing client a depth that asks the server holds the server's write
// lock too, each local step goes to the other users, and theirs come in through ReceiveStep.

#include "document/SchedUndoDepth.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "model/seams/ObjUndoJournal.h"
#include "platform/win/BaseTypes.h"

#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <vector>

class CSchedBrowse;
class CSchedUndoDocument;

class CSchedUndo final : public CObjUndoJournal {
public:
    using CUndoDepth = CSchedUndoDepth;
    using CActivityUndoData = CSchedUndoActivityData;
    using CObjectUndoData = CSchedUndoObjectData;
    using CUndoDepths = std::list<CSchedUndoDepth>;

    static constexpr int kMaxSteps = 29;

    explicit CSchedUndo(CSchedUndoDocument& document) : m_document(document) {}
    ~CSchedUndo() { ClearAll(); }
    CSchedUndo(const CSchedUndo&) = delete;
    CSchedUndo& operator=(const CSchedUndo&) = delete;

    // Opening and closing. A step received from another user (fromServer) needs no Undo command.
    bool BeginStep(const CSchedBrowse* browse, const CString& title, DWORD updateMask, const RECT& rect,
                   bool fromServer = false);
    // Applies the step, or without apply takes it back; false when it was empty or taken back.
    bool EndStep(bool apply = true, const CSchedCellPtr* cellsAfter = nullptr);
    bool BeginDepth(const CString& title, bool askServer, const RECT& rect);
    void EndDepth();
    // Sharing with the other users of a file on the sharing server (SchedUndoSharing.cpp).
    // The text of a step another user took, as the server relayed it: read and applied as a step of
    // its own under the write lock, which it waits for; while the calling thread has a depth open, it
    // is kept and applied once that depth has ended. The journal is empty afterwards.
    void ReceiveStep(const CString& xml);
    // Runs the work at once while the calling thread holds no depth, else once its outermost depth
    // has ended, never inside it; work that answers false is kept and tried again at the next such
    // end. Each thread's work runs in the order it came.
    void RunOutsideDepths(std::function<bool()> work);
    // The work kept for a thread that no longer shows the document goes to another that does, after
    // its own, to run at that thread's next depth end; work the thread is running stays its own.
    void HandOnKeptWork(DWORD from, DWORD to);
    // Applies a step read from another user's text in a step of its own, then clears the journal.
    void ApplyReceivedStep(CSchedUndoDepth& step);
    // A detached step with the present state of everything the last step touched; empty without a
    // step. The caller releases its data.
    CSchedUndoDepth MakeAfterStep();
    // The server's write lock for a depth of the calling thread; false when it was refused or not
    // answered in time, with nothing held.
    bool RequestServerLock(const CString& title, const RECT& rect);
    bool ReleaseServerLock();
    int GetServerLockCount() const { return m_serverLockCount; }
    // The message that another user, named when known, has the document in the automatic mode.
    static void ShowWaitForUser(const CString& userName, const RECT& rect);
    // False when no step is open; received tells whether the open step came from another user.
    bool GetOpenStep(bool* received) const;
    // Null when no step is open.
    CSchedUndoDepth* GetOpenStepRecord() { return m_open ? &m_undo.back() : nullptr; }

    // Recording into the open step; nothing without one.
    void RecordObject(CObj& obj, int propId) override;
    bool HasOpenStep() override { return m_open; }
    void RecordActivity(CObjActivity& activity, int changeMask, const CDataObjs& days) override;
    void SuspendRecording() override;
    void ResumeRecording() override;
    bool IsRecordingSuspended() const override;
    void RecordSlot(CSchedule& schedule, const CSchedSlot& slot) override { RecordSlotCells(schedule, slot); }
    void RecordRangeSlots(CSchedule& schedule, const CSchedTime& time) override { RecordTimeCells(schedule, time); }
    // Every property of the object's kind, in the order of its collection's schema.
    void RecordAllProperties(CObj& obj);
    // An order move (CSchedUndoObjectData's bits); the step's action counter.
    int RecordObjectMove(CObj& obj, int moves);
    void RecordObjectMoves(const CDataObjs& objs, int moves);
    void RecordSlotCells(CSchedule& schedule, const CSchedSlot& slot);
    void RecordTimeCells(CSchedule& schedule, const CSchedTime& time);
    // The cells of every activity on the planned days of the list, or on all (null).
    void RecordAllActivityCells(const CDataObjs* days);
    // Constraint values: those of a kind and key before they change; and the present values of
    // every kind and key the step recorded, which give a closed step's state after the change.
    void RecordConstraintValues(CVantorConstInstance& instance, int kind, int key, const CVantorInstanceValues& values);
    void RecordPresentConstraintValues(const CSchedUndoDepth& step);

    // Undo and redo, as the commands run them, each in a depth of its own.
    void UndoLastStep();
    void RedoLastStep();
    // With rollBack the step is taken back for good: no redo step remains.
    void Undo(bool rollBack);
    void Redo();
    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
    // The title of the step that undo (redo) would take; empty when there is none.
    CString GetUndoTitle() const { return m_undo.empty() ? CString() : m_undo.back().m_title; }
    CString GetRedoTitle() const { return m_redo.empty() ? CString() : m_redo.back().m_title; }
    const CUndoDepths& GetUndoSteps() const { return m_undo; }
    const CUndoDepths& GetRedoSteps() const { return m_redo; }

    void ClearAll();
    void ClearRedo();

private:
    struct CStepContext {
        int scheduleMode = -1;
        const CSchedBrowse* browse = nullptr;
        std::shared_ptr<const CGridCellRanges> rangesBefore;
        std::shared_ptr<const CGridCellRanges> rangesAfter;
        CSchedPropBrowse propertiesSelection{-1};
        CString title;
        DWORD updateMask = 0;
        RECT rect{};
        bool received = false;
        bool inverse = false;
    };

    // What the step that records an undo or redo of the step starts from: the selections swapped.
    static CStepContext InverseContext(const CSchedUndoDepth& step);
    // Opens a new step at the tail of the undo list; false when the document does not allow one.
    bool StartStep(const CStepContext& context);
    bool EndStepInternal(bool apply, bool rollingBack, const CSchedCellPtr* cellsBefore, const CSchedCellPtr* cellsAfter);
    // Drops the step of the undo list at the position with its records.
    void DeleteUndoNode(CUndoDepths::iterator node);
    // The open step, when recording is not suspended on this thread.
    CSchedUndoDepth* GetRecordingStep();
    CSchedUndoObjectData& ObjectRecord(CSchedUndoDepth& step, CObj& obj);
    // Cells are kept for a schedule of its own and a day of the calendar.
    bool KeepsCellsOn(const CSchedule& schedule, const CDataObj& day);
    void RecordSlotCellsIn(CSchedUndoDepth& step, CSchedule& schedule, const CSchedSlot& slot);
    void NotifyAppliedSteps(CUndoDepths& applied, CUndoDepths& ended);
    // Sharing (SchedUndoSharing.cpp).
    // The after-state of the last step to the other users.
    void SendStep();
    // The work kept for the calling thread, once it holds no depth.
    void RunKeptWork();
    bool ApplyReceivedText(const CString& xml);
    // Records into the open step the present state of everything the step recorded.
    void RecordAfterState(const CSchedUndoDepth& last);
    // RecordActivity into the step (SchedUndo.cpp); without liftCells the activity's cells stay in
    // the timetable.
    void RecordActivityIn(CSchedUndoDepth& step, CObjActivity& activity, int changeMask, const CDataObjs& days,
                          bool liftCells);

    // Applying a step (SchedUndoRestore.cpp).
    void RestoreStep(CSchedUndoDepth& step);
    void RestoreProperties(CSchedUndoDepth& step);
    void RestoreActivities(CSchedUndoDepth& step);
    void RestoreElectives(CSchedUndoDepth& step);
    void RestoreCells(CSchedUndoDepth& step);
    void RestoreConstraintValues(CSchedUndoDepth& step);
    void StepRestoreProgress();

    CSchedUndoDocument& m_document;
    CUndoDepths m_undo;  // the oldest first; the open step is the last
    CUndoDepths m_redo;  // the next to redo is the last
    CUndoDepths m_applied;  // undone or redone since the depth began
    CUndoDepths m_ended;
    bool m_open = false;
    // Suspensions nest: a thread records again once each has been resumed.
    mutable CLockable<std::map<DWORD, int>> m_suspendedThreads;
    // The progress of the step being applied.
    DWORD m_restoreStart = 0;
    int m_restoreRemaining = 0;
    bool m_restoreProgress = false;
    // Server locks taken by the depths and not yet released.
    std::atomic<int> m_serverLockCount = 0;
    // Whether each open depth took the server's lock, the innermost last; only the thread that holds
    // the write lock touches it.
    std::vector<bool> m_depthServerLocks;
    // What RunOutsideDepths keeps, by the thread that has to run it; running while RunKeptWork takes
    // it, so that the depth a kept item ends does not take the items after it meanwhile.
    struct CKeptWork {
        std::deque<std::function<bool()>> work;
        bool running = false;
    };
    CLockable<std::map<DWORD, CKeptWork>> m_keptWork;
};
