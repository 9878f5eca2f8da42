/*
 * Throws a heap-made exception without message text; GetErrorMessage answers FALSE.
 */
#include "platform/mfc/runtime/UserException.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException()
{
    throw new CUserException;
}
