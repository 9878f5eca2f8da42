/*
 * Throws the user exception as a heap pointer, which the framework's catch handling deletes.
 */
#include "platform/mfc/UserException.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException()
{
    throw new CUserException;
}
