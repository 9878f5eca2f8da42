/*
 * Sends messages straight to real windows and checks how the message map unpacks wParam and lParam
 * into handler arguments and carries the handler's result back. CAllMessagesWnd turns each call
 * into a line of text in seen, and a table pairs every message with the expected line and answer.
 * The second test covers the other side: what CWnd answers when the map has no entry, and how a
 * handler can build on that default by calling the base. SendMessage returns after the handler has
 * run, so the results can be read at once.
 */
#include "platform/mfc/Wnd.h"

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>

namespace window_message_entries_test {

// Writes the handle as a decimal number after its kind, so the fake device context 0x51 appears as
// "dc81" in the expected text.
template <class Handle>
std::string HandleText(const char* kind, Handle handle)
{
    return kind + std::to_string(reinterpret_cast<std::uintptr_t>(handle));
}

// Null gives the same pair of quotes as an empty string. Each character is cut down to a char,
// which is enough for the plain ASCII texts used here.
std::string Narrow(LPCTSTR text)
{
    std::string narrow;
    for (; text != nullptr && *text != 0; ++text)
        narrow += static_cast<char>(*text);
    return "\"" + narrow + "\"";
}

// Every standard handler writes down what it was given, the windows named by who they are; the
// handlers that answer give an answer of their own.
class CAllMessagesWnd : public CWnd {
public:
    // Holds the last call alone: Note replaces the text and does not append to it.
    std::string seen;
    // Compared by address and never dereferenced. It is set before the window is created, because
    // creation already sends messages to the handlers.
    CWnd* other = nullptr;

protected:
    // Picks the wording from the exact static type of the argument, so a handler declared with the
    // wrong parameter type shows up as different text. Pointers to structures are told apart by
    // one field that the test fills with a number of its own.
    template <class Value>
    std::string Text(const Value& value) const
    {
        // Takes in BOOL, UINT, short and the other number types alike. The last branch is meant
        // for measure items: a new parameter type without a branch of its own lands there, and
        // fails to compile unless it has an itemID.
        if constexpr (std::is_arithmetic_v<Value>)
            return std::to_string(value);
        else if constexpr (std::is_same_v<Value, CPoint>)
            return "(" + std::to_string(value.x) + "," + std::to_string(value.y) + ")";
        else if constexpr (std::is_same_v<Value, CWnd*>)
            return value == nullptr ? "null" : value == other ? "other" : value == this ? "self" : "window";
        else if constexpr (std::is_same_v<Value, CDC*>)
            return HandleText("dc", value->m_hDC);
        else if constexpr (std::is_same_v<Value, CMenu*>)
            return HandleText("menu", value->m_hMenu);
        else if constexpr (std::is_same_v<Value, CFont*>)
            return HandleText("font", value->m_hObject);
        else if constexpr (std::is_same_v<Value, HMENU>)
            return HandleText("hmenu", value);
        else if constexpr (std::is_same_v<Value, HDROP>)
            return HandleText("drop", value);
        else if constexpr (std::is_same_v<Value, LPCTSTR> || std::is_same_v<Value, LPTSTR>)
            return Narrow(value);
        else if constexpr (std::is_same_v<Value, CREATESTRUCT*>)
            return "create" + std::to_string(value->cx);
        else if constexpr (std::is_same_v<Value, WINDOWPOS*>)
            return "pos" + std::to_string(value->x);
        else if constexpr (std::is_same_v<Value, STYLESTRUCT*>)
            return "styles" + std::to_string(value->styleNew);
        else if constexpr (std::is_same_v<Value, MINMAXINFO*>)
            return "limits" + std::to_string(value->ptMaxSize.x);
        else if constexpr (std::is_same_v<Value, NCCALCSIZE_PARAMS*>)
            return "calc" + std::to_string(value->rgrc[0].left);
        else if constexpr (std::is_same_v<Value, LPDRAWITEMSTRUCT>)
            return "draw" + std::to_string(value->itemID);
        else
            return "measure" + std::to_string(value->itemID);
    }
    // Joins the handler's name and the text of each argument with single spaces, in the order
    // given: Note("Size", 2, 300, 200) leaves "Size 2 300 200". With no arguments the fold does
    // nothing and the name stands alone.
    template <class... Values>
    void Note(const char* handler, const Values&... values)
    {
        std::ostringstream out;
        out << handler;
        ((out << ' ' << Text(values)), ...);
        seen = out.str();
    }

