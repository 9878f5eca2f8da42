#include "platform/ui/NotifyIcon.h"

BOOL Shell_NotifyIconW(DWORD, PNOTIFYICONDATAW)
{
    return FALSE;
}
