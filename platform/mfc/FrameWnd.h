#pragma once
// The framework's frame window: the window around a document's view (the pane of id
// AFX_IDW_PANE_FIRST) and its bars. LoadFrame makes it from a resource id: the menu of that id is
// kept as its default menu but never shown (the program draws its own menus), the accelerator table
// of that id translates the keys of its thread's messages, the icon of that id is its class's.
// The layout gives each bar (ids AFX_IDW_CONTROLBAR_FIRST to _LAST, answering WM_SIZEPARENT) its
// part of the client area and the pane the rest. The layout and the title asked for with
// DelayRecalcLayout and DelayUpdateFrameTitle are done once at the thread's next idle time.
// Commands go to the active view first, then to the frame, then to the application.
//
// A frame deletes itself when its window goes, so it is made with new.

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/input/Accelerators.h"
#include "platform/ui/windows/WindowStyles.h"

#include <memory>
#include <vector>

class CControlBarInfo;
class CDockBar;
class CDockState;
class CDocument;
class CMiniDockFrameWnd;
class CView;
struct CPrintPreviewState;

// The frame's title names the active document before the application (OnUpdateFrameTitle).
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
inline constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
// The status bar's text while no menu item is selected.
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Makes the frame of the resource with the style, owned by the parent; the context's view is
    // made inside it. FALSE when it cannot be made, the object then left without a window to the
    // caller instead of deleting itself.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* parent = nullptr, CCreateContext* context = nullptr);

    // The menu of the frame's bar, at first its default menu. Only kept: no frame shows a menu bar,
    // and the frame owns only its default menu.
    BOOL SetMenu(CMenu* menu);
    CMenu* GetMenu() const;

    CView* GetActiveView() const { return m_pViewActive; }
    // The view that gets the frame's commands; with notify the old and the new view are told
    // (OnActivateView).
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: this one (a multi-document frame answers its active child).
    virtual CFrameWnd* GetActiveFrame();
    // The views' first update (WM_INITIALUPDATE), then, when visible, the frame shown and its
    // active view told that it is active.
    void InitialUpdateFrame(BOOL makeVisible);
    // Shows the frame: a show command of -1 shows it as it was, or normal when hidden.
    virtual void ActivateFrame(int showCommand = -1);

    // The bars' notification of the layout is theirs: both forms lay out the same.
    virtual void RecalcLayout(BOOL notify = TRUE);
    void DelayRecalcLayout(BOOL notify = TRUE);
    // With FWS_ADDTOTITLE the window text becomes the active document's title, " - " and the
    // frame's title; without, the text is left alone.
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    void DelayUpdateFrameTitle();
    void SetTitle(LPCTSTR title) { m_strTitle = title; }
    const CString& GetTitle() const { return m_strTitle; }

    // Makes a dock bar for each side of the CBRS_ALIGN_ bits that has none yet; a dock bar that
    // cannot be made raises the resource exception. Bars float in mini dock frames unless a
    // floating-frame class was set.
    void EnableDocking(DWORD dockStyle);
    // Docks the bar in the dock bar of the id, or with id 0 in the first dock bar of a side that
    // the bar allows and is aligned to (top, bottom, left, right); the rectangle, in screen
    // coordinates, picks its row and place. A null bar or a dock bar the frame does not have
    // raises the invalid-argument exception.
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
    // Floats the bar in a new frame of the floating-frame class at the screen point, its dock bar
    // along the style's side; a bar alone in its floating frame only moves with it. A null bar
    // raises the invalid-argument exception, a frame that cannot be made the resource exception.
    void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = CBRS_ALIGN_TOP);
    // Shows or hides the bar now, laying the frame out at once, or with delay at the next layout.
    // A floating frame shows while it has a bar shown.
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    // The state of the frame's bars: an entry per bar and per dock bar, the floating dock bars'
    // with their frames' screen positions.
    void GetDockState(CDockState& state) const;
    // Puts the bars the state names where it has them: the dock bars get their bars in the saved
    // order and rows, floating entries make floating frames (moved onto a monitor when off every
    // one), then each bar is shown or hidden and the frame laid out once. Ids that the frame does
    // not have, and entries whose dock bar it lacks, are left out; the bars they would move stay.
    void SetDockState(const CDockState& state);
    // The state through the application's profile, under the name.
    void SaveBarState(LPCTSTR profileName) const;
    void LoadBarState(LPCTSTR profileName);
    // The frame's bar of the id, null when it has none.
    CControlBar* GetControlBar(UINT id) const;
    // The bars made inside the frame put themselves in its list, and take themselves out as they go.
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);

    // The status-bar prompt of a command. The program's texts are phrases, not string resources,
    // so the base knows none and gives an empty text.
    virtual void GetMessageString(UINT id, CString& message) const;
    // To the status bar's first pane, when the frame has a status bar.
    void SetMessageText(LPCTSTR text);
    void SetMessageText(UINT id);
    // The print preview's switch: it puts its own bars in and out.
    virtual void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state);

    // Also moves the status prompt after the tool under the pointer on a bar with CBRS_FLYBY.
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Items without an update handler are enabled exactly when some command handler takes them.
    BOOL m_bAutoMenuEnable = TRUE;
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    CPtrList m_listControlBars;
    // The class of the frames that floating bars are put in.
    const CRuntimeClass* m_pFloatingFrameClass = nullptr;

protected:
    void PostNcDestroy() override;
    // The view of the context, when there is one, as the pane.
    virtual BOOL OnCreateClient(CREATESTRUCT* creation, CCreateContext* context);
    // The object of a side's dock bar that EnableDocking makes: the framework's own dock bar.
    virtual std::unique_ptr<CDockBar> NewDockBar() const;
    // A view of the context's class inside the frame with the id; null when it cannot be made.
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    // The resource's menu and accelerators, the title; the window class of the resource's icon,
    // null when it cannot be registered.
    LPCTSTR LoadFrameResources(UINT resourceId);
    // The view, the frame itself: what a frame offers a command to before the application.
    BOOL RouteToViewAndFrame(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);
    // The client of the creation's context, and the first layout.
    int OnCreateHelper(CREATESTRUCT* creation, CCreateContext* context);

    int OnCreate(CREATESTRUCT* creation);
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    void OnInitMenuPopup(CMenu* popup, UINT position, BOOL windowMenu);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);

    CString m_strTitle;
    BOOL m_bLoading = FALSE;  // a frame that fails to load is left to its maker

    DECLARE_MESSAGE_MAP()

private:
    enum IdleFlags : UINT { idleLayout = 1, idleTitle = 2 };

    // The entry of the bar as it is now.
    static void FillBarInfo(CControlBar* bar, CControlBarInfo& info);
    // The bars of a dock bar's entry that the frame has and that no entry before placed, each
    // once, null after each row; empty when the entry names none.
    std::vector<CControlBar*> BarsListed(const CControlBarInfo& info, std::vector<CControlBar*>& placed) const;
    // The frame that the bar floats in by itself, or else a new one; null when it cannot be made.
    CMiniDockFrameWnd* FloatingFrameFor(CControlBar* bar, DWORD style);
    // The prompt of the tool under the pointer on a fly-by bar, or the idle prompt when it leaves.
    void FollowFlyBy(const MSG& message);

    CView* m_pViewActive = nullptr;
    UINT m_nIdleFlags = 0;
    // The fly-by tool whose prompt is shown, 0 for none.
    UINT m_nFlyById = 0;
    BOOL m_bInRecalcLayout = FALSE;
    HMENU m_hMenuBar = nullptr;
};