    // The comma operator notes the call first and then yields the answer. Most answering handlers
    // return a number of their own from 7 to 18, so an answer that is lost or comes from the
    // default handling is noticed. The 7 also lets creation go on, which -1 would stop.
    int OnCreate(CREATESTRUCT* creation) { return Note("Create", creation), 7; }
    void OnDestroy() { Note("Destroy"); }
    void OnSize(UINT type, int cx, int cy) { Note("Size", type, cx, cy); }
    void OnMove(int x, int y) { Note("Move", x, y); }
    void OnPaint() { Note("Paint"); }
    BOOL OnEraseBkgnd(CDC* dc) { return Note("EraseBkgnd", dc), 8; }
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) { Note("NcCalcSize", calcValidRects, params); }
    LRESULT OnNcHitTest(CPoint point) { return Note("NcHitTest", point), HTCAPTION; }
    void OnNcPaint() { Note("NcPaint"); }
    BOOL OnNcActivate(BOOL active) { return Note("NcActivate", active), 9; }
    void OnNcMouseMove(UINT hit, CPoint point) { Note("NcMouseMove", hit, point); }
    void OnNcLButtonDown(UINT hit, CPoint point) { Note("NcLButtonDown", hit, point); }
    void OnNcLButtonUp(UINT hit, CPoint point) { Note("NcLButtonUp", hit, point); }
    void OnNcLButtonDblClk(UINT hit, CPoint point) { Note("NcLButtonDblClk", hit, point); }
    void OnNcRButtonDown(UINT hit, CPoint point) { Note("NcRButtonDown", hit, point); }
    void OnNcRButtonUp(UINT hit, CPoint point) { Note("NcRButtonUp", hit, point); }
    void OnMouseMove(UINT flags, CPoint point) { Note("MouseMove", flags, point); }
    void OnLButtonDown(UINT flags, CPoint point) { Note("LButtonDown", flags, point); }
    void OnLButtonUp(UINT flags, CPoint point) { Note("LButtonUp", flags, point); }
    void OnLButtonDblClk(UINT flags, CPoint point) { Note("LButtonDblClk", flags, point); }
    void OnRButtonDown(UINT flags, CPoint point) { Note("RButtonDown", flags, point); }
    void OnRButtonUp(UINT flags, CPoint point) { Note("RButtonUp", flags, point); }
    void OnRButtonDblClk(UINT flags, CPoint point) { Note("RButtonDblClk", flags, point); }
    void OnMButtonDown(UINT flags, CPoint point) { Note("MButtonDown", flags, point); }
    void OnMButtonUp(UINT flags, CPoint point) { Note("MButtonUp", flags, point); }
    // The delta is a signed short: a high word made from -120 must arrive as -120 and not as
    // 65416.
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) { return Note("MouseWheel", flags, delta, point), 10; }
    int OnMouseActivate(CWnd* top, UINT hit, UINT message) { return Note("MouseActivate", top, hit, message), MA_NOACTIVATE; }
    BOOL OnSetCursor(CWnd* window, UINT hit, UINT message) { return Note("SetCursor", window, hit, message), 11; }
    void OnContextMenu(CWnd* window, CPoint point) { Note("ContextMenu", window, point); }
    void OnKeyDown(UINT key, UINT repeats, UINT flags) { Note("KeyDown", key, repeats, flags); }
    void OnKeyUp(UINT key, UINT repeats, UINT flags) { Note("KeyUp", key, repeats, flags); }
    void OnChar(UINT key, UINT repeats, UINT flags) { Note("Char", key, repeats, flags); }
    void OnSysKeyDown(UINT key, UINT repeats, UINT flags) { Note("SysKeyDown", key, repeats, flags); }
    void OnSysKeyUp(UINT key, UINT repeats, UINT flags) { Note("SysKeyUp", key, repeats, flags); }
    void OnSysChar(UINT key, UINT repeats, UINT flags) { Note("SysChar", key, repeats, flags); }
    void OnTimer(UINT_PTR id) { Note("Timer", id); }
    void OnSetFocus(CWnd* previous) { Note("SetFocus", previous); }
    void OnKillFocus(CWnd* next) { Note("KillFocus", next); }
    void OnCaptureChanged(CWnd* capturing) { Note("CaptureChanged", capturing); }
    UINT OnGetDlgCode() { return Note("GetDlgCode"), 12; }
    void OnShowWindow(BOOL show, UINT status) { Note("ShowWindow", show, status); }
    void OnWindowPosChanging(WINDOWPOS* position) { Note("WindowPosChanging", position); }
    void OnWindowPosChanged(WINDOWPOS* position) { Note("WindowPosChanged", position); }
    void OnStyleChanging(int which, STYLESTRUCT* styles) { Note("StyleChanging", which, styles); }
    void OnStyleChanged(int which, STYLESTRUCT* styles) { Note("StyleChanged", which, styles); }
    void OnGetMinMaxInfo(MINMAXINFO* limits) { Note("GetMinMaxInfo", limits); }
    void OnEnterSizeMove() { Note("EnterSizeMove"); }
    void OnExitSizeMove() { Note("ExitSizeMove"); }
    int OnSetText(LPCTSTR text) { return Note("SetText", text), 13; }
    int OnGetText(int capacity, LPTSTR buffer) { return Note("GetText", capacity, buffer), 14; }
    UINT OnGetTextLength() { return Note("GetTextLength"), 15; }
    void OnSetFont(CFont* font, BOOL redraw) { Note("SetFont", font, redraw); }
    void OnEnable(BOOL enable) { Note("Enable", enable); }
    // Does not call the base, whose default handling of WM_CLOSE destroys the window. The cases
    // after this one still need it.
    void OnClose() { Note("Close"); }
    void OnInitMenu(CMenu* menu) { Note("InitMenu", menu); }
    void OnInitMenuPopup(CMenu* popup, UINT position, BOOL windowMenu) { Note("InitMenuPopup", popup, position, windowMenu); }
    void OnMenuSelect(UINT item, UINT flags, HMENU menu) { Note("MenuSelect", item, flags, menu); }
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) { Note("MeasureItem", id, item); }
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item) { Note("DrawItem", id, item); }
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
    {
        // The 16 is no real brush. It goes back to the test as the message's result and is
        // compared there, without being used to paint.
        return Note("CtlColor", dc, control, ctlColor), reinterpret_cast<HBRUSH>(std::uintptr_t{16});
    }
    void OnHScroll(UINT code, UINT position, CScrollBar* bar)
    {
        // The cast to int shows whether the 16-bit position was sign-extended on its way into the
        // UINT: -3 prints as -3, while a zero-extended one would print as 65533. The scroll bar
        // pointer is cast because Text names windows through CWnd* only, and there it is just
        // compared by address.
        Note("HScroll", code, static_cast<int>(position), reinterpret_cast<CWnd*>(bar));
    }
    void OnVScroll(UINT code, UINT position, CScrollBar* bar)
    {
        Note("VScroll", code, static_cast<int>(position), reinterpret_cast<CWnd*>(bar));
    }
    void OnDropFiles(HDROP drop) { Note("DropFiles", drop); }
    // The parameter hides the member of the same name here, but Text still compares against the
    // member, so the window is named correctly.
    void OnActivate(UINT state, CWnd* other, BOOL minimized) { Note("Activate", state, other, minimized); }
    void OnActivateApp(BOOL active, DWORD thread) { Note("ActivateApp", active, thread); }
    // The first argument is not in the message itself. It is worked out from whether the window
    // being activated, given in lParam, is the one that receives the message.
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated)
    {
        Note("MDIActivate", activate, activated, deactivated);
    }
    void OnSysCommand(UINT command, LPARAM lParam) { Note("SysCommand", command, lParam); }
    void OnSettingChange(UINT parameter, LPCTSTR section) { Note("SettingChange", parameter, section); }
    void OnSysColorChange() { Note("SysColorChange"); }
    BOOL OnQueryNewPalette() { return Note("QueryNewPalette"), 17; }
    void OnPaletteChanged(CWnd* realizing) { Note("PaletteChanged", realizing); }
    HCURSOR OnQueryDragIcon() { return Note("QueryDragIcon"), reinterpret_cast<HCURSOR>(std::uintptr_t{18}); }
    void OnCancelMode() { Note("CancelMode"); }

    DECLARE_MESSAGE_MAP()
};

