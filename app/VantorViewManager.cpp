/*
 * Shows the open views as a strip of tabs on a dockable bar. The bar keeps views and titles in two
 * parallel arrays, and each tab carries its view's pointer as its parameter, by which it is found
 * again. Control runs both ways: OnUpdateCmdUI follows the active MDI child and its caption, while
 * a user's choice of a tab goes through OnSelChange to WM_MDIACTIVATE. The view pointers are
 * borrowed and used at each update, so RemoveView has to be called before a view is destroyed.
 */
#include "app/VantorViewManager.h"

#include "app/VantorMainFrame.h"
#include "document/VantorAppThread.h"
#include "foundation/files/UtilPath.h"
#include "graphics/DataFont.h"
#include "graphics/GrfxFont.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/images/Icon.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/TabControl.h"

#include <array>

IMPLEMENT_DYNAMIC(CVantorWindowTabCtrl, CTabCtrl)
IMPLEMENT_DYNAMIC(CVantorViewManager, CControlBar)

namespace {

// The common controls' placement styles, which keep the bar where its frame's docking puts it.
constexpr DWORD kNoMoveY = 0x0002;
constexpr DWORD kNoResize = 0x0004;
constexpr DWORD kNoParentAlign = 0x0008;

constexpr LPCTSTR kBarTitle = L"Open File Tabs Bar";
constexpr LPCTSTR kUnsavedTip = L"A new unsaved file";
constexpr int kTabsHeight = 26;
// The tabs' window: this much wider than its tabs, besides the frames and the margin, and this much
// further from the bar's right edge.
constexpr int kTabsExtraWidth = 15;
constexpr int kTabsWindowExtra = 20;
constexpr int kTabsRightGap = 10;
constexpr int kGripperInset = 4;
constexpr int kGripperBand = 3;
constexpr int kImageSize = 16;
constexpr int kImagesGrowBy = 5;
constexpr int kTabTextCapacity = 260;

CVantorMainFrame* ThreadMainFrame()
{
    // The permanent lookup makes no temporary wrapper: it answers null for a window that has no
    // object in the calling thread's map.
    return dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
}

CView* TabView(const CTabCtrl& tabs, int tab)
{
    TCITEMW item;
    item.mask = TCIF_PARAM;
    // A tab number that does not exist, such as the -1 of an empty selection, gives null.
    return tabs.GetItem(tab, &item) ? reinterpret_cast<CView*>(item.lParam) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorWindowTabCtrl, CTabCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CVantorWindowTabCtrl::OnSelChange)
END_MESSAGE_MAP()

CVantorWindowTabCtrl::~CVantorWindowTabCtrl() = default;

void CVantorWindowTabCtrl::PreSubclassWindow()
{
    CTabCtrl::PreSubclassWindow();
    // This also runs when the object is attached to an existing window, which gets no WM_CREATE;
    // OnCreate sets the style for a window made by Create.
    ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

int CVantorWindowTabCtrl::OnCreate(CREATESTRUCT* creation)
{
    if (CTabCtrl::OnCreate(creation) == -1)
        return -1;
    ModifyStyle(0, TCS_OWNERDRAWFIXED);
    // The same font goes to the control, which measures the tabs with it, and to DrawItem, which
    // writes the captions with it; different fonts would not fit each other.
    m_pFont = GetUIFont(false)->GetFontForDC(nullptr);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->GetSafeHandle()), TRUE);
    return 0;
}

// The control sends this notice for the user's choice and not for SetCurSel, so the selection set
// in OnUpdateCmdUI does not come back here as an activation.
void CVantorWindowTabCtrl::OnSelChange(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (header == nullptr || header->hwndFrom == nullptr)
        return;
    CView* const view = TabView(*this, GetCurSel());
    CVantorMainFrame* const frame = ThreadMainFrame();
    if (view == nullptr || frame == nullptr || view->GetParent() == nullptr)
        return;
    ::SendMessage(frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(view->GetParent()->m_hWnd), 0);
}

