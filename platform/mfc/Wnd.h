#pragma once
// The framework's window: an object attached to a window handle for the window's life. Its window
// procedure hands every message to WindowProc, which runs the handler of the object's message map
// or else the default handling. The object is attached when its window gets its first message
// (WM_NCCREATE), or when it subclasses a window that others made, and detached after the last one
// (WM_NCDESTROY), when PostNcDestroy lets a class that lives only as long as its window delete
// itself.
//
// FromHandle finds a window's object only on the window's own thread; for a window without one
// there, it makes a temporary object that lives until the thread's next idle time
// (CWinThread::OnIdle), so a handler may keep it while it runs but not across messages.
//
// A control's notifications and the requests it makes of its parent (WM_COMMAND, WM_NOTIFY,
// WM_CTLCOLOR*, WM_DRAWITEM, WM_MEASUREITEM, WM_HSCROLL, WM_VSCROLL) are first offered back to the
// control's own object (OnChildNotify), so that a control class can handle what it reports of
// itself; what it does not handle goes to the parent's map.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/windows/DeferredPlacement.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/dialogs/MessageBox.h"

#include <functional>
#include <memory>

class CDC;
class CDataExchange;
class CFont;
class CFrameWnd;
class CMenu;
class CRgn;
// The control that sent WM_HSCROLL or WM_VSCROLL, as the scroll handlers take it; null for the
// window's own bars (ScrollBar.h).
class CScrollBar;
class CToolTipSupport;
struct CCreateContext;

// RunModalLoop shows a hidden window the first time its thread's queue is empty.
inline constexpr DWORD MLF_SHOWONIDLE = 0x0004;
// WM_KICKIDLE's wParam: the idle time is a dialog's modal loop's.
inline constexpr WPARAM MSGF_DIALOGBOX = 0;

