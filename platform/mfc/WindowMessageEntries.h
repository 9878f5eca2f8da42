/*
 * Builds message-map entries in layers: helper macros convert a handle, a record or a point,
 * ON_WM_ENTRY binds one message to one expression, and the mouse and key forms add the argument
 * layout that their messages share. The expressions rely on names that the surrounding map
 * supplies, such as self, wParam, lParam and, for ranges and reflected messages, call and result.
 * Because self.OnX is resolved in the class that holds the map, a handler needs the expected name
 * and compatible parameters, but need not be virtual.
 */
#pragma once
// The message-map entries of the standard messages: each takes its message apart into the
// arguments of the CWnd handler of a fixed name (Wnd.h), which a class hides with its own, and
// gives back the handler's answer. Windows, menus, contexts and fonts named by handle come as
// their framework objects.

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/values/Rect.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/WindowTypes.h"

// The point of a mouse message's lParam.
constexpr CPoint MessagePoint(LPARAM lParam)
{
    // The halves are signed: on a monitor left of the primary one a low word of 0xFFF6 means x =
    // -10, where LOWORD would give 65526.
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

// The object may be a temporary one, which the thread's idle work deletes, so a handler must not
// keep the pointer.
#define MESSAGE_WINDOW(value) CWnd::FromHandle(reinterpret_cast<HWND>(value))
// Reads the map's lParam directly. The record is the sender's and is good only while the message
// is handled; what a handler writes there reaches the sender.
#define MESSAGE_RECORD(type) reinterpret_cast<type*>(lParam)
// A range of one message: the first and the last are the same.
#define ON_WM_ENTRY(message, answer) MESSAGE_MAP_MESSAGES(message, message, answer)
// For client messages wParam holds the key and button flags and the point is in client
// coordinates.
#define ON_WM_MOUSE_ENTRY(message, handler) \
    ON_WM_ENTRY(message, self.handler(static_cast<UINT>(wParam), MessagePoint(lParam)))
// The handler gets the key or character, the repeat count and the flags with the scan code: an
// lParam of 0x00150001 gives a count of 1 and flags of 0x15.
#define ON_WM_KEY_ENTRY(message, handler) \
    ON_WM_ENTRY(message, self.handler(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))

// An answer of -1 stops the creation of the window; 0 lets it go on.
#define ON_WM_CREATE() ON_WM_ENTRY(WM_CREATE, self.OnCreate(MESSAGE_RECORD(CREATESTRUCT)))
// The child windows still exist when this arrives.
#define ON_WM_DESTROY() ON_WM_ENTRY(WM_DESTROY, self.OnDestroy())
// A client size cannot be negative, so the words are taken unsigned.
#define ON_WM_SIZE() ON_WM_ENTRY(WM_SIZE, self.OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
// Unlike a size, a position can be negative and needs the signed halves.
#define ON_WM_MOVE() ON_WM_ENTRY(WM_MOVE, self.OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
// The handler must validate the update region, as BeginPaint does, or the system keeps sending
// WM_PAINT.
#define ON_WM_PAINT() ON_WM_ENTRY(WM_PAINT, self.OnPaint())
// A nonzero answer says that the background is erased.
#define ON_WM_ERASEBKGND() \
    ON_WM_ENTRY(WM_ERASEBKGND, self.OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))))
// The record has its full form only when the first argument is TRUE; otherwise lParam points to a
// single RECT, so only the first rectangle may be touched.
#define ON_WM_NCCALCSIZE() \
    ON_WM_ENTRY(WM_NCCALCSIZE, self.OnNcCalcSize(static_cast<BOOL>(wParam), MESSAGE_RECORD(NCCALCSIZE_PARAMS)))