void CVantorWindowTabCtrl::DrawItem(LPDRAWITEMSTRUCT item)
{
    // The number is unsigned in the structure; a value of -1, which stands for no item, shows only
    // after the cast.
    if (static_cast<int>(item->itemID) < 0)
        return;
    const int tab = static_cast<int>(item->itemID);
    const bool selected = tab == GetCurSel();
    std::array<wchar_t, kTabTextCapacity> text{};
    TCITEMW tabItem;
    tabItem.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    tabItem.pszText = text.data();
    // One less than the array holds: the last element stays zero and ends the text even when a
    // long caption is cut.
    tabItem.cchTextMax = kTabTextCapacity - 1;
    if (!GetItem(tab, &tabItem))
        return;
    auto* const view = reinterpret_cast<CView*>(tabItem.lParam);
    CDC* const dc = CDC::FromHandle(item->hDC);
    CRect rect(item->rcItem);
    // Tabs on the upper side give up a pixel all round and an edge at the top. With an edge of 2,
    // an item from 0 to 20 becomes 3 to 19; the selected one gets its edge back below, 1 to 19, so
    // its centred caption stands a pixel higher.
    if ((GetStyle() & TCS_BOTTOM) == 0) {
        rect.DeflateRect(1, 1);
        rect.top += GetSystemMetrics(SM_CYEDGE);
    }
    dc->SetBkMode(TRANSPARENT);
    dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST));
    CFont* const previous = m_pFont != nullptr ? dc->SelectObject(m_pFont) : nullptr;
    if (m_bShowIcons) {
        // The list holds the one image: only the first tab's icon takes its place.
        if (view != nullptr && view->GetParent() != nullptr)
            ImageList_ReplaceIcon(images, tab,
                reinterpret_cast<HICON>(GetClassLongPtr(view->GetParent()->m_hWnd, GCL_HICONSM)));
        int width = 0;
        int height = 0;
        if (images != nullptr && tabItem.iImage >= 0 && ImageList_GetIconSize(images, &width, &height)) {
            // The text is centred in the rectangle, so widening it to the right moves the text by
            // half of that: a 16 pixel icon and a 4 pixel space shift the caption by 10, away from
            // the icon at the left. The background is already filled and keeps its width.
            rect.right += dc->GetTextExtent(L" ").cx;
            ImageList_Draw(images, tabItem.iImage, item->hDC, rect.left, rect.top, ILD_TRANSPARENT);
            rect.right += width;
        }
    }
    CDocument* const document = view != nullptr ? view->GetDocument() : nullptr;
    // The modified colour goes before the selected one, so an unsaved document stays recognisable
    // on its own tab too.
    if (document != nullptr && document->IsModified())
        dc->SetTextColor(m_modifiedTextColor);
    else
        dc->SetTextColor(selected ? m_selectedTextColor : m_textColor);
    if (selected) {
        rect.top -= GetSystemMetrics(SM_CYEDGE);
        rect.NormalizeRect();
    }
    dc->DrawText(text.data(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The device context is lent by the control for this item and has to go back with the font it
    // came with.
    if (previous != nullptr)
        dc->SelectObject(previous);
}

BEGIN_MESSAGE_MAP(CVantorViewManager, CControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CVantorViewManager::OnToolTipText)
END_MESSAGE_MAP()

CVantorViewManager::~CVantorViewManager() = default;

bool CVantorViewManager::Create(CVantorMainFrame* frame, UINT id)
{
    if (!CreateBar(kBarTitle, frame, m_sizeHorz, id, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM))
        return false;
    SetBarStyle(CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC);
    // Docking has to be enabled first: DockControlBar relies on the docking context that this call
    // creates.
    EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    frame->DockControlBar(this, AFX_IDW_DOCKBAR_BOTTOM);
    return true;
}

bool CVantorViewManager::CreateBar(const CString& title, CWnd* parent, CSize size, UINT id, DWORD style)
{
    // The CBRS bits belong to the framework and live in m_dwStyle; they are masked out of the
    // window style below, where the same bits would mean something else to Windows. They and the
    // sizes are set before the window is made, because its creation already sends messages to this
    // object.
    m_dwStyle = style & CBRS_ALL;
    m_sizeHorz = size;
    m_sizeLast = size;
    // Registered at the first call and shared by later bars; the brush is a system one and is not
    // to be deleted.
    static const LPCTSTR barClass =
        AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    const DWORD windowStyle = (style & ~CBRS_ALL) | WS_CLIPCHILDREN | kNoMoveY | kNoResize | kNoParentAlign;
    return CWnd::Create(barClass, title, windowStyle, CRect(0, 0, 0, 0), parent, id) != FALSE;
}

int CVantorViewManager::OnCreate(CREATESTRUCT* creation)
{
    if (CControlBar::OnCreate(creation) == -1)
        return -1;
    m_images.Create(kImageSize, kImageSize, ILC_MASK, kImagesGrowBy, kImagesGrowBy);
    // The tab window comes into being during the bar's own WM_CREATE, so methods that can run
    // earlier test its handle first.
    m_tabs.Create(WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER | TCS_TOOLTIPS | TCS_FORCELABELLEFT | TCS_MULTISELECT,
        CRect(0, 0, 0, 0), this, kTabsId);
    m_tabs.SetExtendedStyle(TCS_EX_FLATSEPARATORS);
    // The control only refers to the list, which therefore is a member and must outlive the tabs'
    // use of it.
    m_tabs.SetImageList(&m_images);
    // The list keeps the icon's picture, not the icon.
    const HICON generic = LoadIconW(nullptr, IDI_APPLICATION);
    // Becomes image 0, the number that AddView gives to its tabs.
    m_images.Add(generic);
    DestroyIcon(generic);
    EnableToolTips(TRUE);
    return 0;
}

void CVantorViewManager::AddView(const CString& title, CView* view)
{
    // Both arrays grow and shrink together: one index names a view and its title.
    m_views.Add(view);
    m_titles.Add(title);
    // Without a tab window the view is only entered in the arrays.
    if (m_tabs.m_hWnd == nullptr)
        return;
    m_tabs.InsertItem(TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM, m_tabs.GetItemCount(), title, 0,
        reinterpret_cast<LPARAM>(view));
    // The strip is as wide as its tabs, so a new tab needs a new layout.
    LayoutTabs();
}

void CVantorViewManager::RemoveView(CView* view)
{
    if (m_views.GetSize() == 0)
        return;
    // The tab is sought by its pointer, which is compared and not followed.
    if (const int tab = TabOfView(view); tab >= 0)
        m_tabs.DeleteItem(tab);
    for (INT_PTR index = 0; index < m_views.GetSize(); ++index) {
        if (m_views[index] == view) {
            // The loop has to end after the removal, since the following entries have moved down
            // by one.
            m_views.RemoveAt(index);
            m_titles.RemoveAt(index);
            return;
        }
    }
}

void CVantorViewManager::SetViewName(const CString& title, CView* view)
{
    if (m_views.GetSize() == 0)
        return;
    if (const int tab = TabOfView(view); tab >= 0) {
        CString text = title;
        TCITEMW item;
        item.mask = TCIF_TEXT;
        // The structure wants a writable pointer; the control copies the text during SetItem, so
        // the buffer can be released right after it.
        item.pszText = text.GetBuffer();
        m_tabs.SetItem(tab, &item);
        text.ReleaseBuffer();
        // A longer caption would push the tabs after it out of the tab control's window.
        LayoutTabs();
        m_tabs.Invalidate();
    }
    // The stored title must follow the tab: OnUpdateCmdUI compares it with the window's caption
    // and would otherwise set the same name again at each update.
    for (INT_PTR index = 0; index < m_views.GetSize(); ++index) {
        if (m_views[index] == view)
            m_titles[index] = title;
    }
}

int CVantorViewManager::TabOfView(const CView* view) const
{
    if (m_tabs.m_hWnd == nullptr)
        return -1;
    for (int tab = 0; tab < m_tabs.GetItemCount(); ++tab) {
        if (TabView(m_tabs, tab) == view)
            return tab;
    }
    return -1;
}

void CVantorViewManager::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    if (m_tabs.m_hWnd == nullptr)
        return;
    LayoutTabs();
    // Remembered for CalcDynamicLayout, which offers it again when the bar is not docked
    // horizontally.
    m_sizeLast = CSize(cx, cy);
}

