/*
 * Throws from the heap with auto-delete on, so Delete frees it.
 */
#include "platform/mfc/runtime/ResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CException)

void AfxThrowResourceException()
{
    throw new CResourceException;
}