// The record of WM_SIZEPARENT: the part of the client area not yet taken, which a bar makes
// smaller by its own, placing itself through the batch.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP = nullptr;
    RECT rect{};
    SIZE sizeTotal{};
    BOOL bStretch = TRUE;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd();
    // Destroys a window that is still there, as a plain CWnd: the derived class has gone already.
    ~CWnd() override;

    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Makes the window, of the framework's own window class when className is null. A class of
    // another procedure, a system class say, keeps its procedure as the object's default handling:
    // the object subclasses the window as it is made, before its first message. PreCreateWindow
    // may change the request first. FALSE, with the last error set, when the window
    // is not made, PreCreateWindow refuses it or the object has a window already
    // (ERROR_ALREADY_EXISTS).
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
        int width, int height, HWND parent, HMENU menuOrId, LPVOID parameter = nullptr);
    // A child window of the parent with the control id; the context is the creation parameter.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
        CCreateContext* context = nullptr);
    virtual BOOL DestroyWindow();

    // The calling thread's object of the window: its own, or else a temporary one; null for null
    // and for a window that has gone.
    static CWnd* FromHandle(HWND window);
    // Only the window's own object, and only on the window's thread.
    static CWnd* FromHandlePermanent(HWND window);
    // Deletes the calling thread's temporary objects; their windows stay.
    static void DeleteTempMap();

    // Makes the object the window's without taking its messages; FALSE when either has another
    // already.
    BOOL Attach(HWND window);
    // Lets go of the window, which stays; its handle.
    HWND Detach();
    // Attaches the object and takes over the window's procedure: its messages go through the map,
    // and what it does not handle to the procedure it had (the super procedure). PreSubclassWindow
    // runs first. FALSE when Attach fails.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Puts the super procedure back and detaches; the window's handle.
    HWND UnsubclassWindow();
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Offered every message that the thread's loop takes for the window or a window inside it,
    // before it is dispatched: TRUE when it was handled here and must not be dispatched.
    virtual BOOL PreTranslateMessage(MSG* message);

    // Tips for the window's tools (OnToolHitTest), whose texts the tip asks of the window with
    // TTN_NEEDTEXTW: what the window's map does not answer goes on to its frame. The thread's loop
    // shows them as the mouse moves (FilterToolTipMessage). FALSE when the tip is not made.
    BOOL EnableToolTips(BOOL enable = TRUE);
    BOOL ToolTipsEnabled() const;
    // The tool at the client point, -1 for none, with the record filled: the window, the tool's id
    // and flags, its text or LPSTR_TEXTCALLBACKW. The default is the enabled, visible child under the
    // point, registered by its window handle (TTF_IDISHWND), the child's control id answered.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* tool) const;
    // Shows the tip of the tool under the mouse for a message of the window or a window inside it.
    void FilterToolTipMessage(MSG* message);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // To the children, each before the windows inside it when deep; with onlyPermanent only to
    // the windows with an object of their own on the calling thread.
    void SendMessageToDescendants(
        UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE, BOOL onlyPermanent = FALSE);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure);
    BOOL KillTimer(UINT_PTR id);

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Takes the remove bits out of the style and puts the add bits in; FALSE when nothing changes.
    // With flags, SetWindowPos then applies them (SWP_FRAMECHANGED to lay the frame out again)
    // without moving, sizing, reordering or activating the window.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

    // The windows around this one, as the calling thread's objects (FromHandle).
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* parent);
    // The window set with SetOwner, or else the parent.
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);
    // The top-level window that this one is inside, or itself.
    CWnd* GetTopLevelParent() const;
    // The nearest frame that this window is inside, as its object on the calling thread; null when
    // there is none.
    CFrameWnd* GetParentFrame() const;
    CWnd* GetWindow(UINT command) const;
    CWnd* GetNextWindow(UINT command = GW_HWNDNEXT) const;
    BOOL IsChild(const CWnd* window) const;
    CWnd* GetDlgItem(int id) const;
    // The texts of the controls of the ids and the messages sent to them; nothing, 0 and an empty
    // text for an id that no child has.
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, LPTSTR buffer, int capacity) const;
    int GetDlgItemText(int id, CString& text) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    int GetDlgCtrlID() const;
    // The id before.
    int SetDlgCtrlID(int id);

    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT update = nullptr, CRgn* region = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void SetRedraw(BOOL redraw = TRUE);
    BOOL LockWindowUpdate();
    void UnlockWindowUpdate();

    // A message box owned by the window; a null caption is the application's name.
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    // insertAfter null is the top of the z-order.
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    void BringWindowToTop();
    // Centres a child window over its parent's client area, a top-level one over its owner or the
    // window given, kept inside the parent's client area or the monitor's work area.
    void CenterWindow(CWnd* alternateOwner = nullptr);

    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    void SetWindowText(LPCTSTR text);
    int GetWindowText(LPTSTR buffer, int capacity) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;

    // The windows before: the focus, the capture, the active window.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetActiveWindow();
    BOOL SetForegroundWindow();
    static CWnd* WindowFromPoint(POINT point);

    // A context of the client area, or of the whole window, as a temporary object; ReleaseDC gives
    // it back.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);
    // The window takes the region over.
    int SetWindowRgn(HRGN region, BOOL redraw);
    int GetWindowRgn(HRGN region) const;

    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    // The rectangle forms convert the two corners as points, so in a right-to-left window left and
    // right come out exchanged.
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    // To the client coordinates of another window, or of the screen when it is null; a rectangle
    // keeps left and right in order.
    void MapWindowPoints(const CWnd* to, LPPOINT points, UINT count) const;
    void MapWindowPoints(const CWnd* to, LPRECT rect) const;
    // The window's own scroll bars (ScrollBars.h). SetScrollInfo answers FALSE for a range that it
    // refuses; GetScrollLimit is the highest position that the page leaves.
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL);
    int SetScrollPos(int bar, int position, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE);
    void GetScrollRange(int bar, LPINT minimum, LPINT maximum) const;
    int GetScrollLimit(int bar);
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    BOOL EnableScrollBar(int bar, UINT arrows = ESB_ENABLE_BOTH);
    // Files dropped on the window come to it as WM_DROPFILES, or no longer (DropFiles.h).
    void DragAcceptFiles(BOOL accept = TRUE);

    enum RepositionFlags : UINT { reposDefault = 0, reposQuery = 1 };
    // Lays out the client area: each child with an id from first to last is sent WM_SIZEPARENT and
    // takes its part of the rectangle, and the child of the id leftOver is placed in what remains.
    // With reposQuery nothing moves: the children answer with a null batch, and what would remain
    // is given in rest.
    void RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags = reposDefault, LPRECT rest = nullptr);

    // Runs the thread's loop for the window until EndModalLoop, and answers its result. Every
    // message taken goes through the thread's pre-translation; while the queue is empty the window
    // is sent WM_KICKIDLE (wParam MSGF_DIALOGBOX, lParam the idle count) until it answers 0, and
    // the thread's first idle step (the bars' commands) runs. The temporary objects are not deleted
    // there: the handler that started the loop may hold some. With MLF_SHOWONIDLE a hidden window
    // is shown after the first WM_KICKIDLE. WM_QUIT ends the loop and is posted again for the loop
    // outside.
    virtual int RunModalLoop(DWORD flags = 0);
    virtual BOOL ContinueModal();
    // Ends the loop with the result; it wakes the loop, which may be waiting for a message.
    virtual void EndModalLoop(int result);

    // The state of each child control with an id from the window's own update handlers, else from
    // those of the target's routing: enabled, checked, its text. With disableIfNoHandler a button
    // that only sends its command (a push button, a check box or radio button that the owner checks,
    // an owner-drawn button) is disabled when no handler takes the command; the other controls
    // work without one and are left as they are.
    void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);

    // The exchange between the controls and the members (DoDataExchange): with save, the
    // controls' values into the members, else the members shown. FALSE when an exchange failed,
    // the members exchanged before it keeping their new values.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The procedure that every window of the framework's classes starts with.
    static LRESULT FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;

