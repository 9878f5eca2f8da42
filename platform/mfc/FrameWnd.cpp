/*
 * Implements the frame window: it loads its resources, lays its bars out around the pane, docks,
 * floats, saves and restores the bars, routes commands, and closes together with its document.
 * LoadFrame creates the window, and the creation message comes back through OnCreate to make the
 * view and the first layout. GetControlBar finds bars by id in m_listControlBars, and docking and
 * both directions of the docking state rest on that list. Title and layout work that can wait is
 * marked in m_nIdleFlags and done by OnIdleUpdateCmdUI. The frame deletes itself when its window
 * goes, except while LoadFrame is still creating it.
 */
#include "platform/mfc/FrameWnd.h"

#include "platform/gdi/images/Icon.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/CreateContext.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/DockState.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/values/InvalidArgException.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/MiniDockFrameWnd.h"
#include "platform/mfc/runtime/ResourceException.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/menus/MenuResource.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// The frames' window class of each icon resource: one icon loaded per resource for the process.
LPCTSTR FrameClassOf(UINT resourceId)
{
    static std::mutex lock;
    static std::map<UINT, LPCTSTR> classes;
    // Held through lookup and registration, so two threads cannot both load the icon and register
    // the class.
    const std::lock_guard guard(lock);
    if (const auto found = classes.find(resourceId); found != classes.end())
        return found->second;
    const HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(static_cast<WORD>(resourceId)));
    // Windows takes a system colour as a class brush when it is given as the colour's index plus
    // one.
    const LPCTSTR name = AfxRegisterWndClass(CS_DBLCLKS, Cursor::SystemCursor(IDC_ARROW),
        reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)), icon);
    // A failed registration is not remembered, so the next frame of this resource tries again.
    if (name != nullptr)
        classes.emplace(resourceId, name);
    return name;
}

// The dock bars of the sides, in the order in which a bar docked without an id looks for its own.
struct DockSide {
    DWORD align;
    UINT id;
    DWORD border;
};
// Each dock bar has its border on the edge that faces the middle of the frame.
constexpr std::array<DockSide, 4> kDockSides{{
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, CBRS_BORDER_BOTTOM},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, CBRS_BORDER_TOP},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT, CBRS_BORDER_RIGHT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT, CBRS_BORDER_LEFT},
}};

}  // namespace

