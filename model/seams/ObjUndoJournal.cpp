/*
 * Finds the undo journal through an installed lookup and pauses its recording for a scope's
 * lifetime, counting nested pauses per thread.
 */
#include "model/seams/ObjUndoJournal.h"

namespace {

CObjUndoLookup g_undoLookup = nullptr;
thread_local int t_recordingPauses = 0;

}  // namespace

void SetUndoLookup(CObjUndoLookup lookup)
{
    g_undoLookup = lookup;
}

CObjUndoJournal* GetCurrentUndo()
{
    return g_undoLookup != nullptr ? g_undoLookup() : nullptr;
}

CObjUndoRecordingPause::CObjUndoRecordingPause() : m_journal(GetCurrentUndo())
{
    ++t_recordingPauses;
    if (m_journal != nullptr)
        m_journal->SuspendRecording();
}

CObjUndoRecordingPause::~CObjUndoRecordingPause()
{
    // Uses the journal found at construction, not a new lookup, so that each suspend meets its
    // resume.
    if (m_journal != nullptr)
        m_journal->ResumeRecording();
    --t_recordingPauses;
}

bool CObjUndoRecordingPause::IsActive()
{
    return t_recordingPauses > 0;
}
