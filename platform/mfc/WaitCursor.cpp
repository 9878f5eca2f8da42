/*
 * Ties one begin and one end of the application's wait cursor to a scope.
 */
#include "platform/mfc/WaitCursor.h"

#include "platform/mfc/WinApp.h"

CWaitCursor::CWaitCursor()
{
    DoApplicationWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    DoApplicationWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    DoApplicationWaitCursor(0);
}