CFrameWnd::~CFrameWnd()
{
    // m_hMenuBar is not destroyed here: after SetMenu it may be a menu that the caller owns.
    if (m_hMenuDefault != nullptr)
        ::DestroyMenu(m_hMenuDefault);
    if (m_hAccelTable != nullptr)
        DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    const LPCTSTR className = LoadFrameResources(resourceId);
    if (className == nullptr)
        return FALSE;
    // While this is set, PostNcDestroy does not delete the frame. A creation that fails therefore
    // leaves the object to the caller, who still holds the pointer.
    m_bLoading = TRUE;
    // Placed and sized by PreCreateWindow, or later by the frame's owner.
    const BOOL made = CreateEx(0, className, m_strTitle, style, 0, 0, 0, 0, parent != nullptr ? parent->m_hWnd : nullptr, nullptr, context);
    m_bLoading = FALSE;
    if (!made)
        return FALSE;
    // A frame made with a context gets this message from InitialUpdateFrame instead.
    if (context == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

LPCTSTR CFrameWnd::LoadFrameResources(UINT resourceId)
{
    const LPCTSTR resource = MAKEINTRESOURCE(static_cast<WORD>(resourceId));
    // Title, menu and accelerators that are already set are kept; only the missing ones come from
    // the application or the resource.
    if (m_strTitle.IsEmpty())
        if (const CWinApp* const application = AfxGetApp())
            m_strTitle = application->m_strAppName;
    if (m_hMenuDefault == nullptr)
        m_hMenuBar = m_hMenuDefault = LoadMenuW(nullptr, resource);
    if (m_hAccelTable == nullptr)
        m_hAccelTable = LoadAcceleratorsW(nullptr, resource);
    return FrameClassOf(resourceId);
}

BOOL CFrameWnd::SetMenu(CMenu* menu)
{
    m_hMenuBar = menu != nullptr ? menu->m_hMenu : nullptr;
    return TRUE;
}

CMenu* CFrameWnd::GetMenu() const
{
    return CMenu::FromHandle(m_hMenuBar);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    // The new view is in place before either view is told, so a handler that asks for the active
    // view gets the new one.
    CView* const previous = std::exchange(m_pViewActive, view);
    if (view == previous)
        return;
    // The old view is told first, then the new one.
    if (notify && previous != nullptr)
        previous->OnActivateView(FALSE, view, previous);
    if (notify && view != nullptr)
        view->OnActivateView(TRUE, view, previous);
    DelayUpdateFrameTitle();
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::InitialUpdateFrame(BOOL makeVisible)
{
    CView* view = GetActiveView();
    if (view == nullptr) {
        CWnd* const pane = FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)));
        if (pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            view = static_cast<CView*>(pane);
            // Set without notice, since the view is activated below, after its initial update.
            SetActiveView(view, FALSE);
        }
    }
    if (makeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        ActivateFrame();
        if (view != nullptr)
            view->OnActivateView(TRUE, view, view);
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int showCommand)
{
    // With -1 a hidden frame is shown normally, a minimized one restored, and any other shown as
    // it is.
    if (showCommand == -1)
        showCommand = !IsWindowVisible() ? SW_SHOWNORMAL : IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(showCommand);
    BringWindowToTop();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the bars can lead back here, through OnSize for one; the inner call returns at once.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // A layout waiting for idle time is covered by this one.
    m_nIdleFlags &= ~idleLayout;
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL)
{
    m_nIdleFlags |= idleLayout;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    m_nIdleFlags &= ~idleTitle;
    const CDocument* const document = GetActiveDocument();
    CString title = m_strTitle;
    // A document titled Notes in a frame titled Editor gives "Notes - Editor". Without a document
    // title the frame's own title stands alone.
    if (addToTitle && document != nullptr && !document->GetTitle().IsEmpty())
        title = document->GetTitle() + L" - " + m_strTitle;
    // The title is asked for at idle times: the same text again would repaint the caption each time.
    CString shown;
    GetWindowText(shown);
    if (shown != title)
        SetWindowText(title);
}

void CFrameWnd::DelayUpdateFrameTitle()
{
    m_nIdleFlags |= idleTitle;
}

void CFrameWnd::EnableDocking(DWORD dockStyle)
{
    // A class that was set before is kept. CDockContext floats a bar only when this is not null,
    // so this line also allows floating.
    if (m_pFloatingFrameClass == nullptr)
        m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    for (const DockSide& side : kDockSides) {
        // Sides that already have a dock bar are skipped, so a second call with more sides adds
        // only the new ones.
        if ((dockStyle & side.align) == 0 || GetControlBar(side.id) != nullptr)
            continue;
        std::unique_ptr<CDockBar> dockBar = NewDockBar();
        dockBar->m_bAutoDelete = TRUE;
        if (!dockBar->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side.align | side.border, side.id))
            AfxThrowResourceException();
        // Until the window exists the pointer frees the dock bar if Create fails and the throw
        // leaves this function. From here on m_bAutoDelete lets the dock bar go with its window.
        dockBar.release();
    }
}