// The point is in screen coordinates, and the answer is a hit-test code such as HTCLIENT.
#define ON_WM_NCHITTEST() ON_WM_ENTRY(WM_NCHITTEST, self.OnNcHitTest(MessagePoint(lParam)))
// The update region in wParam is not handed on.
#define ON_WM_NCPAINT() ON_WM_ENTRY(WM_NCPAINT, self.OnNcPaint())
#define ON_WM_NCACTIVATE() ON_WM_ENTRY(WM_NCACTIVATE, self.OnNcActivate(static_cast<BOOL>(wParam)))
// In the non-client mouse entries the first argument is a hit-test code instead of key flags, and
// the point is in screen coordinates.
#define ON_WM_NCMOUSEMOVE() ON_WM_MOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() ON_WM_MOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() ON_WM_MOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() ON_WM_MOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() ON_WM_MOUSE_ENTRY(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() ON_WM_MOUSE_ENTRY(WM_NCRBUTTONUP, OnNcRButtonUp)
#define ON_WM_MOUSEMOVE() ON_WM_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() ON_WM_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ON_WM_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ON_WM_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ON_WM_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ON_WM_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() ON_WM_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() ON_WM_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() ON_WM_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
// The distance is signed: one notch towards the user has the high word 0xFF88, which the cast to
// short turns into -120 instead of 65416. The point is in screen coordinates.
#define ON_WM_MOUSEWHEEL()                                                                                   \
    ON_WM_ENTRY(WM_MOUSEWHEEL,                                                                               \
        self.OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), MessagePoint(lParam)))
// The window is the top-level parent of the one clicked; the words are the hit-test code and the
// mouse message.
#define ON_WM_MOUSEACTIVATE() \
    ON_WM_ENTRY(WM_MOUSEACTIVATE, self.OnMouseActivate(MESSAGE_WINDOW(wParam), LOWORD(lParam), HIWORD(lParam)))
// A TRUE answer ends the search for a cursor, so the parent or the default does not set another.
#define ON_WM_SETCURSOR() \
    ON_WM_ENTRY(WM_SETCURSOR, self.OnSetCursor(MESSAGE_WINDOW(wParam), LOWORD(lParam), HIWORD(lParam)))
// A menu asked for from the keyboard comes with an lParam of -1, which gives the point (-1, -1);
// the handler must choose a place itself.
#define ON_WM_CONTEXTMENU() \
    ON_WM_ENTRY(WM_CONTEXTMENU, self.OnContextMenu(MESSAGE_WINDOW(wParam), MessagePoint(lParam)))
#define ON_WM_KEYDOWN() ON_WM_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() ON_WM_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() ON_WM_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() ON_WM_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() ON_WM_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() ON_WM_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
// The identifier keeps pointer width, so a timer numbered by an address is not cut short.
#define ON_WM_TIMER() ON_WM_ENTRY(WM_TIMER, self.OnTimer(static_cast<UINT_PTR>(wParam)))
// The argument is the window that loses the focus, and there may be none.
#define ON_WM_SETFOCUS() ON_WM_ENTRY(WM_SETFOCUS, self.OnSetFocus(MESSAGE_WINDOW(wParam)))
// Here the argument is the window that gains the focus.
#define ON_WM_KILLFOCUS() ON_WM_ENTRY(WM_KILLFOCUS, self.OnKillFocus(MESSAGE_WINDOW(wParam)))
// The window that gains the capture is in lParam, not in wParam as for the focus messages.
#define ON_WM_CAPTURECHANGED() ON_WM_ENTRY(WM_CAPTURECHANGED, self.OnCaptureChanged(MESSAGE_WINDOW(lParam)))
#define ON_WM_GETDLGCODE() ON_WM_ENTRY(WM_GETDLGCODE, self.OnGetDlgCode())
// The second argument is 0 when the message comes from a ShowWindow call.
#define ON_WM_SHOWWINDOW() \
    ON_WM_ENTRY(WM_SHOWWINDOW, self.OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)))
// Sent before the change, so a handler can still alter the position, size or flags in the record.
#define ON_WM_WINDOWPOSCHANGING() ON_WM_ENTRY(WM_WINDOWPOSCHANGING, self.OnWindowPosChanging(MESSAGE_RECORD(WINDOWPOS)))
#define ON_WM_WINDOWPOSCHANGED() ON_WM_ENTRY(WM_WINDOWPOSCHANGED, self.OnWindowPosChanged(MESSAGE_RECORD(WINDOWPOS)))
// The first argument tells which style changes and is negative (GWL_STYLE is -16), hence the cast
// to int.
#define ON_WM_STYLECHANGING() \
    ON_WM_ENTRY(WM_STYLECHANGING, self.OnStyleChanging(static_cast<int>(wParam), MESSAGE_RECORD(STYLESTRUCT)))