// A handler is reached only through its entry here. Without one the message goes to the default
// handling, seen stays empty and the case in the table fails, so a new handler needs an entry as
// well as a row.
BEGIN_MESSAGE_MAP(CAllMessagesWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_NCRBUTTONDOWN()
    ON_WM_NCRBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETCURSOR()
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSKEYUP()
    ON_WM_SYSCHAR()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_GETDLGCODE()
    ON_WM_SHOWWINDOW()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_STYLECHANGING()
    ON_WM_STYLECHANGED()
    ON_WM_GETMINMAXINFO()
    ON_WM_ENTERSIZEMOVE()
    ON_WM_EXITSIZEMOVE()
    ON_WM_SETTEXT()
    ON_WM_GETTEXT()
    ON_WM_GETTEXTLENGTH()
    ON_WM_SETFONT()
    ON_WM_ENABLE()
    ON_WM_CLOSE()
    ON_WM_INITMENU()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_DROPFILES()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_MDIACTIVATE()
    ON_WM_SYSCOMMAND()
    ON_WM_SETTINGCHANGE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_QUERYDRAGICON()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

// Its text's length comes from its own handler over the default one.
class CLongerTextWnd : public CWnd {
protected:
    // Adds to the base's answer, so the caller sees both parts: for the text "four" the default 4
    // becomes 104. This also shows that the base handler can be called from within an override and
    // still knows the current message.
    UINT OnGetTextLength() { return CWnd::OnGetTextLength() + 100; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLongerTextWnd, CWnd)
    ON_WM_GETTEXTLENGTH()
END_MESSAGE_MAP()

LPARAM Record(void* record)
{
    // Passes a structure or a text by address, as these messages do within one process. The object
    // must live until SendMessage returns, which the locals of the test do.
    return reinterpret_cast<LPARAM>(record);
}

// Puts a handle where a message carries it in wParam; the cases that need it in lParam cast the
// result once more.
template <class Handle>
WPARAM HandleParameter(Handle handle)
{
    return reinterpret_cast<WPARAM>(handle);
}

// Makes a handle out of a plain number. Nothing may use it as a real object: the handlers only
// look at the value inside the wrapper they are given.
template <class Handle>
Handle FakeHandle(std::uintptr_t value)
{
    return reinterpret_cast<Handle>(value);
}

TEST(WindowMessageEntries, EveryStandardHandlerSeesItsMessageTakenApartAndItsAnswerComesBack)
{
    CAllMessagesWnd window;
    CWnd other;
    // Has to come before CreateEx, since the handlers run during creation and Text reads this
    // member.
    window.other = &other;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", 0, 0, 0, 100, 100, nullptr, nullptr));
    // A real window, so that its handle leads back to this very CWnd and is written as "other"
    // rather than as "window".
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"", 0, 0, 0, 10, 10, nullptr, nullptr));
    const WPARAM otherWindow = HandleParameter(other.m_hWnd);
    const LPARAM otherWindowL = static_cast<LPARAM>(otherWindow);
    // Packs (-5, 6) as 0x0006FFFB. The negative x catches entries that take the low word as
    // unsigned, which would give 65531. WM_SYSCOMMAND hands on the whole value untouched, hence
    // the 458747 in its row.
    const LPARAM point = MAKELPARAM(static_cast<WORD>(-5), 6);

    // Each structure carries a number of its own, from 42 to 48, in the field that Text prints. A
    // pointer that reached the wrong handler, or was read as another structure, would then show
    // the wrong number.
    CREATESTRUCT creation;
    creation.cx = 42;
    WINDOWPOS position;
    position.x = 43;
    // The old style is 1 and the new one 44; Text prints the new one.
    STYLESTRUCT styles{1, 44};
    MINMAXINFO limits;
    limits.ptMaxSize.x = 45;
    NCCALCSIZE_PARAMS calc;
    calc.rgrc[0].left = 46;
    MEASUREITEMSTRUCT measure;
    measure.itemID = 47;
    DRAWITEMSTRUCT draw;
    draw.itemID = 48;
    // Its size matches the capacity of 8 sent with WM_GETTEXT. The handler only reads it, so the
    // text it starts with is what gets noted.
    wchar_t buffer[8] = L"buf";

    // One row per message, with some given twice where there are two paths to check.
    // WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC share one handler and must reach it as types 1 and 6.
    // WM_MDIACTIVATE is sent once with this window as the one activated, giving "1 self other",
    // and once as the one deactivated, giving "0 other self". Key flags come from the high word:
    // 0xC01E is noted as 49182. The table is built after both windows exist because it stores
    // their handles.
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string seen;
        LRESULT answer;
    } cases[] = {
        {WM_CREATE, 0, Record(&creation), "Create create42", 7},
        {WM_DESTROY, 0, 0, "Destroy", 0},
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), "Size 2 300 200", 0},
        {WM_MOVE, 0, point, "Move -5 6", 0},
        {WM_PAINT, 0, 0, "Paint", 0},
        {WM_ERASEBKGND, HandleParameter(FakeHandle<HDC>(0x51)), 0, "EraseBkgnd dc81", 8},
        {WM_NCCALCSIZE, TRUE, Record(&calc), "NcCalcSize 1 calc46", 0},
        {WM_NCHITTEST, 0, point, "NcHitTest (-5,6)", HTCAPTION},
        {WM_NCPAINT, 1, 0, "NcPaint", 0},
        {WM_NCACTIVATE, TRUE, 0, "NcActivate 1", 9},
        {WM_NCMOUSEMOVE, HTCAPTION, point, "NcMouseMove 2 (-5,6)", 0},
        {WM_NCLBUTTONDOWN, HTCAPTION, point, "NcLButtonDown 2 (-5,6)", 0},
        {WM_NCLBUTTONUP, HTCAPTION, point, "NcLButtonUp 2 (-5,6)", 0},
        {WM_NCLBUTTONDBLCLK, HTCAPTION, point, "NcLButtonDblClk 2 (-5,6)", 0},
        {WM_NCRBUTTONDOWN, HTCAPTION, point, "NcRButtonDown 2 (-5,6)", 0},
        {WM_NCRBUTTONUP, HTCAPTION, point, "NcRButtonUp 2 (-5,6)", 0},
        {WM_MOUSEMOVE, 0x0009, point, "MouseMove 9 (-5,6)", 0},
        {WM_LBUTTONDOWN, 0x0001, point, "LButtonDown 1 (-5,6)", 0},
        {WM_LBUTTONUP, 0, point, "LButtonUp 0 (-5,6)", 0},
        {WM_LBUTTONDBLCLK, 0x0001, point, "LButtonDblClk 1 (-5,6)", 0},
        {WM_RBUTTONDOWN, 0x0002, point, "RButtonDown 2 (-5,6)", 0},
        {WM_RBUTTONUP, 0, point, "RButtonUp 0 (-5,6)", 0},
        {WM_RBUTTONDBLCLK, 0x0002, point, "RButtonDblClk 2 (-5,6)", 0},
        {WM_MBUTTONDOWN, 0x0010, point, "MButtonDown 16 (-5,6)", 0},
        {WM_MBUTTONUP, 0, point, "MButtonUp 0 (-5,6)", 0},
        {WM_MOUSEWHEEL, MAKEWPARAM(0x0004, static_cast<WORD>(-120)), point, "MouseWheel 4 -120 (-5,6)", 10},
        {WM_MOUSEACTIVATE, otherWindow, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN), "MouseActivate other 1 513",
            MA_NOACTIVATE},
        {WM_SETCURSOR, otherWindow, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "SetCursor other 1 512", 11},
        {WM_CONTEXTMENU, otherWindow, point, "ContextMenu other (-5,6)", 0},
        {WM_KEYDOWN, 0x41, MAKELPARAM(3, 0x1E), "KeyDown 65 3 30", 0},
        {WM_KEYUP, 0x41, MAKELPARAM(1, 0xC01E), "KeyUp 65 1 49182", 0},
        {WM_CHAR, L'a', MAKELPARAM(1, 0x1E), "Char 97 1 30", 0},
        {WM_SYSKEYDOWN, 0x12, MAKELPARAM(1, 0x2038), "SysKeyDown 18 1 8248", 0},
        {WM_SYSKEYUP, 0x12, MAKELPARAM(1, 0xE038), "SysKeyUp 18 1 57400", 0},
        {WM_SYSCHAR, L'f', MAKELPARAM(1, 0x2021), "SysChar 102 1 8225", 0},
        {WM_TIMER, 77, 0, "Timer 77", 0},
        {WM_SETFOCUS, otherWindow, 0, "SetFocus other", 0},
        {WM_KILLFOCUS, 0, 0, "KillFocus null", 0},
        {WM_CAPTURECHANGED, 0, otherWindowL, "CaptureChanged other", 0},
        {WM_GETDLGCODE, 0, 0, "GetDlgCode", 12},
        {WM_SHOWWINDOW, TRUE, 3, "ShowWindow 1 3", 0},
        {WM_WINDOWPOSCHANGING, 0, Record(&position), "WindowPosChanging pos43", 0},
        {WM_WINDOWPOSCHANGED, 0, Record(&position), "WindowPosChanged pos43", 0},
        {WM_STYLECHANGING, static_cast<WPARAM>(GWL_EXSTYLE), Record(&styles), "StyleChanging -20 styles44", 0},
        {WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), Record(&styles), "StyleChanged -16 styles44", 0},
        {WM_GETMINMAXINFO, 0, Record(&limits), "GetMinMaxInfo limits45", 0},
        {WM_ENTERSIZEMOVE, 0, 0, "EnterSizeMove", 0},
        {WM_EXITSIZEMOVE, 0, 0, "ExitSizeMove", 0},
        {WM_SETTEXT, 0, Record(const_cast<wchar_t*>(L"title")), "SetText \"title\"", 13},
        {WM_GETTEXT, 8, Record(buffer), "GetText 8 \"buf\"", 14},
        {WM_GETTEXTLENGTH, 0, 0, "GetTextLength", 15},
        {WM_SETFONT, HandleParameter(FakeHandle<HFONT>(0x52)), TRUE, "SetFont font82 1", 0},
        {WM_ENABLE, FALSE, 0, "Enable 0", 0},
        {WM_CLOSE, 0, 0, "Close", 0},
        {WM_INITMENU, HandleParameter(FakeHandle<HMENU>(0x53)), 0, "InitMenu menu83", 0},
        {WM_INITMENUPOPUP, HandleParameter(FakeHandle<HMENU>(0x54)), MAKELPARAM(2, TRUE), "InitMenuPopup menu84 2 1", 0},
        {WM_MENUSELECT, MAKEWPARAM(3910, MF_HILITE), static_cast<LPARAM>(HandleParameter(FakeHandle<HMENU>(0x55))),
            "MenuSelect 3910 128 hmenu85", 0},
        {WM_MEASUREITEM, 20, Record(&measure), "MeasureItem 20 measure47", 0},
        {WM_DRAWITEM, 21, Record(&draw), "DrawItem 21 draw48", 0},
        {WM_CTLCOLOREDIT, HandleParameter(FakeHandle<HDC>(0x56)), otherWindowL, "CtlColor dc86 other 1", 16},
        {WM_CTLCOLORSTATIC, HandleParameter(FakeHandle<HDC>(0x56)), 0, "CtlColor dc86 null 6", 16},
        {WM_HSCROLL, MAKEWPARAM(5, static_cast<WORD>(-3)), otherWindowL, "HScroll 5 -3 other", 0},
        {WM_VSCROLL, MAKEWPARAM(1, 0), 0, "VScroll 1 0 null", 0},
        {WM_DROPFILES, HandleParameter(FakeHandle<HDROP>(0x57)), 0, "DropFiles drop87", 0},
        {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, TRUE), otherWindowL, "Activate 2 other 1", 0},
        {WM_ACTIVATEAPP, TRUE, 1234, "ActivateApp 1 1234", 0},
        {WM_MDIACTIVATE, otherWindow, static_cast<LPARAM>(HandleParameter(window.m_hWnd)), "MDIActivate 1 self other", 0},
        {WM_MDIACTIVATE, HandleParameter(window.m_hWnd), otherWindowL, "MDIActivate 0 other self", 0},
        {WM_SYSCOMMAND, 0xF060, point, "SysCommand 61536 458747", 0},
        {WM_SETTINGCHANGE, 0x2F, Record(const_cast<wchar_t*>(L"intl")), "SettingChange 47 \"intl\"", 0},
        {WM_SYSCOLORCHANGE, 0, 0, "SysColorChange", 0},
        {WM_QUERYNEWPALETTE, 0, 0, "QueryNewPalette", 17},
        {WM_PALETTECHANGED, otherWindow, 0, "PaletteChanged other", 0},
        {WM_QUERYDRAGICON, 0, 0, "QueryDragIcon", 18},
        {WM_CANCELMODE, 0, 0, "CancelMode", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen);
        // Removes what creation or the previous row left behind, so a message that reaches no
        // handler cannot pass on old text.
        window.seen.clear();
        EXPECT_EQ(window.SendMessage(c.message, c.wParam, c.lParam), c.answer);
        EXPECT_EQ(window.seen, c.seen);
    }
    // The handlers were given temporary wrappers around the fake handles. No message loop runs
    // here to clear them away at idle time, so they are dropped by hand before a later test can
    // come upon them. The font's wrapper is in the CGdiObject map.
    CDC::DeleteTempMap();
    CMenu::DeleteTempMap();
    CGdiObject::DeleteTempMap();
}

