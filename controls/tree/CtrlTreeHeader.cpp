#include "controls/tree/CtrlTreeHeader.h"

#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/FocusAndCapture.h"
#include "platform/ui/Input.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/ui/WindowProperties.h"
#include "platform/ui/WindowMessages.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace {

constexpr wchar_t kHeaderProperty[] = L"___MerovaHeaderCtrl___";
// How far from a divider the mouse still grabs it.
constexpr int kDividerGrip = 5;

template <class Value>
Value Lookup(const std::map<int, Value>& map, int column, Value absent)
{
    const auto found = map.find(column);
    return found == map.end() ? absent : found->second;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCtrlTreeHeader, CWnd)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CCtrlTreeHeader::Attach()
{
    m_previousProcedure = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC));
    ::SetProp(m_hWnd, kHeaderProperty, this);
    ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CCtrlTreeHeader::HeaderWndProc));
}

int CCtrlTreeHeader::InsertItem(int index, const HDITEMW& item)
{
    if (index < 0)
        return -1;
    if (index >= GetItemCount())
        m_items.resize(index + 1);
    StoreItem(m_items[index], item);
    return index;
}

bool CCtrlTreeHeader::GetItem(int index, HDITEMW& item) const
{
    if (index < 0 || index >= GetItemCount())
        return false;
    const CCtrlTreeHeaderItem& stored = m_items[index];
    if ((item.mask & HDI_TEXT) && item.pszText && item.cchTextMax > 0) {
        const int length = std::min(stored.text.GetLength(), item.cchTextMax - 1);
        std::wmemcpy(item.pszText, static_cast<LPCWSTR>(stored.text), length);
        item.pszText[length] = L'\0';
    }
    item.cxy = stored.width;
    item.fmt = stored.format;
    item.lParam = stored.data;
    return true;
}

bool CCtrlTreeHeader::SetItem(int index, const HDITEMW& item, bool notify)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    StoreItem(m_items[index], item);
    if (notify)
        Notify(HDN_ITEMCHANGEDW, index);
    return true;
}

bool CCtrlTreeHeader::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

int CCtrlTreeHeader::GetItemWidth(int index) const
{
    return index < 0 || index >= GetItemCount() ? 0 : m_items[index].width;
}

bool CCtrlTreeHeader::GetItemRect(int index, RECT& rect) const
{
    if (index < 0 || index >= GetItemCount())
        return false;
    RECT client{};
    if (GetSafeHwnd())
        GetClientRect(&client);
    int left = client.left + m_nHorzOffset;
    for (int i = 0; i < index; ++i)
        left += m_items[i].width;
    rect = client;
    rect.left = left;
    rect.right = left + m_items[index].width;
    if (g_bRightToLeft) {
        const int mirroredLeft = client.left + client.right - rect.right;
        rect.right = client.left + client.right - rect.left;
        rect.left = mirroredLeft;
    }
    return true;
}

int CCtrlTreeHeader::HitTest(POINT point) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT rect;
        GetItemRect(i, rect);
        if (PtInRect(&rect, point))
            return i;
    }
    return -1;
}

void CCtrlTreeHeader::SetColumnImage(int column, int image)
{
    m_columnImages[column] = image;
    if (column >= 0 && column < GetItemCount())
        m_items[column].format |= HDF_STRING;
    InvalidateColumn(column);
}

void CCtrlTreeHeader::SetColumnSpan(int column, int span)
{
    m_defaultSpans[column] = span;
}

int CCtrlTreeHeader::GetColumnSpan(int column) const
{
    return Lookup(m_defaultSpans, column, 0);
}

void CCtrlTreeHeader::SetColumnHidden(int column, bool hidden)
{
    m_hiddenColumns[column] = hidden;
}

bool CCtrlTreeHeader::IsColumnHidden(int column) const
{
    return Lookup(m_hiddenColumns, column, false);
}

void CCtrlTreeHeader::SetCheckMode(int column, int mode)
{
    if (mode == 0) {
        m_checkModes.erase(column);
        m_checkedColumns.Remove(column);
    } else {
        m_checkModes[column] = mode;
    }
    InvalidateColumn(column);
}

int CCtrlTreeHeader::GetCheckMode(int column) const
{
    return Lookup(m_checkModes, column, 0);
}

void CCtrlTreeHeader::SetColumnCheck(int column, bool checked, int count, DWORD checkFlags)
{
    if (checked)
        m_checkedColumns.Add(column);
    else
        m_checkedColumns.Remove(column);
    m_checkCounts[column] = count;
    if (column >= 0 && column < GetItemCount())
        m_items[column].checkFlags = checkFlags;
    InvalidateColumn(column);
}

bool CCtrlTreeHeader::IsColumnChecked(int column) const
{
    return m_checkedColumns.Find(column) >= 0;
}

void CCtrlTreeHeader::Reset()
{
    m_columnImages.clear();
    m_checkedColumns.RemoveAll(true);
    m_checkModes.clear();
    m_checkCounts.clear();
    m_defaultSpans.clear();
    m_hiddenColumns.clear();
    m_items.clear();
}

void CCtrlTreeHeader::InvalidateColumn(int column)
{
    RECT rect;
    if (GetSafeHwnd() && GetItemRect(column, rect))
        InvalidateRect(&rect, FALSE);
}

