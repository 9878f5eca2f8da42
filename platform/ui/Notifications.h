#pragma once
// What controls tell their parents. A WM_COMMAND notification carries its code in wParam's high
// word; a WM_NOTIFY carries a record that starts with NMHDR, the rest of it the control's own.

#include "platform/ui/WindowTypes.h"

struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;  // the notification; the common controls' codes are negative
};
using LPNMHDR = NMHDR*;

// The WM_COMMAND notifications that the framework's map entries name.
inline constexpr int BN_CLICKED = 0;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int EN_CHANGE = 0x0300;
