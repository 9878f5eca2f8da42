#include "controls/drop/CtrlDrop.h"

#include "controls/ControlMessages.h"
#include "controls/paint/DropFieldFace.h"
#include "controls/WindowPlacement.h"
#include "controls/drop/CtrlDropCtrl.h"
#include "document/VantorAppThread.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/Region.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/ComboBox.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr LRESULT kOpeningRefused = 2;

}  // namespace

CCtrlDrop::CCtrlDrop()
    : m_nDropWidth(UiDropSize.cx)
    , m_nDropHeight(UiDropSize.cy)
    , m_nFieldHeight(DropFieldHeight())
{
}

CCtrlDrop::~CCtrlDrop()
{
    RemoveAllCtrls(false);
    // While the popup is still itself, so that one destroyed open lets go of what it holds open.
    m_wndDown.DestroyWindow();
}

BOOL CCtrlDrop::Create(int left, int top, int right, int /*bottom*/, CWnd* parent)
{
    if (!m_wndUp.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, left, top, right - left, m_nFieldHeight,
            parent->m_hWnd, reinterpret_cast<HMENU>(UINT_PTR{kFieldId})))
        return FALSE;
    if (!m_wndDown.CreateEx(WS_EX_TOOLWINDOW, kDropDownClassName, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0,
            GetThreadMainWnd(), nullptr))
        return FALSE;
    for (CCtrlDropCtrl* const page : m_pages)
        CreatePage(page);
    return TRUE;
}

void CCtrlDrop::CreatePage(CCtrlDropCtrl* page)
{
    if (page->GetWnd()->m_hWnd != nullptr)
        return;
    page->Create(&m_wndDown);
    page->SetFont(m_fontDesc.face, m_fontDesc.size);
    page->GetWnd()->ShowWindow(SW_HIDE);
}

void CCtrlDrop::AddCtrl(CCtrlDropCtrl* page)
{
    m_pages.push_back(page);
    page->m_pOwner = this;
    if (m_wndUp.m_hWnd != nullptr)
        CreatePage(page);
}

void CCtrlDrop::RemoveAllCtrls(bool keepFirst)
{
    const size_t kept = keepFirst && !m_pages.empty() ? 1 : 0;
    std::unordered_set<CCtrlDropCtrl*> gone;
    if (kept != 0)
        gone.insert(m_pages.front());
    for (size_t index = kept; index < m_pages.size(); ++index) {
        if (gone.insert(m_pages[index]).second)
            delete m_pages[index];
    }
    m_pages.resize(kept);
    if (m_tabs.m_hWnd != nullptr)
        m_tabs.DeleteAllTabs();
    m_bRegionValid = false;
}

CWnd* CCtrlDrop::GetCtrlWnd(int index) const
{
    if (index < 0 || index >= GetCtrlCount())
        return nullptr;
    return m_pages[static_cast<size_t>(index)]->GetWnd();
}

CCtrlDropCtrl* CCtrlDrop::GetCurCtrl() const
{
    const int current = GetCurSel();
    return current < GetCtrlCount() ? m_pages[static_cast<size_t>(current)] : nullptr;
}

int CCtrlDrop::GetCurSel() const
{
    if (m_tabs.m_hWnd == nullptr || m_tabs.GetTabCount() < 2)
        return 0;
    int active = 0;
    return m_tabs.GetActiveTab(active) ? active : 0;
}

void CCtrlDrop::SelectCtrl(CCtrlDropCtrl* page)
{
    if (m_tabs.m_hWnd == nullptr)
        return;
    const auto found = std::ranges::find(m_pages, page);
    const int index = static_cast<int>(found - m_pages.begin());
    if (found != m_pages.end() && index < m_tabs.GetTabCount())
        m_tabs.ActivateTab(index);
}

void CCtrlDrop::SetTabsVisible(bool visible)
{
    m_bTabsVisible = visible;
    m_bRegionValid = false;
    if (m_tabs.m_hWnd != nullptr) {
        m_tabs.DeleteAllTabs();
        return;
    }
    // A click on a tab shows its page whatever the keys: one page is shown at a time.
    m_tabs.m_bCtrlClickSelects = FALSE;
    if (m_tabs.Create(WS_CHILD, CRect(), &m_wndDown, kFieldId))
        m_tabs.m_bRightToLeft = g_bRightToLeft;
}

void* CCtrlDrop::TabData(int index) const
{
    return m_tabs.m_hWnd != nullptr && index < m_tabs.GetTabCount() ? m_tabs.GetTabData(index) : nullptr;
}