void CVantorViewManager::LayoutTabs()
{
    if (m_tabs.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    int width = kTabsExtraWidth;
    for (int tab = 0; tab < m_tabs.GetItemCount(); ++tab) {
        CRect rect;
        m_tabs.GetItemRect(tab, &rect);
        width += rect.Width();
    }
    // Two tabs of 80 with a frame width of 4 and no right margin give 15 + 160 + 20 + 20 = 215; in
    // a bar 1000 wide the strip then starts at 1000 - 215 - 10 = 775. It hangs on the right edge,
    // so more tabs extend it to the left.
    const int windowWidth = width + 5 * GetSystemMetrics(SM_CXFRAME) + m_nRightMargin + kTabsWindowExtra;
    m_tabs.SetWindowPos(nullptr, client.right - windowWidth - kTabsRightGap, client.top, windowWidth, kTabsHeight,
        SWP_SHOWWINDOW);
}

CSize CVantorViewManager::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    // A stretched bar takes kStretchedBarLength along its run and keeps its created size across
    // it.
    if (stretch)
        return horz ? CSize(kStretchedBarLength, m_sizeHorz.cy) : CSize(m_sizeHorz.cx, kStretchedBarLength);
    CSize size(0, 0);
    if (CFrameWnd* const frame = GetParentFrame()) {
        CRect window;
        frame->GetWindowRect(&window);
        size.cx = window.Width();
    }
    TEXTMETRIC metrics{};
    {
        CClientDC dc(this);
        // Without a font of its own the bar is measured with the one already in the device
        // context.
        CFont* const previous = GetFont() != nullptr ? dc.SelectObject(GetFont()) : nullptr;
        dc.GetTextMetrics(&metrics);
        if (previous != nullptr)
            dc.SelectObject(previous);
    }
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, horz);
    // CalcInsideRect shrinks an empty rectangle by the borders, so its height is negative and
    // subtracting it adds them. With a text height of 16, a leading of 3, a border width of 1 and
    // an inside height of -4 the result is 16 + 3 + 5 + 4 = 28.
    size.cy = metrics.tmHeight + metrics.tmInternalLeading + 5 * GetSystemMetrics(SM_CYBORDER) - inside.Height();
    return size;
}