protected:
    // Runs before the window is made, and may change the request; FALSE refuses the window. The
    // base names the framework's own class when none is named.
    virtual BOOL PreCreateWindow(CREATESTRUCT& creation);
    // Makes the window of the request that PreCreateWindow gave: the base makes it of the request's
    // class, the object attached at its first message.
    virtual BOOL MakeWindow(const CREATESTRUCT& creation);
    // Makes the window through the call, the object attached as the first window that the call makes
    // comes to exist, before its first message.
    BOOL MakeAttached(const std::function<HWND()>& make);
    // Runs as the object is attached: while its window is made, or before it subclasses one.
    virtual void PreSubclassWindow();
    // Where the object keeps the procedure that its default handling calls; a class may keep it
    // in a slot of its own.
    virtual WNDPROC* GetSuperWndProcAddr();

    // The message map's handler, or DefWindowProc when there is none.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE, with the handler's answer, when the message map has a handler for the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A WM_COMMAND. A control's notification goes to the control first (OnChildNotify), then
    // through OnCmdMsg by its id and code. A command from a menu or an accelerator (no control)
    // goes through OnCmdMsg as CN_COMMAND, unless its update handlers disable it: then it is
    // swallowed, as its item could not have been chosen.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A WM_NOTIFY from the control of the id in wParam: to the control that sent it first, if it is
    // a child of this window, then through OnCmdMsg as CN_NOTIFY. TRUE, with the answer in
    // result, when a handler took it.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A message that this window, a control, sent its parent, offered back to it by the parent:
    // TRUE, with the answer in result, when the control handled it itself. The base looks up the
    // map's reflected entries.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message that the window is handling now, with its own
    // parameters: what the standard handlers below do unless a class overrides them.
    LRESULT Default();
    // Called once the window has gone and the object is detached.
    virtual void PostNcDestroy();
    // The base exchanges nothing.
    virtual void DoDataExchange(CDataExchange* exchange);

    // The handlers of the standard messages, for the entries of ON_WM_CREATE and the like
    // (WindowMessageEntries.h); the defaults answer as the default handling does. Windows named
    // by handle come as their objects, null for a window without one.
    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL active);
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnNcLButtonUp(UINT hitTest, CPoint point);
    void OnNcLButtonDblClk(UINT hitTest, CPoint point);
    void OnNcRButtonDown(UINT hitTest, CPoint point);
    void OnNcRButtonUp(UINT hitTest, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnRButtonDblClk(UINT flags, CPoint point);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnContextMenu(CWnd* window, CPoint screenPoint);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnKeyUp(UINT key, UINT repeats, UINT flags);
    void OnChar(UINT character, UINT repeats, UINT flags);
    void OnSysKeyDown(UINT key, UINT repeats, UINT flags);
    void OnSysKeyUp(UINT key, UINT repeats, UINT flags);
    void OnSysChar(UINT character, UINT repeats, UINT flags);
    void OnTimer(UINT_PTR id);
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    void OnCaptureChanged(CWnd* capturing);
    UINT OnGetDlgCode();
    void OnShowWindow(BOOL show, UINT status);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnWindowPosChanged(WINDOWPOS* position);
    void OnStyleChanging(int which, STYLESTRUCT* styles);
    void OnStyleChanged(int which, STYLESTRUCT* styles);
    void OnGetMinMaxInfo(MINMAXINFO* limits);
    void OnEnterSizeMove();
    void OnExitSizeMove();
    int OnSetText(LPCTSTR text);
    int OnGetText(int capacity, LPTSTR buffer);
    UINT OnGetTextLength();
    void OnSetFont(CFont* font, BOOL redraw);
    void OnEnable(BOOL enable);
    void OnClose();
    void OnInitMenu(CMenu* menu);
    void OnInitMenuPopup(CMenu* popup, UINT position, BOOL windowMenu);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    void OnMeasureItem(int controlId, LPMEASUREITEMSTRUCT item);
    void OnDrawItem(int controlId, LPDRAWITEMSTRUCT item);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnDropFiles(HDROP drop);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnActivateApp(BOOL active, DWORD otherThread);
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnSettingChange(UINT parameter, LPCTSTR section);
    void OnSysColorChange();
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* realizing);
    HCURSOR OnQueryDragIcon();
    void OnCancelMode();

    // The modal loop's result, -1 until EndModalLoop, and whether the loop goes on.
    int m_nModalResult = -1;
    BOOL m_bContinueModal = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    // The window's last message has been handled.
    void OnFinalDestroy();
    // The creation hook: attaches the window being made to its object and subclasses it.
    static LRESULT AttachCreated(int code, WPARAM wParam, LPARAM lParam);
    BOOL ModifyStyleWord(int index, DWORD remove, DWORD add, UINT flags);
    static void SendToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent);
    // The object of the control that a message of the parent's is about, offered it first.
    BOOL SendChildNotify(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    HWND ControlOf(UINT message, LPARAM lParam) const;
    BOOL IsCommandEnabled(UINT id);

    WNDPROC m_pfnSuper = nullptr;
    HWND m_hWndOwner = nullptr;
    std::unique_ptr<CToolTipSupport> m_toolTips;
    bool m_toolTipsEnabled = false;
};
