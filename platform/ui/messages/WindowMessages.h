#pragma once
// The numbers of the messages that this layer sends, queues or answers itself. Numbers from WM_USER
// up belong to the window classes; from WM_APP up to the program; from 0xC000 up to
// RegisterWindowMessage.

#include "platform/win/BaseTypes.h"

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
// wParam: whether the thread gains the activation (TRUE) or loses it; lParam: the other thread, 0
// for one outside the process.
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
// The layer's system colours never change, so it never sends this itself.
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
// wParam: the system parameter that changed (SystemParameters.h).
inline constexpr UINT WM_SETTINGCHANGE = 0x001A;
// Ends a capture, a tracking or a modal loop that the window runs.
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
// To a child window of a multi-document client as it is activated.
inline constexpr UINT WM_CHILDACTIVATE = 0x0022;
// lParam: the MINMAXINFO to fill (WindowPlacement.h).
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
// wParam: the control, or TRUE in lParam's low word and wParam the control itself; otherwise
// wParam says the next (0) or the previous (1) tab stop.
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
// An owner-drawn control or menu item asks its owner to draw it (wParam: the control id, 0 for a
// menu; lParam: the DRAWITEMSTRUCT, OwnerDraw.h), to measure it (MEASUREITEMSTRUCT), or tells it
// that an item has gone.
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_DELETEITEM = 0x002D;
// wParam: the font; lParam's low word: whether to redraw.
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
// A minimised window without an icon of its class: the cursor that stands for it while dragged.
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
// A control tells its parent of an event: wParam its control id, lParam the NMHDR (Notifications.h)
// that starts the control's record.
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_STYLECHANGING = 0x007C;
inline constexpr UINT WM_STYLECHANGED = 0x007D;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
// What a control wants of the keyboard in a dialog (the DLGC_ codes, DialogNavigation.h).
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCRBUTTONUP = 0x00A5;
inline constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr UINT WM_NCMBUTTONUP = 0x00A8;
inline constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
// An edit control's selection: wParam its start, lParam its end, -1 for the end of the text.
inline constexpr UINT EM_SETSEL = 0x00B1;
// A button's check: wParam BST_UNCHECKED (0), BST_CHECKED (1) or BST_INDETERMINATE (2).
inline constexpr UINT BM_SETCHECK = 0x00F1;

inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_KEYLAST = 0x0109;

// wParam: the control that the focus is to go to; lParam: the creation parameter.
inline constexpr UINT WM_INITDIALOG = 0x0110;
// wParam: the command id in the low word and the notification code in the high word (0 from a
// menu, 1 from an accelerator); lParam: the control that sent it, or null.
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
// A scroll bar's request: the SB_ code in wParam's low word, the position in its high word;
// lParam: the scroll bar control, or null for the window's own bar.
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
// Before a menu opens: wParam the menu; for a popup, lParam's low word its position and the high
// word whether it is the window menu.
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
// A timer of this layer's own (Timers.h), which never leaves the retrieval that finds it.
inline constexpr UINT WM_SYSTIMER = 0x0118;
// The item under the pointer in an open menu: its id (or position for a popup) in wParam's low
// word, its MF_ flags in the high word; lParam: the menu.
inline constexpr UINT WM_MENUSELECT = 0x011F;

// A control asks its parent for the text colour and the brush it draws with (wParam: its device
// context, lParam: the control); the answer is the brush.
inline constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;

constexpr bool IsControlColourMessage(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The kinds of control that the WM_CTLCOLOR messages stand for, in their order.
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;

inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_XBUTTONDOWN = 0x020B;
inline constexpr UINT WM_XBUTTONUP = 0x020C;
inline constexpr UINT WM_XBUTTONDBLCLK = 0x020D;
inline constexpr UINT WM_MOUSEHWHEEL = 0x020E;
inline constexpr UINT WM_MOUSELAST = 0x020E;
// A child window tells its parent that it is made or destroyed, or that it is clicked.
inline constexpr UINT WM_PARENTNOTIFY = 0x0210;

// Client mouse messages from WM_MOUSEMOVE to WM_MBUTTONDBLCLK have non-client twins at the same
// distance from WM_NCMOUSEMOVE; a button's double click follows its release.
constexpr bool HasNonClientForm(UINT message)
{
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK;
}

constexpr UINT NonClientForm(UINT message)
{
    return message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
}

constexpr bool IsButtonPress(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

constexpr UINT DoubleClickForm(UINT press)
{
    return press + 2;
}

inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
// The MDI client's requests, and the activation it sends to the child windows (wParam: the child
// that loses it, lParam: the one that gains it).
inline constexpr UINT WM_MDICREATE = 0x0220;
inline constexpr UINT WM_MDIDESTROY = 0x0221;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
inline constexpr UINT WM_MDIRESTORE = 0x0223;
inline constexpr UINT WM_MDINEXT = 0x0224;
inline constexpr UINT WM_MDIMAXIMIZE = 0x0225;
inline constexpr UINT WM_MDITILE = 0x0226;
inline constexpr UINT WM_MDICASCADE = 0x0227;
inline constexpr UINT WM_MDIICONARRANGE = 0x0228;
inline constexpr UINT WM_MDIGETACTIVE = 0x0229;
inline constexpr UINT WM_MDISETMENU = 0x0230;
inline constexpr UINT WM_MDIREFRESHMENU = 0x0234;
// Around the user's move or size loop (SizeMoveLoop.h).
inline constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
inline constexpr UINT WM_EXITSIZEMOVE = 0x0232;
// Files dropped on a window that accepts them: wParam the drop (HDROP).
inline constexpr UINT WM_DROPFILES = 0x0233;

// The clipboard commands that edit controls answer.
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_UNDO = 0x0304;
// The palette: the window that gains the focus may realise its own (answer TRUE when it did); one
// window realised its palette and the others may follow (wParam: that window).
inline constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
inline constexpr UINT WM_PALETTECHANGED = 0x0311;

// The framework's own: a frame lays out its bars (lParam: the layout), the thread's idle update
// of the bars' commands, a new frame's first update of its views, and the nudge that a modal loop
// gets to run its idle work.
inline constexpr UINT WM_SIZEPARENT = 0x0361;
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
inline constexpr UINT WM_INITIALUPDATE = 0x0364;
inline constexpr UINT WM_KICKIDLE = 0x036A;

inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// wParam of WM_SIZE: the window's show state.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// The input that the user's loops (moving, sizing, scrolling) keep to themselves.
constexpr bool IsMouseOrKeyMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST);
}