CSize CVantorViewManager::CalcDynamicLayout(int, DWORD mode)
{
    if ((mode & LM_HORZDOCK) != 0)
        return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
    // Not docked horizontally, the bar keeps its last size if that is wider than the created one.
    return m_sizeLast.cx > m_sizeHorz.cx ? m_sizeLast : m_sizeHorz;
}

void CVantorViewManager::OnWindowPosChanging(WINDOWPOS* position)
{
    // Makes Windows recalculate the bar's frame at each change of position, even when the size
    // stays the same.
    position->flags |= SWP_FRAMECHANGED;
    CControlBar::OnWindowPosChanging(position);
    const CWnd* const parent = GetParent();
    // Docking puts the bar under another dock bar, whose control id tells the side; without a
    // parent it is 0.
    const UINT side = parent != nullptr ? static_cast<UINT>(parent->GetDlgCtrlID()) : 0;
    if (side == m_nDockSide)
        return;
    m_nDockSide = side;
    // At the left or right the side is noted but the tabs keep the style they had.
    if (m_tabs.m_hWnd == nullptr || side == AFX_IDW_DOCKBAR_LEFT || side == AFX_IDW_DOCKBAR_RIGHT)
        return;
    // DrawItem reads this style to choose its insets, so it must follow the side.
    if (side == AFX_IDW_DOCKBAR_BOTTOM)
        m_tabs.ModifyStyle(0, TCS_BOTTOM);
    else
        m_tabs.ModifyStyle(TCS_BOTTOM, 0);
}

