/*
 * Checks that Shell_NotifyIconW returns FALSE for adding, modifying and deleting an icon, and for
 * a null data pointer too.
 */
#include "platform/ui/shell/NotifyIcon.h"

#include <gtest/gtest.h>

TEST(NotifyIcon, EveryRequestIsRefused)
{
    NOTIFYICONDATAW data;
    data.uID = 7;
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = 0x8001;
    for (const DWORD message : {NIM_ADD, NIM_MODIFY, NIM_DELETE})
        EXPECT_FALSE(Shell_NotifyIconW(message, &data)) << message;
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, nullptr));
}
