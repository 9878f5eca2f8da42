/*
 * Peeks without removing, so that the framework's pump takes each message itself, until none
 * waits.
 */
#include "tests/support/mfc/ThreadPump.h"

#include "platform/mfc/WinThread.h"
#include "platform/ui/messages/MessagePump.h"

void PumpThroughThread()
{
    MSG waiting;
    while (PeekMessage(&waiting, nullptr, 0, 0, PM_NOREMOVE))
        AfxPumpMessage(&waiting);
}
