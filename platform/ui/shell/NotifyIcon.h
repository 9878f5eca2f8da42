#pragma once
// The taskbar's notification area. The layer has none, so every request is refused and the message
// "TaskbarCreated", which tells of a new taskbar, is never sent.

#include "platform/ui/WindowTypes.h"

inline constexpr DWORD NIM_ADD = 0x00000000;
inline constexpr DWORD NIM_MODIFY = 0x00000001;
inline constexpr DWORD NIM_DELETE = 0x00000002;

inline constexpr UINT NIF_MESSAGE = 0x00000001;
inline constexpr UINT NIF_ICON = 0x00000002;
inline constexpr UINT NIF_TIP = 0x00000004;

struct NOTIFYICONDATAW {
    DWORD cbSize = sizeof(NOTIFYICONDATAW);
    HWND hWnd = nullptr;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    HICON hIcon = nullptr;
    WCHAR szTip[128] = {};
};
using PNOTIFYICONDATAW = NOTIFYICONDATAW*;

// FALSE for every request, touching no window.
BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data);