std::unique_ptr<CDockBar> CFrameWnd::NewDockBar() const
{
    return std::make_unique<CDockBar>();
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT rect)
{
    if (bar == nullptr)
        AfxThrowInvalidArgException();
    if (dockBarId == 0) {
        // A side must be in the bar's present style as well as allowed by its docking style. A bar
        // aligned left that may dock anywhere thus goes to the left dock bar.
        const DWORD allowed = bar->m_dwStyle & bar->m_dwDockStyle & CBRS_ALIGN_ANY;
        for (const DockSide& side : kDockSides)
            if (dockBarId == 0 && (allowed & side.align) != 0 && GetControlBar(side.id) != nullptr)
                dockBarId = side.id;
    }
    CControlBar* const dockBar = dockBarId != 0 ? GetControlBar(dockBarId) : nullptr;
    // The id of an ordinary bar is refused as well, before the cast below relies on the class. The
    // bar's dock site is unchanged when this throws.
    if (dockBar == nullptr || !dockBar->IsKindOf(RUNTIME_CLASS(CDockBar)))
        AfxThrowInvalidArgException();
    bar->m_pDockSite = this;
    static_cast<CDockBar*>(dockBar)->DockControlBar(bar, rect);
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style)
{
    if (bar == nullptr)
        AfxThrowInvalidArgException();
    CMiniDockFrameWnd* const frame = FloatingFrameFor(bar, style);
    if (frame == nullptr)
        AfxThrowResourceException();
    frame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    bar->m_pDockSite = this;
    // FloatingFrameFor may return the frame the bar is already in; then moving that frame is
    // enough.
    if (bar->m_pDockBar != &frame->m_wndDockBar)
        frame->m_wndDockBar.DockControlBar(bar);
    // ToggleDocking reads both values back, and a style other than 0 tells it that the bar has
    // floated before. A bar without a context has nowhere to keep them.
    if (bar->m_pDockContext != nullptr) {
        bar->m_pDockContext->m_ptMRUFloatPos = point;
        bar->m_pDockContext->m_dwMRUFloatStyle = frame->m_wndDockBar.m_dwStyle & CBRS_ALIGN_ANY;
    }
    frame->RecalcLayout();
    // SW_SHOWNA shows the frame without taking the activation from the main window. The frame of a
    // hidden bar is not shown here.
    if (bar->IsVisible())
        frame->ShowWindow(SW_SHOWNA);
    // The main frame closes the gap that the bar may have left.
    RecalcLayout();
}

CMiniDockFrameWnd* CFrameWnd::FloatingFrameFor(CControlBar* bar, DWORD style)
{
    // A bar alone in its floating frame keeps that frame. One that shares it with others gets a
    // frame of its own, so the others stay where they are.
    if (bar->IsFloating() && bar->m_pDockBar->GetDockedCount() == 1)
        if (auto* const alone = dynamic_cast<CMiniDockFrameWnd*>(bar->m_pDockBar->GetParent()))
            return alone;
    const CRuntimeClass* const frameClass =
        m_pFloatingFrameClass != nullptr ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    // The static_cast below is valid only for classes derived from this one.
    if (!frameClass->IsDerivedFrom(RUNTIME_CLASS(CMiniDockFrameWnd)))
        return nullptr;
    // A frame that fails is left, without a window, to be deleted here.
    std::unique_ptr<CMiniDockFrameWnd> frame(static_cast<CMiniDockFrameWnd*>(frameClass->CreateObject()));
    if (frame == nullptr || !frame->Create(this, style))
        return nullptr;
    return frame.release();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    if (delay) {
        bar->DelayShow(show);
        return;
    }
    // Drops a delayed request still waiting, which would otherwise undo this call later.
    bar->m_nStateFlags &= ~(CControlBar::delayHide | CControlBar::delayShow);
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    // The floating frame stays visible as long as at least one of its bars is.
    if (bar->IsFloating())
        if (CFrameWnd* const floating = bar->m_pDockBar->GetParentFrame()) {
            floating->ShowWindow(bar->m_pDockBar->GetDockedVisibleCount() > 0 ? SW_SHOWNA : SW_HIDE);
            floating->RecalcLayout();
        }
    RecalcLayout();
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    std::vector<CDockBar*> floating;
    for (POSITION position = m_listControlBars.GetHeadPosition(); position != nullptr;) {
        auto* const bar = static_cast<CControlBar*>(m_listControlBars.GetNext(position));
        auto* const info = new CControlBarInfo;
        FillBarInfo(bar, *info);
        state.m_arrBarInfo.Add(info);
        // Several bars may share one floating dock bar, which must get a single entry.
        if (bar->IsFloating() && std::find(floating.begin(), floating.end(), bar->m_pDockBar) == floating.end())
            floating.push_back(bar->m_pDockBar);
    }
    for (CDockBar* const dockBar : floating) {
        auto* const info = new CControlBarInfo;
        FillBarInfo(dockBar, *info);
        // FillBarInfo sets no position for a dock bar, so that of its frame window is filled in
        // here.
        CRect frame;
        dockBar->GetParent()->GetWindowRect(frame);
        info->m_pointPos = frame.TopLeft();
        state.m_arrBarInfo.Add(info);
    }
}

