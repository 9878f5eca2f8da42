/*
 * Starts OLE on the calling thread; the control container call does nothing.
 */
#include "platform/mfc/OleInit.h"

#include "platform/win/com/ComApartment.h"

BOOL AfxOleInit()
{
    // S_FALSE, for a thread initialised already, is also a success.
    return OleInitialize(nullptr) >= 0 ? TRUE : FALSE;
}

void AfxEnableControlContainer()
{
}
