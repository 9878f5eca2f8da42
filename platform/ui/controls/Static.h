#pragma once
// The system class "Static": labels, icons and bitmaps, and etched lines and frames, in a neutral
// classic look. Before it paints, a static asks its parent for its brush and text colour
// (WM_CTLCOLORSTATIC); the brush fills its background unless it is WS_EX_TRANSPARENT, which leaves
// the background to what the parent painted. Without SS_NOTIFY it is transparent to the mouse (its
// hit test answers HTTRANSPARENT, so the window below it takes the input); with it, a press tells
// the parent STN_CLICKED and a double click STN_DBLCLK (WM_COMMAND, as a button tells). Its styles
// are read at each use.

#include "platform/ui/Notifications.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/controls/ControlImage.h"

inline constexpr wchar_t kStaticClassName[] = L"Static";

// The type, in the low five bits. The three text types break lines at words.
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
// The icon or the bitmap that STM_SETICON or STM_SETIMAGE gave, at its own size.
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_BITMAP = 0x000E;
// A line along the top or the left edge, or a frame around the whole static.
inline constexpr DWORD SS_ETCHEDHORZ = 0x0010;
inline constexpr DWORD SS_ETCHEDVERT = 0x0011;
inline constexpr DWORD SS_ETCHEDFRAME = 0x0012;
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD SS_NOTIFY = 0x0100;
// An image in the middle, or a text on one line in the middle of the height.
inline constexpr DWORD SS_CENTERIMAGE = 0x0200;
// The last line that does not fit ends with an ellipsis.
inline constexpr DWORD SS_ENDELLIPSIS = 0x4000;

// wParam: the icon; answers the one before.
inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;
// wParam: the kind (IMAGE_BITMAP, IMAGE_ICON), lParam: the image; answers the image before. The
// static never owns it.
inline constexpr UINT STM_SETIMAGE = 0x0172;
// wParam: the kind; the image when it is of that kind.
inline constexpr UINT STM_GETIMAGE = 0x0173;

inline constexpr int STN_CLICKED = 0;
inline constexpr int STN_DBLCLK = 1;

// The procedure of the class, which programs that subclass a static pass their messages on to.
LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