TEST(WindowMessageEntries, AWindowWithoutTheEntriesGetsTheDefaultAnswers)
{
    CWnd plain;
    CLongerTextWnd longer;
    // The place and size matter to the hit test below: its point (50, 50) is in screen coordinates
    // and has to fall inside this window, which spans 10 to 110 both ways.
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"four", WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(longer.CreateEx(0, nullptr, L"four", 0, 10, 10, 100, 100, nullptr, nullptr));
    const struct {
        const char* name;
        // A reference to the base, so one table can hold both kinds of window. The handler is
        // still found through the map of the window's real class, as the last row shows.
        CWnd& window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
    } cases[] = {
        {"the text's length", plain, WM_GETTEXTLENGTH, 0, 0, 4},
        {"a point in the client area", plain, WM_NCHITTEST, 0, MAKELPARAM(50, 50), HTCLIENT},
        {"a click's activation", plain, WM_MOUSEACTIVATE, HandleParameter(plain.m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN),
            MA_ACTIVATE},
        {"an unhandled key", plain, WM_KEYDOWN, 0x41, 1, 0},
        {"a handler that adds to the default answer", longer, WM_GETTEXTLENGTH, 0, 0, 104},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is all there is to compare here, since these windows keep no record of their
        // calls.
        EXPECT_EQ(c.window.SendMessage(c.message, c.wParam, c.lParam), c.answer);
    }
}

}  // namespace window_message_entries_test
