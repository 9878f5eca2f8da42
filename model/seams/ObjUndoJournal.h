#pragma once
// What objects ask of the undo journal of the calling thread's document: to keep a value, or what a
// change of an activity touches, before it changes, and whether a step is open. The journal belongs to
// the document, above the object core; start-up installs the lookup of the calling thread's journal,
// tests install their own.

class CDataObjs;
class CObj;
class CObjActivity;
class CSchedSlot;
class CSchedTime;
class CSchedule;

class CObjUndoJournal {
public:
    // Keeps the object's value of the property in the open step, before it changes; nothing while no
    // step is open.
    virtual void RecordObject(CObj& obj, int propId) = 0;
    // Whether an editing command has a step open.
    virtual bool HasOpenStep() = 0;
    // Keeps what the step needs of the activity before it changes, once per activity and step, the
    // masks joined: 0x4, 0x10, 0x20 and 0x40 a copy of its values; 0x4 and 0x200 its cells; 0x1 its
    // cells on the listed days (every day for an empty list). Nothing while no step is open.
    virtual void RecordActivity(CObjActivity& activity, int changeMask, const CDataObjs& days) = 0;
    // Recording stops and starts again for the calling thread only, as a schedule fills a day from the
    // activities' schedules. A journal that keeps no schedule slots has nothing to stop.
    virtual void SuspendRecording() {}
    virtual void ResumeRecording() {}
    virtual bool IsRecordingSuspended() const { return false; }
    // Keeps a schedule slot's cells in the open step before they change; nothing while no step is open,
    // while recording is suspended on this thread, or for a schedule over a base schedule. The range
    // form keeps every slot from the range's first to its last.
    virtual void RecordSlot(CSchedule& /*schedule*/, const CSchedSlot& /*slot*/) {}
    virtual void RecordRangeSlots(CSchedule& /*schedule*/, const CSchedTime& /*time*/) {}

protected:
    ~CObjUndoJournal() = default;
};

// The journal of the calling thread's document, or null.
using CObjUndoLookup = CObjUndoJournal* (*)();

// Null removes the lookup.
void SetUndoLookup(CObjUndoLookup lookup);
// Null without a lookup or without a journal.
CObjUndoJournal* GetCurrentUndo();

// Stops the calling thread's recording in its journal for as long as it lives.
class CObjUndoRecordingPause {
public:
    CObjUndoRecordingPause();
    ~CObjUndoRecordingPause();
    CObjUndoRecordingPause(const CObjUndoRecordingPause&) = delete;
    CObjUndoRecordingPause& operator=(const CObjUndoRecordingPause&) = delete;

    // One lives on the calling thread: what the thread would record goes nowhere, so that the journal
    // need not be looked up for it.
    static bool IsActive();

private:
    CObjUndoJournal* m_journal;
};
