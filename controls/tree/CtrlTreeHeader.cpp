#include "controls/tree/CtrlTreeHeader.h"

#include "platform/ui/Rectangles.h"
#include "platform/ui/WindowMessages.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>

namespace {

template <class Value>
Value Lookup(const std::map<int, Value>& map, int column, Value absent)
{
    const auto found = map.find(column);
    return found == map.end() ? absent : found->second;
}

}  // namespace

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