#define ON_WM_STYLECHANGED() \
    ON_WM_ENTRY(WM_STYLECHANGED, self.OnStyleChanged(static_cast<int>(wParam), MESSAGE_RECORD(STYLESTRUCT)))
// The handler answers by changing the record's limits in place.
#define ON_WM_GETMINMAXINFO() ON_WM_ENTRY(WM_GETMINMAXINFO, self.OnGetMinMaxInfo(MESSAGE_RECORD(MINMAXINFO)))
#define ON_WM_ENTERSIZEMOVE() ON_WM_ENTRY(WM_ENTERSIZEMOVE, self.OnEnterSizeMove())
#define ON_WM_EXITSIZEMOVE() ON_WM_ENTRY(WM_EXITSIZEMOVE, self.OnExitSizeMove())
#define ON_WM_SETTEXT() ON_WM_ENTRY(WM_SETTEXT, self.OnSetText(reinterpret_cast<LPCTSTR>(lParam)))
// The count is in characters and includes the terminating null.
#define ON_WM_GETTEXT() \
    ON_WM_ENTRY(WM_GETTEXT, self.OnGetText(static_cast<int>(wParam), reinterpret_cast<LPTSTR>(lParam)))
#define ON_WM_GETTEXTLENGTH() ON_WM_ENTRY(WM_GETTEXTLENGTH, self.OnGetTextLength())
// The low word of lParam says whether to redraw at once.
#define ON_WM_SETFONT() \
    ON_WM_ENTRY(WM_SETFONT, self.OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)), LOWORD(lParam)))
#define ON_WM_ENABLE() ON_WM_ENTRY(WM_ENABLE, self.OnEnable(static_cast<BOOL>(wParam)))
// Handling this without destroying the window keeps it open.
#define ON_WM_CLOSE() ON_WM_ENTRY(WM_CLOSE, self.OnClose())
#define ON_WM_INITMENU() ON_WM_ENTRY(WM_INITMENU, self.OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam))))
// The words are the item's position in its parent menu and whether this is the window menu.
#define ON_WM_INITMENUPOPUP()                                                                              \
    ON_WM_ENTRY(WM_INITMENUPOPUP,                                                                          \
        self.OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam)))
// The menu stays a plain handle here. Flags of 0xFFFF with a null menu mean that the menu has
// closed.
#define ON_WM_MENUSELECT() \
    ON_WM_ENTRY(WM_MENUSELECT, self.OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam)))
// The first argument is the control's identifier, or 0 when a menu sent the request.
#define ON_WM_MEASUREITEM() \
    ON_WM_ENTRY(WM_MEASUREITEM, self.OnMeasureItem(static_cast<int>(wParam), MESSAGE_RECORD(MEASUREITEMSTRUCT)))
#define ON_WM_DRAWITEM() \
    ON_WM_ENTRY(WM_DRAWITEM, self.OnDrawItem(static_cast<int>(wParam), MESSAGE_RECORD(DRAWITEMSTRUCT)))
// Every WM_CTLCOLOR message, with the kind of control it stands for (CTLCOLOR_EDIT...).
#define ON_WM_CTLCOLOR()                                                                              \
    MESSAGE_MAP_MESSAGES(WM_CTLCOLORMSGBOX, WM_CTLCOLORSTATIC,                                        \
        self.OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), MESSAGE_WINDOW(lParam),       \
            call.message - WM_CTLCOLORMSGBOX))
// The scroll handlers take the sending control as a CScrollBar*, which a handler converts back to the
// control it knows; a window's own bars send none.
#define MESSAGE_SCROLL_BAR(value) reinterpret_cast<CScrollBar*>(MESSAGE_WINDOW(value))
// The position means something only for the thumb codes, and it has 16 signed bits: 40000 would
// arrive as -25536, so longer ranges need GetScrollInfo.
#define ON_WM_HSCROLL() \
    ON_WM_ENTRY(WM_HSCROLL, self.OnHScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), MESSAGE_SCROLL_BAR(lParam)))