void CVantorViewManager::DoPaint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The fill comes first, or it would cover the gripper and what the base class paints.
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    DrawGripper(dc);
    CControlBar::DoPaint(dc);
}

void CVantorViewManager::DrawGripper(CDC* dc) const
{
    if (IsFloating() || m_pDockBar == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // Moves the screen rectangle to the origin, so that what follows counts from the bar's own
    // corner.
    rect.OffsetRect(-rect.left, -rect.top);
    rect.DeflateRect(kGripperInset, kGripperInset);
    const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CRect band = horz ? CRect(rect.left, rect.top, rect.left + kGripperBand, rect.bottom)
                      : CRect(rect.left, rect.top, rect.right, rect.top + kGripperBand);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    dc->Draw3dRect(&band, light, shadow);
    // The second band adjoins the first. In a horizontal bar 26 high they cover 4 to 7 and 7 to 10
    // across, both from 4 to 22 down.
    band.OffsetRect(horz ? kGripperBand : 0, horz ? 0 : kGripperBand);
    dc->Draw3dRect(&band, light, shadow);
}

// The framework calls this repeatedly while idle, so the steps below act on the window only where
// something differs, except for the closing SetCurSel.
void CVantorViewManager::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    CVantorMainFrame* const frame = ThreadMainFrame();
    if (frame == nullptr || m_tabs.m_hWnd == nullptr)
        return;
    const CFrameWnd* const child = frame->MDIGetActive();
    const CView* const active = child != nullptr ? child->GetActiveView() : nullptr;
    if (active == nullptr) {
        m_tabs.ShowWindow(SW_HIDE);
        return;
    }
    if (!m_tabs.IsWindowVisible())
        m_tabs.ShowWindow(SW_SHOW);
    int selected = -1;
    for (INT_PTR index = 0; index < m_views.GetSize(); ++index) {
        CView* const view = m_views[index];
        if (CWnd* const parent = view->GetParent()) {
            CString caption;
            parent->GetWindowText(caption);
            // Renaming changes titles and tabs but not m_views, so the walk can go on.
            if (caption != m_titles[index])
                SetViewName(caption, view);
        }
        if (view == active)
            selected = static_cast<int>(index);
    }
    // The array's index serves as the tab's number. That holds while both have the same order:
    // AddView appends to both, RemoveView takes from both, and a view must be added when the tab
    // window exists. An active view that is not listed leaves -1, which selects no tab.
    m_tabs.SetCurSel(selected);
}

BOOL CVantorViewManager::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    auto* const info = reinterpret_cast<NMTTDISPINFOW*>(header);
    *result = 0;
    // A tool of a window would show the string of its id, and the program has none.
    if ((info->uFlags & TTF_IDISHWND) != 0 || m_tabs.m_hWnd == nullptr)
        return FALSE;
    const DWORD position = GetMessagePos();
    TCHITTESTINFO hit;
    // The halves are signed: on a monitor left of the primary one an x of -100 arrives as 65436
    // and becomes -100 again only through the cast to short.
    hit.pt = POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    m_tabs.ScreenToClient(&hit.pt);
    const int tab = m_tabs.HitTest(&hit);
    const CView* const view = tab >= 0 ? TabView(m_tabs, tab) : nullptr;
    if (view == nullptr)
        return FALSE;
    const CDocument* const document = view->GetDocument();
    m_strTip = document != nullptr ? GetShownPath(document->GetPathName()) : CString();
    if (m_strTip.IsEmpty())
        m_strTip = kUnsavedTip;
    // The tooltip reads the text after this method has returned, so it has to stand in a member
    // and not in a local string.
    info->lpszText = const_cast<LPWSTR>(static_cast<LPCTSTR>(m_strTip));
    *result = 1;
    // TRUE ends the routing of the notice; the FALSE answers above let other handlers have it.
    return TRUE;
}