void CCtrlDrop::ShowActivePage()
{
    int index = -1;
    if (!m_tabs.GetActiveTab(index) || index < 0 || index >= GetCtrlCount())
        return;
    m_pages[static_cast<size_t>(index)]->SetTabInfo(index, TabData(index), true);
    CWnd* const shown = GetCtrlWnd(index);
    for (CCtrlDropCtrl* const page : m_pages)
        if (page->GetWnd() != shown)
            page->GetWnd()->ShowWindow(SW_HIDE);
    shown->ShowWindow(SW_SHOW);
    if (shown->IsWindowVisible()) {
        shown->SetCapture();
        shown->SetFocus();
    }
    UpdateText();
}

void CCtrlDrop::SetDropSize(int width, int height)
{
    m_nDropWidth = width;
    m_nDropHeight = height;
}

void CCtrlDrop::SetText(const CDataStringID& text)
{
    if (text == m_text)
        return;
    m_text = text;
    UpdateText();
}

void CCtrlDrop::UpdateText()
{
    if (m_wndUp.m_hWnd == nullptr)
        return;
    if (const CString own = m_text.GetText(); !own.IsEmpty())
        m_wndUp.SetWindowText(own);
    else if (CCtrlDropCtrl* const page = GetCurCtrl())
        m_wndUp.SetWindowText(page->GetText());
    else
        return;
    m_wndUp.Invalidate();
    m_wndUp.UpdateWindow();
}

void CCtrlDrop::SetFont(const CString& faceNames, int size)
{
    m_fontDesc.face = faceNames;
    m_fontDesc.size = size;
    if (m_wndUp.m_hWnd != nullptr)
        m_wndUp.Invalidate();
    for (CCtrlDropCtrl* const page : m_pages)
        page->SetFont(faceNames, size);
}

void CCtrlDrop::MoveWindow(int left, int top, int right, int bottom, bool keepHeight)
{
    const int height = keepHeight ? bottom - top : m_nFieldHeight;
    m_wndUp.MoveWindow(left, top, right - left, height, TRUE);
}

void CCtrlDrop::ShowWindow(bool hide)
{
    if (m_wndUp.m_hWnd != nullptr)
        m_wndUp.ShowWindow(hide ? SW_HIDE : SW_SHOW);
}

void CCtrlDrop::ShowDropDown(bool show, int left, int top, int right, int bottom, bool accept)
{
    if (show == m_bDropped)
        return;
    if (show)
        Open(CRect(left, top, right, bottom));
    else
        Close(accept);
}

void CCtrlDrop::Place(const CRect& rect, CRect& popup, CRect& page, CRect& tabs)
{
    int width = m_nDropWidth;
    int widest = rect.Width();
    int tallest = 0;
    const bool paged = m_pages.size() >= 2;
    for (size_t index = 0; index < m_pages.size(); ++index) {
        const int pageIndex = static_cast<int>(index);
        if (paged)
            m_pages[index]->SetTabInfo(pageIndex, TabData(pageIndex), false);
        const CSize ideal = m_pages[index]->GetIdealSize(pageIndex);
        widest = std::max<int>(widest, ideal.cx);
        tallest = std::max<int>(tallest, ideal.cy);
    }
    const int height = tallest + 2;
    if (widest > width)
        width = std::min(widest, std::max<int>(rect.Width(), UiDropTreeWidth));

    page.SetRect(0, 0, width, height);
    tabs.SetRectEmpty();
    int popupHeight = height;
    if (m_bTabsVisible && m_tabs.m_hWnd != nullptr && m_tabs.GetTabCount() > 0) {
        const int tabHeight = m_tabs.GetMaxTabButtonHeight();
        tabs.SetRect(0, height - 1, width, height - 1 + tabHeight);
        popupHeight += tabHeight;
    }
    const int left = g_bRightToLeft ? rect.right - width : rect.left;
    popup.SetRect(left, rect.bottom, left + width, rect.bottom + popupHeight);

    RECT work{};
    GetMonitorWorkArea(&work, nullptr);
    if (popup.top < work.top)
        popup.OffsetRect(0, work.top + 1 - popup.top);
    if (popup.bottom > work.bottom) {
        if (popup.top - rect.Height() - popup.Height() >= work.top) {
            popup.OffsetRect(0, -(rect.Height() + popup.Height()));
        } else {
            popup.bottom = work.bottom;
            page.bottom = std::min<int>(page.bottom, popup.Height());
        }
    }
    if (popup.left < work.left)
        popup.OffsetRect(work.left + 1 - popup.left, 0);
    if (popup.right > work.right)
        popup.OffsetRect(work.right - 1 - popup.right, 0);
}

