#pragma once
// The window styles that this layer gives a meaning to; others are kept as given.

#include "platform/win/BaseTypes.h"

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
// The show state (WindowPlacement.h): minimised or maximised.
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
// A window's device contexts leave out the siblings above it, or the windows inside it.
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
// The non-client area's parts (NonClientArea.h): a caption is a border and a dialog frame together.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
// Scroll bars in the frame, along the bottom and the side (ScrollBars.h); the multi-document client
// takes them from its frame.
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
// Keyboard navigation in dialogs: Tab stops at WS_TABSTOP controls, and WS_GROUP starts a group
// that the arrow keys move within. In a window with a caption the same bits ask for the buttons that
// minimise and maximise it; a double click on the caption maximises only with WS_MAXIMIZEBOX.
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Top-level windows above all that are not (ZOrderBands.h).
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
// The mouse goes through a layered window with the style to the windows below.
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
// Files dropped on the window or a window inside it come to it (DropFiles.h).
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
// The window has no taskbar button unless it also has WS_EX_APPWINDOW (BackEnd.h).
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
// Shown composed with a key colour and a constant alpha (LayeredWindows.h).
inline constexpr DWORD WS_EX_LAYERED = 0x00080000;
// Neither clicks nor shows activate the window.
inline constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
// The vertical scroll bar stands at the left.
inline constexpr DWORD WS_EX_LEFTSCROLLBAR = 0x00004000;
// A control's text stands at its right edge, and reads right to left.
inline constexpr DWORD WS_EX_RIGHT = 0x00001000;
inline constexpr DWORD WS_EX_RTLREADING = 0x00002000;
// The window lays out right to left (the layout of right-to-left languages): its contexts draw from
// the right edge, its client coordinates run from there, and the children made inside it take the
// style unless it also has WS_EX_NOINHERITLAYOUT.
inline constexpr DWORD WS_EX_LAYOUTRTL = 0x00400000;
inline constexpr DWORD WS_EX_NOINHERITLAYOUT = 0x00100000;