void CFrameWnd::FillBarInfo(CControlBar* bar, CControlBarInfo& info)
{
    info.m_pBar = bar;
    info.m_nBarID = static_cast<UINT>(bar->GetDlgCtrlID());
    info.m_bVisible = bar->IsVisible();
    info.m_bHorz = (bar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    info.m_nMRUWidth = bar->m_nMRUWidth;
    if (const auto* const dockBar = dynamic_cast<const CDockBar*>(bar)) {
        info.m_bDockBar = TRUE;
        info.m_bFloating = dockBar->m_bFloating;
        // The element at index 0 is left out. An array of null, bar 7, null, bar 9, null is saved
        // as 7, 0, 9, 0.
        for (INT_PTR index = 1; index < dockBar->m_arrBars.GetSize(); ++index) {
            const CControlBar* const docked = dockBar->m_arrBars[index];
            info.m_arrBarID.Add(docked != nullptr ? static_cast<UINT>(docked->GetDlgCtrlID()) : 0);
        }
    } else {
        info.m_bFloating = bar->IsFloating();
        CRect place;
        bar->GetWindowRect(place);
        // A bar's position is saved relative to its parent's client area, unlike the screen
        // position of a floating dock bar.
        if (CWnd* const parent = bar->GetParent())
            parent->ScreenToClient(place);
        info.m_pointPos = place.TopLeft();
    }
    if (const CDockContext* const context = bar->m_pDockContext.get()) {
        info.m_bDocking = TRUE;
        info.m_uMRUDockID = context->m_uMRUDockID;
        info.m_rectMRUDockPos = context->m_rectMRUDockPos;
        info.m_dwMRUFloatStyle = context->m_dwMRUFloatStyle;
        info.m_ptMRUFloatPos = context->m_ptMRUFloatPos;
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    // Each dock bar's entry, with the bars it puts there, resolved before any bar moves.
    struct Placement {
        const CControlBarInfo* info;
        CDockBar* dockBar;  // null for a floating entry
        std::vector<CControlBar*> bars;
    };
    std::vector<Placement> placements;
    std::vector<CControlBar*> placed;
    for (INT_PTR index = 0; index < state.m_arrBarInfo.GetSize(); ++index) {
        const CControlBarInfo& info = *state.m_arrBarInfo[index];
        if (!info.m_bDockBar)
            continue;
        CDockBar* const dockBar = info.m_bFloating ? nullptr : dynamic_cast<CDockBar*>(GetControlBar(info.m_nBarID));
        // An entry for a side without a dock bar in this frame is skipped, and its bars stay where
        // they are.
        if (!info.m_bFloating && (dockBar == nullptr || dockBar->m_bFloating))
            continue;
        // The placed list is shared by all entries, so a bar named in two of them goes only to the
        // first.
        Placement placement{&info, dockBar, BarsListed(info, placed)};
        if (!placement.bars.empty())
            placements.push_back(std::move(placement));
    }
    for (const Placement& placement : placements) {
        // For A, B, null, C the bar A starts a row, B joins it and C starts the next one.
        bool newRow = true;
        CDockBar* target = placement.dockBar;
        for (CControlBar* const bar : placement.bars) {
            if (bar == nullptr) {
                newRow = true;
                continue;
            }
            bar->m_pDockSite = this;
            if (target == nullptr) {
                // Floated where it was saved, but onto a monitor.
                CPoint point = placement.info->m_pointPos;
                // A null monitor means the point is off every screen. With a work area from 0 to
                // 1920, a saved x of 3000 becomes 1919. The inner max keeps the upper bound from
                // falling below the lower one, which std::clamp does not allow.
                if (MonitorFromPoint(point, MONITOR_DEFAULTTONULL) == nullptr) {
                    const RECT work = NearestWorkArea(CRect(point, CSize(1, 1)));
                    point.x = std::clamp(point.x, work.left, std::max(work.left, work.right - 1));
                    point.y = std::clamp(point.y, work.top, std::max(work.top, work.bottom - 1));
                }
                FloatControlBar(bar, point, placement.info->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
                // The first bar of a floating entry brings the frame; the bars after it are
                // appended to that frame's dock bar.
                target = bar->m_pDockBar;
            } else {
                target->AppendControlBar(bar, newRow);
            }
            newRow = false;
        }
    }
    // Runs after all bars are placed, because FloatControlBar has just overwritten the last
    // floating place and style of the bars it floated. The saved values must come last.
    for (INT_PTR index = 0; index < state.m_arrBarInfo.GetSize(); ++index) {
        const CControlBarInfo& info = *state.m_arrBarInfo[index];
        CControlBar* const bar = info.m_bDockBar ? nullptr : GetControlBar(info.m_nBarID);
        if (bar == nullptr || bar->IsKindOf(RUNTIME_CLASS(CDockBar)))
            continue;
        bar->m_nMRUWidth = info.m_nMRUWidth;
        if (CDockContext* const context = bar->m_pDockContext.get()) {
            context->m_uMRUDockID = info.m_uMRUDockID;
            context->m_rectMRUDockPos = info.m_rectMRUDockPos;
            context->m_dwMRUFloatStyle = info.m_dwMRUFloatStyle;
            context->m_ptMRUFloatPos = info.m_ptMRUFloatPos;
        }
        bar->m_nStateFlags &= ~(CControlBar::delayHide | CControlBar::delayShow);
        bar->ShowWindow(info.m_bVisible ? SW_SHOWNA : SW_HIDE);
        // Worked out again for each bar, so the result for the last bar of a frame takes all of
        // them into account.
        if (bar->IsFloating())
            bar->m_pDockBar->GetParent()->ShowWindow(bar->m_pDockBar->GetDockedVisibleCount() > 0 ? SW_SHOWNA : SW_HIDE);
    }
    RecalcLayout();
}

std::vector<CControlBar*> CFrameWnd::BarsListed(const CControlBarInfo& info, std::vector<CControlBar*>& placed) const
{
    std::vector<CControlBar*> bars;
    for (INT_PTR index = 0; index < info.m_arrBarID.GetSize(); ++index) {
        CControlBar* const bar = info.m_arrBarID[index] != 0 ? GetControlBar(info.m_arrBarID[index]) : nullptr;
        if (bar == nullptr) {
            // A row end counts only after a bar, so leading and doubled zeros vanish: 0, 5, 0, 0,
            // 7 gives bar 5, null, bar 7. An id that the frame does not know is skipped without
            // ending the row.
            if (info.m_arrBarID[index] == 0 && !bars.empty() && bars.back() != nullptr)
                bars.push_back(nullptr);
            continue;
        }
        // A dock bar in the list would be docked inside another, and a bar already placed would be
        // moved a second time.
        if (bar->IsKindOf(RUNTIME_CLASS(CDockBar)) || std::find(placed.begin(), placed.end(), bar) != placed.end())
            continue;
        placed.push_back(bar);
        bars.push_back(bar);
    }
    return bars;
}

void CFrameWnd::SaveBarState(LPCTSTR profileName) const
{
    CDockState state;
    GetDockState(state);
    state.SaveState(profileName);
}

void CFrameWnd::LoadBarState(LPCTSTR profileName)
{
    CDockState state;
    state.LoadState(profileName);
    // When nothing was saved under the name the state is empty, and the bars stay as they are
    // apart from a new layout.
    SetDockState(state);
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    for (POSITION position = m_listControlBars.GetHeadPosition(); position != nullptr;) {
        auto* const bar = static_cast<CControlBar*>(m_listControlBars.GetNext(position));
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    // The list only refers to the bars; the frame does not delete them through it.
    m_listControlBars.AddTail(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    if (const POSITION position = m_listControlBars.Find(bar); position != nullptr)
        m_listControlBars.RemoveAt(position);
}

void CFrameWnd::GetMessageString(UINT, CString& message) const
{
    // The base has no texts, so setting a message by id clears the status bar unless a derived
    // frame supplies one.
    message.Empty();
}

void CFrameWnd::SetMessageText(LPCTSTR text)
{
    // The status bar is found as a child window by its id. Without one the text is dropped.
    if (const HWND bar = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_STATUS_BAR)); bar != nullptr)
        ::SetWindowText(bar, text);
}

void CFrameWnd::SetMessageText(UINT id)
{
    CString message;
    GetMessageString(id, message);
    SetMessageText(message);
}

void CFrameWnd::OnSetPreviewMode(BOOL, CPrintPreviewState*)
{
    // Without a print preview there are no bars of its own to put in or take out.
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message)
{
    // The mouse message is only looked at and goes on to its window; TRUE, which stops a message,
    // comes only from the accelerators below.
    if (message->message == WM_MOUSEMOVE || message->message == WM_NCMOUSEMOVE)
        FollowFlyBy(*message);
    return message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST && m_hAccelTable != nullptr &&
           TranslateAcceleratorW(m_hWnd, m_hAccelTable, message);
}

void CFrameWnd::FollowFlyBy(const MSG& message)
{
    UINT tool = 0;
    // Climbs from the window under the mouse to the first bar with the fly-by style, since the
    // mouse may be over a control inside the bar. Reaching the frame or the top means no tool.
    for (HWND window = message.hwnd; window != nullptr && window != m_hWnd; window = ::GetParent(window)) {
        const auto* const bar = dynamic_cast<const CControlBar*>(FromHandlePermanent(window));
        if (bar == nullptr || (bar->GetBarStyle() & CBRS_FLYBY) == 0)
            continue;
        CPoint point = message.pt;
        bar->ScreenToClient(&point);
        TOOLINFOW info;
        const INT_PTR hit = bar->OnToolHitTest(point, &info);
        tool = hit > 0 ? static_cast<UINT>(hit) : 0;
        break;
    }
    // Mouse moves come in great numbers; the status text is written only when the tool changes.
    if (tool == m_nFlyById)
        return;
    m_nFlyById = tool;
    SetMessageText(tool != 0 ? tool : AFX_IDS_IDLEMESSAGE);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The active view is asked first, then the frame's own map, then the application; the first to
    // handle the command ends the search.
    if (RouteToViewAndFrame(id, code, extra, handlerInfo))
        return TRUE;
    CWinApp* const application = AfxGetApp();
    return application != nullptr && application->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CFrameWnd::RouteToViewAndFrame(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    return (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(id, code, extra, handlerInfo)) ||
           CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CFrameWnd::PostNcDestroy()
{
    // Nothing may use the frame after this call.
    if (!m_bLoading)
        delete this;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    // A missing context or view class is no error, the frame just starts without a view. Only a
    // view that cannot be made stops the creation.
    return context == nullptr || context->m_pNewViewClass == nullptr || CreateView(context) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    const CRuntimeClass* const viewClass = context->m_pNewViewClass;
    if (!viewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return nullptr;
    // A view that fails is left, without a window, to be deleted here.
    std::unique_ptr<CWnd> view(static_cast<CWnd*>(viewClass->CreateObject()));
    if (view == nullptr || !view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, id, context))
        return nullptr;
    return view.release();
}

int CFrameWnd::OnCreate(CREATESTRUCT* creation)
{
    // The context is the pointer that LoadFrame gave to CreateEx; it arrives here as the creation
    // parameter and may be null.
    return OnCreateHelper(creation, static_cast<CCreateContext*>(creation->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(CREATESTRUCT* creation, CCreateContext* context)
{
    // Returning -1 makes Windows destroy the new window, and CreateEx then fails.
    if (CWnd::OnCreate(creation) == -1 || !OnCreateClient(creation, context))
        return -1;
    RecalcLayout();
    return 0;
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A minimized frame has no client area to share out; the layout waits until it is restored.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    CDocument* const document = GetActiveDocument();
    if (document != nullptr && !document->CanCloseFrame(this))
        return;
    // A document that does not delete itself outlives its frames, so then only the window is
    // destroyed.
    if (document != nullptr && document->m_bAutoDelete) {
        bool otherFrame = false;
        for (POSITION position = document->GetFirstViewPosition(); position != nullptr && !otherFrame;)
            otherFrame = document->GetNextView(position)->GetParentFrame() != this;
        if (!otherFrame) {
            // Destroys this frame along with its views and may delete both objects, so the
            // function has to return without touching a member.
            document->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL windowMenu)
{
    // The system menu's items are not commands of the frame.
    if (windowMenu)
        return;
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = static_cast<UINT>(popup->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        // Separators have no command; a popup's items are updated as it opens.
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;
        state.DoUpdate(this, m_bAutoMenuEnable);
        // An update may have put items in or taken them out (the recent files): go on after them.
        const auto count = static_cast<UINT>(popup->GetMenuItemCount());
        if (count < state.m_nIndexMax) {
            // If 10 items became 8 at index 4, the walk goes back to 2 and then passes the items
            // that still have the same id. Otherwise it would skip those that moved up.
            state.m_nIndex -= std::min(state.m_nIndex, state.m_nIndexMax - count);
            while (state.m_nIndex < count && popup->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}

void CFrameWnd::OnMenuSelect(UINT item, UINT flags, HMENU menu)
{
    // Windows reports a closed menu with these flags and a null handle; the idle text then
    // returns. Popups and separators have no command id and ask for message 0.
    const bool closed = flags == 0xFFFF && menu == nullptr;
    const bool command = (flags & (MF_POPUP | MF_SEPARATOR)) == 0;
    SetMessageText(closed ? AFX_IDS_IDLEMESSAGE : command ? item : 0);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Taken and cleared first, so that work asked for while this runs is kept for the next idle
    // time.
    const UINT pending = std::exchange(m_nIdleFlags, 0);
    if ((pending & idleTitle) != 0)
        OnUpdateFrameTitle(TRUE);
    if ((pending & idleLayout) != 0)
        RecalcLayout();
    // The floating frames are owned, not children: their bars' idle update comes through here.
    std::vector<CWnd*> floating;
    for (POSITION position = m_listControlBars.GetHeadPosition(); position != nullptr;) {
        const auto* const bar = static_cast<const CControlBar*>(m_listControlBars.GetNext(position));
        // Each floating frame is collected once, however many bars it holds. The messages go out
        // after the walk, so a handler that adds or removes a bar cannot disturb it.
        if (bar->IsFloating() && std::find(floating.begin(), floating.end(), bar->m_pDockBar->GetParent()) == floating.end())
            floating.push_back(bar->m_pDockBar->GetParent());
    }
    for (CWnd* const frame : floating) {
        // The frame gets the message itself first, since the call below reaches only its
        // descendants.
        frame->SendMessage(WM_IDLEUPDATECMDUI, wParam);
        frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, 0, TRUE, TRUE);
    }
    return 0;
}
