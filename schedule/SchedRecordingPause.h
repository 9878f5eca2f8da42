#pragma once
// Stops the calling thread's undo recording for as long as it lives, while the schedules file cells
// that no step made: a day filled from its activities, or read from the file.

#include "model/seams/ObjUndoJournal.h"

class CSchedRecordingPause {
public:
    CSchedRecordingPause() : m_journal(GetCurrentUndo())
    {
        if (m_journal != nullptr)
            m_journal->SuspendRecording();
    }
    ~CSchedRecordingPause()
    {
        if (m_journal != nullptr)
            m_journal->ResumeRecording();
    }
    CSchedRecordingPause(const CSchedRecordingPause&) = delete;
    CSchedRecordingPause& operator=(const CSchedRecordingPause&) = delete;

private:
    CObjUndoJournal* m_journal;
};