void CCtrlDrop::Open(CRect rect)
{
    const HWND owner = m_wndUp.GetNotifyWindow();
    const LPARAM drop = reinterpret_cast<LPARAM>(this);
    if (owner != nullptr && ::SendMessage(owner, WM_APP_DROP_OPENING, m_wndUp.GetDlgCtrlID(), drop) == kOpeningRefused)
        return;
    m_bDropped = true;
    m_bChanged = false;
    m_bCloseAccepted = false;
    for (CCtrlDropCtrl* const page : m_pages)
        page->PrepareDropDown(true);
    if (rect.IsRectEmpty())
        m_wndUp.GetWindowRect(&rect);
    const int current = GetCurSel();
    m_nPageAtOpening = current;

    CRect popup;
    CRect page;
    CRect tabs;
    Place(rect, popup, page, tabs);
    CRect present;
    m_wndDown.GetWindowRect(&present);
    // Rebuilt only when needed; without tabs the popup is its whole rectangle.
    if (!m_bRegionValid || present.Size() != popup.Size()) {
        if (!tabs.IsRectEmpty()) {
            m_tabs.MoveWindow(tabs.left, tabs.top, tabs.Width(), tabs.Height() + 1, FALSE);
            m_tabs.RecalcLayout();
            SetPopupRegion(page);
        } else {
            m_wndDown.SetWindowRgn(nullptr, FALSE);
        }
        m_bRegionValid = true;
    }
    if (!tabs.IsRectEmpty())
        m_tabs.SetWindowPos(nullptr, tabs.left, tabs.top, tabs.Width(), tabs.Height() + 1,
            SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    else if (m_tabs.m_hWnd != nullptr)
        m_tabs.ShowWindow(SW_HIDE);
    if (GetCtrlCount() >= 2 && current < GetCtrlCount())
        m_pages[static_cast<size_t>(current)]->SetTabInfo(current, TabData(current), false);

    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_wndUp.ScreenToClient(&cursor);
    m_wndUp.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));

    m_wndDown.LockWindowUpdate();
    m_wndDown.Show(popup, page, true);
    for (CCtrlDropCtrl* const one : m_pages)
        one->OnDropDown(true);
    CWnd* const shown = GetCtrlWnd(current);
    for (CCtrlDropCtrl* const one : m_pages) {
        if (one->GetWnd() != shown)
            one->GetWnd()->ShowWindow(SW_HIDE);
    }
    if (shown != nullptr) {
        shown->ShowWindow(SW_SHOW);
        shown->UpdateWindow();
    }
    for (CCtrlDropCtrl* const one : m_pages)
        one->UpdateNow();
    m_wndDown.UnlockWindowUpdate();
    m_wndDown.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    if (shown != nullptr)
        shown->SetCapture();
    Notify(CBN_DROPDOWN);
}

void CCtrlDrop::Close(bool accept)
{
    m_bCloseAccepted = accept;
    for (CCtrlDropCtrl* const page : m_pages)
        page->PrepareDropDown(false);
    ::ReleaseCapture();
    m_wndDown.Show(CRect(), CRect(), false);
    if (m_wndUp.m_bCaptionMode)
        m_wndUp.UpdateHover();
    m_wndUp.Invalidate();
    m_wndUp.UpdateWindow();
    m_bDropped = false;
    for (CCtrlDropCtrl* const page : m_pages)
        page->OnDropDown(false);
    if (const HWND parent = ::GetParent(m_wndUp.m_hWnd))
        ::SetFocus(parent);
    Notify(CBN_CLOSEUP);
    Notify(m_bChanged ? CBN_SELCHANGE : CBN_SELENDCANCEL);
}

void CCtrlDrop::SetPopupRegion(const CRect& page)
{
    CRgn region;
    region.CreateRectRgnIndirect(&page);
    for (int index = 0; index < m_tabs.GetTabCount(); ++index) {
        if (!m_tabs.IsTabVisible(index))
            continue;
        CRgn shape;
        m_tabs.GetTabRegion(index, shape);
        // Like folder tabs hanging below the pages.
        shape.OffsetRgn(0, page.bottom - 2);
        region.CombineRgn(&region, &shape, RGN_OR);
    }
    m_wndDown.SetWindowRgn(static_cast<HRGN>(region.Detach()), FALSE);
}

void CCtrlDrop::Notify(int code)
{
    const HWND owner = m_wndUp.GetNotifyWindow();
    if (owner == nullptr)
        return;
    CWnd* const page = GetCurCtrlWnd();
    const int id = page != nullptr ? page->GetDlgCtrlID() : 0;
    ::SendMessage(owner, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(page ? page->m_hWnd : nullptr));
}
