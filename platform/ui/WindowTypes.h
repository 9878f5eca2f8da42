#pragma once
// The handles and records of windows and their messages. A window handle is a 32-bit value, an
// index and a generation in the process's window table, so that callers may keep it in a 32-bit
// field; it is never dereferenced, and a handle whose window has gone never reaches another one.

#include "platform/win/BaseTypes.h"

struct HWND__;
using HWND = HWND__*;
// Menus are a handle kind of their own; a child window's creation passes its control id in one.
struct HMENU__;
using HMENU = HMENU__*;
// Icons and cursors are one handle kind; window classes keep them for the layers that draw them.
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
// The files of a drop (WM_DROPFILES).
struct HDROP__;
using HDROP = HDROP__*;

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;              // the cursor, in screen coordinates, when the message was queued
    DWORD lPrivate = 0;    // a back end's key record: the key-down's character and the toggles (Input.h)
};
using LPMSG = MSG*;

constexpr WPARAM MAKEWPARAM(WORD low, WORD high)
{
    return static_cast<WPARAM>(MAKELONG(low, high));
}

constexpr LPARAM MAKELPARAM(WORD low, WORD high)
{
    return static_cast<LPARAM>(MAKELONG(low, high));
}

// Coordinates travel as signed 16-bit halves of lParam.
constexpr int GET_X_LPARAM(LPARAM lParam)
{
    return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
}

constexpr int GET_Y_LPARAM(LPARAM lParam)
{
    return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
}
