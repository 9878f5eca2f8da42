#include "document/SchedUndoVantorDoc.h"

#include "document/VantorDoc.h"
#include "model/ObjActivity.h"
#include "model/SchedDay.h"
#include "platform/win/Thread.h"

bool CSchedUndoVantorDoc::IsCommandEnabled(UINT command)
{
    return m_document.IsCommandEnabled(command);
}

bool CSchedUndoVantorDoc::IsReservedByOtherThread()
{
    const DWORD owner = m_automaticOwner;
    return owner != 0 && owner != GetCurrentThreadId();
}

bool CSchedUndoVantorDoc::LockWrite(const CString& holder, const RECT& rect)
{
    return m_document.WriteLock(holder, true, &rect);
}

void CSchedUndoVantorDoc::UnlockWrite()
{
    m_document.WriteUnlock(0);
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
    CDataObjs sorted = activities;
    m_document.ShowActivityMoves(sorted, up);
}
