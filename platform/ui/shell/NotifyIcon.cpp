/*
 * Refuses each request without reading its arguments or keeping any state.
 */
#include "platform/ui/shell/NotifyIcon.h"

BOOL Shell_NotifyIconW(DWORD, PNOTIFYICONDATAW)
{
    return FALSE;
}