void CCtrlTreeHeader::StoreItem(CCtrlTreeHeaderItem& stored, const HDITEMW& item)
{
    if (item.mask & HDI_WIDTH)
        stored.width = item.cxy;
    if (item.mask & HDI_TEXT)
        stored.text = item.pszText ? item.pszText : L"";
    if (item.mask & HDI_FORMAT)
        stored.format = item.fmt;
    if (item.mask & HDI_LPARAM)
        stored.data = item.lParam;
}

void CCtrlTreeHeader::Notify(UINT code, int column)
{
    CWnd* tree = GetSafeHwnd() ? GetParent() : nullptr;
    if (!tree)
        return;
    NMHEADERW notification;
    notification.hdr.hwndFrom = GetSafeHwnd();
    notification.hdr.idFrom = GetDlgCtrlID();
    notification.hdr.code = code;
    notification.iItem = column;
    tree->SendMessage(WM_NOTIFY, notification.hdr.idFrom, reinterpret_cast<LPARAM>(&notification));
}

LRESULT CCtrlTreeHeader::HeaderWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* const header = static_cast<CCtrlTreeHeader*>(::GetProp(window, kHeaderProperty));
    if (!header)
        return ::DefWindowProc(window, message, wParam, lParam);
    const WNDPROC previous = header->m_previousProcedure;
    switch (message) {
    case WM_NCDESTROY:
        ::RemoveProp(window, kHeaderProperty);
        ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        break;
    case WM_SETCURSOR: return 0;
    case WM_MOUSEMOVE: header->OnMouseOver(); return 0;
    case WM_LBUTTONDOWN: header->OnButtonDown(); return 0;
    case WM_LBUTTONUP: header->OnButtonUp(); return 0;
    case WM_LBUTTONDBLCLK: header->OnDoubleClick(); return 0;
    default: break;
    }
    return ::CallWindowProc(previous, window, message, wParam, lParam);
}

POINT CCtrlTreeHeader::CursorInClient() const
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    return cursor;
}

void CCtrlTreeHeader::OnMouseOver()
{
    const POINT cursor = CursorInClient();
    if (m_bDragging) {
        UpdateDrag();
        UpdateWindow();
        return;
    }
    if (!m_bResizingAllowed)
        return;
    m_nDragColumn = -1;
    m_bOnDivider = false;
    for (int i = 0; i < GetItemCount() && !m_bOnDivider; ++i) {
        RECT rect;
        GetItemRect(i, rect);
        if (IsColumnHidden(i) || cursor.y < rect.top || cursor.y >= rect.bottom)
            continue;
        const bool onLeft = std::abs(cursor.x - rect.left) <= kDividerGrip;
        if (!onLeft && std::abs(cursor.x - rect.right) > kDividerGrip)
            continue;
        m_bOnDivider = true;
        m_nGrabOffset = cursor.x - (onLeft ? rect.left : rect.right);
        // A column's left edge ends the column before it, unless the columns run right to left.
        m_nDragColumn = onLeft != g_bRightToLeft ? i - 1 : i;
    }
    if (m_nDragColumn >= 0) {
        if (::GetCapture() != m_hWnd) {
            m_previousCapture = ::GetCapture();
            SetCapture();
        }
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        return;
    }
    m_bOnDivider = false;
    GiveCaptureBack();
    RECT client;
    GetClientRect(&client);
    if (PtInRect(&client, cursor))
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

void CCtrlTreeHeader::OnButtonDown()
{
    SetFocus();
    if (CWnd* tree = GetParent())
        tree->SetFocus();
    if (m_bOnDivider && m_nDragColumn >= 0) {
        m_bDragging = m_bResizingAllowed;
        return;
    }
    const int column = HitTest(CursorInClient());
    if (column >= 0)
        Notify(HDN_ITEMCLICKW, column);
}

void CCtrlTreeHeader::OnButtonUp()
{
    if (!m_bDragging)
        return;
    UpdateDrag();
    GiveCaptureBack();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    m_bDragging = false;
    Notify(HDN_ITEMCHANGEDW, m_nDragColumn);
    m_nDragColumn = -1;
    UpdateWindow();
}

void CCtrlTreeHeader::OnDoubleClick()
{
    if (m_bOnDivider)
        Notify(kHeaderDividerDoubleClick, 0);
    else
        OnButtonDown();
}

void CCtrlTreeHeader::OnRButtonDown(UINT, CPoint)
{
    Notify(kHeaderRightButton, 0);
}

void CCtrlTreeHeader::UpdateDrag()
{
    RECT rect;
    if (!GetItemRect(m_nDragColumn, rect))
        return;
    const int x = CursorInClient().x;
    const int width = std::max(0, g_bRightToLeft ? rect.right + m_nGrabOffset - x : x - rect.left - m_nGrabOffset);
    if (width == GetItemWidth(m_nDragColumn))
        return;
    HDITEMW item;
    item.mask = HDI_WIDTH;
    item.cxy = width;
    SetItem(m_nDragColumn, item, true);
}

void CCtrlTreeHeader::GiveCaptureBack()
{
    if (::GetCapture() != m_hWnd)
        return;
    if (m_previousCapture && ::IsWindow(m_previousCapture))
        ::SetCapture(m_previousCapture);
    else
        ::ReleaseCapture();
    m_previousCapture = nullptr;
}
