/*
 * Plays the document an undo journal works on: it answers the journal's calls from settable flags
 * and writes them into public lists and counters that a test checks afterwards. The constructor
 * makes the object reachable through two lookups, and the tree document's BeginUndoDepth and
 * EndUndoDepth lead into the same journal. Write locking goes to a real lock, whose count for the
 * calling thread decides whether it is held. The lookups share one static pointer, so only one
 * instance can be current at a time.
 */
#pragma once
// For the journal's tests: the document side of the undo journal over the test institution and its
// schedules, with a real write lock, that writes down what the journal tells it; the journal itself as
// the calling thread's; and the trees' document, whose undo depths are the journal's.

#include "document/SchedUndo.h"
#include "document/SchedUndoDocument.h"
#include "foundation/data/DataObjs.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "model/seams/ObjTreeDocument.h"
#include "model/seams/ObjUndoJournal.h"
#include "tests/document/TestUndoSchool.h"

#include <vector>

namespace test {

class TestUndoDocument : public UndoSchool, public CSchedUndoDocument, public CObjTreeDocument {
public:
    TestUndoDocument()
    {
        s_current = this;
        SetUndoLookup([]() -> CObjUndoJournal* { return &s_current->journal; });
        SetTreeDocumentLookup([]() -> CObjTreeDocument* { return s_current; });
    }
    ~TestUndoDocument() override
    {
        // Cleared while the lookups and all members still exist; the journal is declared first, so
        // on its own it would be destroyed after m_lock and the lists.
        journal.ClearAll();
        SetTreeDocumentLookup(nullptr);
        SetUndoLookup(nullptr);
        s_current = nullptr;
    }
    TestUndoDocument(const TestUndoDocument&) = delete;
    TestUndoDocument& operator=(const TestUndoDocument&) = delete;

    bool IsCommandEnabled(UINT command) override { return command != 2965 || m_editable; }
    bool IsReservedByOtherThread() override { return m_reservedElsewhere; }
    bool LockWrite(const CString& holder, const RECT& rect) override
    {
        // Noted before the lock is tried, so a refused request is listed too.
        m_holders.push_back(holder);
        m_lockRects.push_back(rect);
        return m_lock.WriteLock(holder, false, &rect);
    }
    void UnlockWrite() override { m_lock.WriteUnlock(0); }
    bool HoldsWriteLock() override { return m_lock.GetThreadCount() != 0; }
    void SendToViews(int operation) override { m_viewCodes.push_back(operation); }
    void SetModified(int part, int state, const CDataObj&) override
    {
        if (state != 0)
            m_modifiedParts.push_back(part);
    }
    CSchedSchedules* GetUndoSchedules() override { return &schedules; }
    CSchedDay* GetDaySchedule(const CDataObj& day) override { return document.GetDaySchedule(day); }
    CDataObjs GetDocumentDays() override { return m_days; }
    // Counts the call even when m_applies makes it report failure.
    bool ApplyStep(CSchedUndoDepth&) override
    {
        ++m_appliedSteps;
        return m_applies;
    }
    void BeginUndoProgress(int) override { ++m_progressShown; }

    bool IsSharedWritable() override { return false; }
    bool BeginUndoDepth(const CString& title, bool shared, const RECT* rect) override
    {
        // A null rectangle reaches the journal as an all-zero one.
        return journal.BeginDepth(title, shared, rect != nullptr ? *rect : RECT{});
    }
    void EndUndoDepth() override { journal.EndDepth(); }
    void SendListSort(int, int, bool, int) override {}
    void OnKindsChanged(const CDataArrMap<int>&) override {}

    // The calling thread's write nesting.
    int GetWriteDepth() { return m_lock.GetThreadCount(); }

    CSchedUndo journal{*this};
    bool m_editable = true;
    bool m_reservedElsewhere = false;
    bool m_applies = true;
    CDataObjs m_days;
    std::vector<CString> m_holders;
    std::vector<RECT> m_lockRects;
    std::vector<int> m_viewCodes;
    std::vector<int> m_modifiedParts;
    int m_appliedSteps = 0;
    int m_progressShown = 0;

private:
    // The lookups take lambdas without captures, which can reach the instance only through a
    // static.
    static inline TestUndoDocument* s_current = nullptr;
    CUtilThreadSafeReadWriteCriticalSection m_lock{16};
};

}  // namespace test