#define ON_WM_VSCROLL() \
    ON_WM_ENTRY(WM_VSCROLL, self.OnVScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), MESSAGE_SCROLL_BAR(lParam)))
// The handler receives the raw drop handle and releases it with DragFinish.
#define ON_WM_DROPFILES() ON_WM_ENTRY(WM_DROPFILES, self.OnDropFiles(reinterpret_cast<HDROP>(wParam)))
// The arguments change order: the state from the low word, the other window, then the minimized
// flag from the high word.
#define ON_WM_ACTIVATE() \
    ON_WM_ENTRY(WM_ACTIVATE, self.OnActivate(LOWORD(wParam), MESSAGE_WINDOW(lParam), HIWORD(wParam)))
// The second argument is the identifier of a thread of the other application.
#define ON_WM_ACTIVATEAPP() \
    ON_WM_ENTRY(WM_ACTIVATEAPP, self.OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)))
// An MDI child's activation: lParam is the child that gains it, wParam the one that loses it.
#define ON_WM_MDIACTIVATE()                                                                              \
    ON_WM_ENTRY(WM_MDIACTIVATE, self.OnMDIActivate(reinterpret_cast<HWND>(lParam) == self.m_hWnd,        \
        MESSAGE_WINDOW(lParam), MESSAGE_WINDOW(wParam)))
// The system uses the low four bits of the command itself, so mask with 0xFFF0 before comparing:
// 0xF012 becomes 0xF010, SC_MOVE.
#define ON_WM_SYSCOMMAND() ON_WM_ENTRY(WM_SYSCOMMAND, self.OnSysCommand(static_cast<UINT>(wParam), lParam))
// The section name may be null.
#define ON_WM_SETTINGCHANGE() \
    ON_WM_ENTRY(WM_SETTINGCHANGE, self.OnSettingChange(static_cast<UINT>(wParam), reinterpret_cast<LPCTSTR>(lParam)))
#define ON_WM_SYSCOLORCHANGE() ON_WM_ENTRY(WM_SYSCOLORCHANGE, self.OnSysColorChange())
#define ON_WM_QUERYNEWPALETTE() ON_WM_ENTRY(WM_QUERYNEWPALETTE, self.OnQueryNewPalette())
// The argument is the window that caused the change; a handler must leave its own change alone or
// it would answer itself endlessly.
#define ON_WM_PALETTECHANGED() ON_WM_ENTRY(WM_PALETTECHANGED, self.OnPaletteChanged(MESSAGE_WINDOW(wParam)))
#define ON_WM_QUERYDRAGICON() ON_WM_ENTRY(WM_QUERYDRAGICON, self.OnQueryDragIcon())
#define ON_WM_CANCELMODE() ON_WM_ENTRY(WM_CANCELMODE, self.OnCancelMode())

// HBRUSH CtlColor(CDC*, UINT ctlColor): the brush the control is drawn with; null passes the
// request on to the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    MESSAGE_MAP_REFLECTED(WM_CTLCOLORMSGBOX, WM_CTLCOLORSTATIC, 0,                                 \
        const HBRUSH brush = self.CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),         \
            call.message - WM_CTLCOLORMSGBOX);                                                     \
        result = reinterpret_cast<LRESULT>(brush); return brush != nullptr)
// void DrawItem(LPDRAWITEMSTRUCT), void MeasureItem(LPMEASUREITEMSTRUCT): the owner-drawn
// control draws and measures itself.
#define ON_WM_DRAWITEM_REFLECT()                                       \
    MESSAGE_MAP_REFLECTED(WM_DRAWITEM, WM_DRAWITEM, 0,                 \
        self.DrawItem(MESSAGE_RECORD(DRAWITEMSTRUCT)); result = TRUE; return TRUE)
// The size goes back through the record. Unlike the colour entry, which can decline with a null
// brush, this one always counts as handled.
#define ON_WM_MEASUREITEM_REFLECT()                                    \
    MESSAGE_MAP_REFLECTED(WM_MEASUREITEM, WM_MEASUREITEM, 0,           \
        self.MeasureItem(MESSAGE_RECORD(MEASUREITEMSTRUCT)); result = TRUE; return TRUE)
