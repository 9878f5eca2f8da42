#include "document/SchedUndo.h"

#include "document/SchedUndoDocument.h"
#include "document/VantorRemoteConnection.h"

void CSchedUndo::ReceiveStep(const CString& /*xml*/)
{
}

void CSchedUndo::ApplyReceivedStep(CSchedUndoDepth& /*step*/)
{
}

CSchedUndoDepth CSchedUndo::MakeAfterStep()
{
    return CSchedUndoDepth();
}

bool CSchedUndo::RequestServerLock(const CString& /*title*/, const RECT& /*rect*/)
{
    return true;
}

bool CSchedUndo::ReleaseServerLock()
{
    return true;
}

void CSchedUndo::ShowWaitForUser(const CString& /*userName*/, const RECT& /*rect*/)
{
}

void CSchedUndo::SendStep()
{
}

void CSchedUndo::ApplyKeptSteps()
{
}

bool CSchedUndo::ApplyReceivedText(const CString& /*xml*/)
{
    return true;
}
