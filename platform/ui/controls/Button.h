#pragma once
// The system class "Button": push buttons, check boxes, radio buttons and group boxes, in a neutral
// classic look, and owner-drawn buttons that their parent paints (WM_DRAWITEM, OwnerDraw.h). The
// type is the style's low four bits, read at each use, so that a type changed after creation takes
// effect; a type the layer does not know keeps its messages and its check, and paints nothing. A
// click is a release inside after a press inside, the button holding the capture between, or Space;
// it checks an automatic button and tells the parent BN_CLICKED (WM_COMMAND: the code in wParam's
// high word, the id in its low word, the button in lParam). Before it paints, a button asks its
// parent for its brush: WM_CTLCOLORBTN for push buttons, WM_CTLCOLORSTATIC for the others.

#include "platform/ui/Notifications.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/controls/ControlImage.h"

inline constexpr wchar_t kButtonClassName[] = L"Button";

inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_RADIOBUTTON = 0x0004;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
// Checked when clicked, the other automatic radio buttons of its group (up to the next WS_GROUP)
// unchecked.
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_OWNERDRAW = 0x000B;
inline constexpr DWORD BS_TYPEMASK = 0x000F;
// BN_DOUBLECLICKED, BN_SETFOCUS and BN_KILLFOCUS are told too.
inline constexpr DWORD BS_NOTIFY = 0x4000;

inline constexpr WPARAM BST_UNCHECKED = 0x0000;
inline constexpr WPARAM BST_CHECKED = 0x0001;
inline constexpr WPARAM BST_INDETERMINATE = 0x0002;
inline constexpr WPARAM BST_PUSHED = 0x0004;
inline constexpr WPARAM BST_FOCUS = 0x0008;

// BM_SETCHECK is in WindowMessages.h. Check boxes and radio buttons keep BST_CHECKED or
// BST_UNCHECKED (a larger value checks), a type the layer does not know any of the three; push
// buttons, group boxes and owner-drawn buttons keep none.
inline constexpr UINT BM_GETCHECK = 0x00F0;
// The check, with BST_PUSHED while pressed and BST_FOCUS while focused.
inline constexpr UINT BM_GETSTATE = 0x00F2;
// wParam: TRUE shows the button pressed, FALSE lets it go.
inline constexpr UINT BM_SETSTATE = 0x00F3;
// wParam: the new type bits; lParam's low word: whether to redraw.
inline constexpr UINT BM_SETSTYLE = 0x00F4;
// A click, as the mouse makes it.
inline constexpr UINT BM_CLICK = 0x00F5;
// wParam: the kind (IMAGE_BITMAP, IMAGE_ICON, IMAGE_CURSOR), lParam: the image; kept and given back,
// not drawn. BM_SETIMAGE answers the image before, BM_GETIMAGE the image when it is of the kind.
inline constexpr UINT BM_GETIMAGE = 0x00F6;
inline constexpr UINT BM_SETIMAGE = 0x00F7;

inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int BN_SETFOCUS = 6;
inline constexpr int BN_KILLFOCUS = 7;

// The procedure of the class, which programs that subclass a button pass their messages on to.
LRESULT ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
