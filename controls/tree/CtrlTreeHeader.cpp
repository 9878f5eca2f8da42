/*
 * Keeps the columns of a tree's header, lays them out, paints them and turns mouse input into
 * WM_NOTIFY messages for the parent window. Items hold text, width, format and data, while
 * settings keyed by column index live apart in m_settings and can exist before their items do.
 * GetItemRect is the single source of column positions: painting, hit testing, divider search and
 * dragging go through it. Attach puts HeaderWndProc in front of the window's own procedure; a
 * mouse move then records the divider under the cursor, a press starts the drag on it, and the
 * release ends it.
 */
#include "controls/tree/CtrlTreeHeader.h"

#include "graphics/theme/ThemeColors.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/DataTree.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/GrfxImageList.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/mfc/DC.h"
#include "platform/ui/messages/MessagePump.h"
#include "vocabulary/PhraseLookup.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/messages/WindowMessages.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace {

// Under this name the window holds a pointer to its header object. HeaderWndProc finds the object
// by it, and the destructor uses it to tell whether the window still refers to this header.
constexpr wchar_t kHeaderProperty[] = L"___MerovaHeaderCtrl___";
// How far from a divider the mouse still grabs it.
constexpr int kDividerGrip = 5;
constexpr UINT kSearchImagePhrase = 5430;
// The check mark's look for the tree's check boxes.
constexpr DWORD kCheckBoxStyle = 2;
// Badge titles sit on the highlight element at full strength.
constexpr int kThemedElementType = 6;
constexpr int kThemedElementLevel = 10;

// A find rather than operator[], so that asking about a column with no entry neither adds one nor
// needs a map that can be changed.
template <class Value>
Value Lookup(const std::map<int, Value>& map, int column, Value absent)
{
    const auto found = map.find(column);
    return found == map.end() ? absent : found->second;
}

// The settings of the columns from first on move one place on.
template <class Value>
void ShiftColumns(std::map<int, Value>& map, int first)
{
    // Keys of a map can't be changed in place, so a second map is built and swapped in. With first
    // = 1, entries for columns 0, 1 and 2 end up at 0, 2 and 3; column 1 is left without an entry
    // and so reads as the default given to Lookup.
    std::map<int, Value> shifted;
    for (const auto& [column, value] : map)
        shifted.emplace(column >= first ? column + 1 : column, value);
    map.swap(shifted);
}

void ShiftColumns(CDataArrMap<int>& columns, int first)
{
    // The same move for a set of columns: with first = 1, the checked columns 0 and 1 become 0 and
    // 2, and the inserted column starts unchecked.
    CDataArrMap<int> shifted{0, -1};
    for (const int column : columns.GetElements())
        shifted.Add(column >= first ? column + 1 : column);
    columns.Swap(shifted);
}

}  // namespace

// Both messages reach this map through the call to the previous procedure at the end of
// HeaderWndProc. The mouse messages answered in its switch never get here.
BEGIN_MESSAGE_MAP(CCtrlTreeHeader, CWnd)
    ON_WM_PAINT()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CCtrlTreeHeader::CCtrlTreeHeader(CCtrlTree* tree)
    : m_pTree(tree)
    , m_pFont(GetUIFont(false))
    , m_background(THEME_LIST_BACK, 0)
    , m_textColor(THEME_TEXT, 0)
{
}

// The window goes while the header is whole: its procedure reads the header up to the last message. A
// window whose destruction is already under way (its parent going, a pane deleted from one of the
// messages of that) outlives this object: it stops reading it first.
CCtrlTreeHeader::~CCtrlTreeHeader()
{
    if (m_hWnd != nullptr && ::GetProp(m_hWnd, kHeaderProperty) == this) {
        ::RemoveProp(m_hWnd, kHeaderProperty);
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProcedure));
    }
    // By now either HeaderWndProc has been taken off the window or the window had already let go
    // of the header, so the messages of the destruction no longer run this class's mouse handlers.
    DestroyWindow();
}

// Needs an existing window and must run once for each: a second call would save HeaderWndProc as
// its own previous procedure, and every message passed on would come back to it without end.
void CCtrlTreeHeader::Attach()
{
    if (m_pTree)
        m_nTheme = m_pTree->m_nTheme;
    m_background = CDataColor(THEME_LIST_BACK, m_nTheme);
    m_textColor = CDataColor(THEME_TEXT, m_nTheme);
    const CGrfxFontDesc ui;
    SetFont(ui.face, ui.size, true);
    // The previous procedure and the property are stored before the procedure is switched, because
    // HeaderWndProc needs both from its first message. Without the property it would hand messages
    // to DefWindowProc, past the MFC procedure.
    m_previousProcedure = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC));
    ::SetProp(m_hWnd, kHeaderProperty, this);
    ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CCtrlTreeHeader::HeaderWndProc));
    m_tip.Create(this);
    m_tip.SetImage(GetPhraseImage(kTreeTipImagePhrase, 2));
}

// Only the pointer changes here; nothing is repainted, so new titles show at the next paint.
void CCtrlTreeHeader::SetFont(const CString& face, int size, bool bold)
{
    m_pFont = GetGrfxFont(size, face, bold, false, false, false, 0);
}

CGrfxImageList* CCtrlTreeHeader::SetImageList(CGrfxImageList* list)
{
    return std::exchange(m_pImageList, list);
}

int CCtrlTreeHeader::InsertItem(int index, const HDITEMW& item)
{
    if (index < 0)
        return -1;
    // Growing needs no shift of settings, so those already stored for the new index apply to it at
    // once. With 2 items, index 5 gives 6 items, and columns 2 to 4 are blank with width 0, which
    // IsColumnShown counts as not shown.
    if (index >= GetItemCount()) {
        m_items.resize(index + 1);
    } else {
        m_items.emplace(m_items.begin() + index);
        // Each setting per column has to be moved here along with the items, otherwise columns
        // after the new one would take on their neighbour's image, mark or hidden state. A map
        // added to ColumnSettings needs its own line. The check flags are part of the item and
        // move with it.
        ShiftColumns(m_settings.columnImages, index);
        ShiftColumns(m_settings.checkedColumns, index);
        ShiftColumns(m_settings.checkModes, index);
        ShiftColumns(m_settings.checkCounts, index);
        ShiftColumns(m_settings.defaultSpans, index);
        ShiftColumns(m_settings.hiddenColumns, index);
    }
    StoreItem(m_items[index], item);
    return index;
}

bool CCtrlTreeHeader::GetItem(int index, HDITEMW& item) const
{
    if (index < 0 || index >= GetItemCount())
        return false;
    const CCtrlTreeHeaderItem& stored = m_items[index];
    if ((item.mask & HDI_TEXT) && item.pszText && item.cchTextMax > 0) {
        // One place of the buffer is kept for the terminating null: with cchTextMax = 4, "Name"
        // comes back as "Nam".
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
    // Sent after the item is stored, so a handler that asks for the width already gets the new
    // one. SendMessage returns only when the parent has dealt with it.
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

// Left edges are summed from the widths on each call, so a changed width moves the later columns
// with no cached position to refresh. Without a window the client area counts as empty, leaving
// horizontal positions but no height. The rectangle is untouched when the index is out of range.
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
    // Right to left, the finished rectangle is mirrored within the client area: in a client 300
    // wide, a column from 0 to 100 becomes 200 to 300. The scroll offset is already included and
    // so is mirrored too.
    if (g_bRightToLeft) {
        const int mirroredLeft = client.left + client.right - rect.right;
        rect.right = client.left + client.right - rect.left;
        rect.left = mirroredLeft;
    }
    return true;
}

// PtInRect leaves out the right and bottom edges, so a point on a shared edge belongs to one
// column. With widths 100 and 50 and no offset, left to right, x = 100 hits column 1 and x = 150
// gives -1.
int CCtrlTreeHeader::HitTest(POINT point) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT rect;
        GetItemRect(i, rect);
        if (IsColumnShown(i) && PtInRect(&rect, point))
            return i;
    }
    return -1;
}

bool CCtrlTreeHeader::IsColumnShown(int column) const
{
    return !IsColumnHidden(column) && GetItemWidth(column) > 0;
}

void CCtrlTreeHeader::SetColumnImage(int column, int image)
{
    // Stored even when the column has no item yet; the format flag can only be set on an item that
    // exists.
    m_settings.columnImages[column] = image;
    if (column >= 0 && column < GetItemCount())
        m_items[column].format |= HDF_STRING;
    InvalidateColumn(column);
}

void CCtrlTreeHeader::SetColumnSpan(int column, int span)
{
    m_settings.defaultSpans[column] = span;
}

int CCtrlTreeHeader::GetColumnSpan(int column) const
{
    return Lookup(m_settings.defaultSpans, column, 0);
}

void CCtrlTreeHeader::SetColumnHidden(int column, bool hidden)
{
    m_settings.hiddenColumns[column] = hidden;
}

bool CCtrlTreeHeader::IsColumnHidden(int column) const
{
    return Lookup(m_settings.hiddenColumns, column, false);
}

void CCtrlTreeHeader::SetCheckMode(int column, int mode)
{
    // The count stays in checkCounts, but GetColumnTitle shows it only while the mode is not 0.
    // Dropping the check as well keeps a later mode from bringing back an old one.
    if (mode == 0) {
        m_settings.checkModes.erase(column);
        m_settings.checkedColumns.Remove(column);
    } else {
        m_settings.checkModes[column] = mode;
    }
    InvalidateColumn(column);
}

int CCtrlTreeHeader::GetCheckMode(int column) const
{
    return Lookup(m_settings.checkModes, column, 0);
}

void CCtrlTreeHeader::SetColumnCheck(int column, bool checked, int count, DWORD checkFlags)
{
    if (checked)
        m_settings.checkedColumns.Add(column);
    else
        m_settings.checkedColumns.Remove(column);
    m_settings.checkCounts[column] = count;
    if (column >= 0 && column < GetItemCount())
        m_items[column].checkFlags = checkFlags;
    InvalidateColumn(column);
}

bool CCtrlTreeHeader::IsColumnChecked(int column) const
{
    return m_settings.checkedColumns.Find(column) >= 0;
}

DWORD CCtrlTreeHeader::GetCheckFlags(int column) const
{
    return column >= 0 && column < GetItemCount() ? m_items[column].checkFlags : 0;
}

// Replaces the settings too, which a plain rebuild of columns may want back: copy them with
// GetColumnSettings first and return them with SetColumnSettings. The check flags are lost with
// the items, since the settings don't hold them.
void CCtrlTreeHeader::Reset()
{
    m_settings = ColumnSettings();
    m_items.clear();
}

void CCtrlTreeHeader::SetColumnSettings(const ColumnSettings& settings)
{
    m_settings = settings;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

// Callers may pass a column that has no item, or call before the window exists; nothing happens
// then.
void CCtrlTreeHeader::InvalidateColumn(int column)
{
    RECT rect;
    if (GetSafeHwnd() && GetItemRect(column, rect))
        InvalidateRect(&rect, FALSE);
}

void CCtrlTreeHeader::StoreItem(CCtrlTreeHeaderItem& stored, const HDITEMW& item)
{
    // Fields the mask doesn't name keep their stored values, so a caller need not fill them in. A
    // null text pointer with HDI_TEXT clears the text.
    if (item.mask & HDI_WIDTH)
        stored.width = item.cxy;
    if (item.mask & HDI_TEXT)
        stored.text = item.pszText ? item.pszText : L"";
    if (item.mask & HDI_FORMAT)
        stored.format = item.fmt;
    if (item.mask & HDI_LPARAM)
        stored.data = item.lParam;
}

// The parent is called synchronously, so its handler may change columns or settings before this
// returns. Without a window or a parent the event is dropped.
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
    // The header lets go of the window before the last message is passed on, and reads nothing of
    // its own object afterwards. That is why the previous procedure is held in a local variable.
    if (message == WM_NCDESTROY) {
        ::RemoveProp(window, kHeaderProperty);
        ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        return ::CallWindowProc(previous, window, message, wParam, lParam);
    }
    MSG relayed{window, message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
    ::GetCursorPos(&relayed.pt);
    // The tip has to see the message before the switch, since the mouse cases return without
    // passing it on.
    header->m_tip.RelayEvent(&relayed, false);
    switch (message) {
    // Answered here so that the default handling can't put the window class's cursor back over the
    // sizing cursor that OnMouseOver sets.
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
    // While dragging, the column chosen at the press stays chosen, whatever dividers the cursor
    // crosses. UpdateWindow paints the new width at once.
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
        if (!IsColumnShown(i) || cursor.y < rect.top || cursor.y >= rect.bottom)
            continue;
        // The search takes the first matching edge in column order. Left to right, with column 0
        // from 0 to 100 and the cursor at 103, column 0's right edge matches first: it becomes the
        // drag column and the grab offset is 3.
        const bool onLeft = std::abs(cursor.x - rect.left) <= kDividerGrip;
        if (!onLeft && std::abs(cursor.x - rect.right) > kDividerGrip)
            continue;
        // A column's left edge ends the column before it, unless the columns run right to left;
        // the edge after a column that is not shown is no divider.
        const int dragColumn = onLeft != g_bRightToLeft ? i - 1 : i;
        if (dragColumn < 0 || !IsColumnShown(dragColumn))
            continue;
        m_bOnDivider = true;
        m_nGrabOffset = cursor.x - (onLeft ? rect.left : rect.right);
        m_nDragColumn = dragColumn;
    }
    if (m_nDragColumn >= 0) {
        // Capture is taken on mere hovering, so the move that leaves the divider still arrives
        // here, even from outside the window, and can restore the arrow. The earlier holder is
        // noted only when the header doesn't have the capture yet, or the header would be noted as
        // its own predecessor.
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
    // The focus ends up at the parent, if there is one, not at the header.
    SetFocus();
    if (CWnd* tree = GetParent())
        tree->SetFocus();
    // Relies on what the last OnMouseOver found. A press on a divider is used up by the drag and
    // never counts as a click on the column.
    if (m_bOnDivider && m_nDragColumn >= 0) {
        m_bDragging = m_bResizingAllowed;
        return;
    }
    const POINT cursor = CursorInClient();
    const CRect expandAll = GetExpandAllRect();
    // Tested before the columns because the button lies inside the first one, where HitTest would
    // report a click on its title. The state flips before the parent is told, so a handler reads
    // the new one.
    if (!expandAll.IsRectEmpty() && expandAll.PtInRect(cursor)) {
        m_bExpandAllState = !m_bExpandAllState;
        InvalidateRect(&expandAll, FALSE);
        Notify(kHeaderExpandAllClick, 0);
        return;
    }
    const int column = HitTest(cursor);
    if (column < 0)
        return;
    RECT rect;
    GetItemRect(column, rect);
    if (GetCheckMode(column) != 0 && GetCheckMarkRect(column, rect).PtInRect(cursor))
        Notify(kHeaderCheckMarkClick, column);
    else
        Notify(HDN_ITEMCLICKW, column);
}

// The last position is applied first, then the drag is closed before the parent hears of it.
// HDN_ITEMCHANGEDW goes out here even if the width never changed. m_bOnDivider is left set, so
// OnDoubleClick still recognises the divider when no move comes in between.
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
    // Away from a divider the second press of a double click counts as an ordinary press, so quick
    // clicks are each reported.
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
    // The grab offset keeps the edge from jumping to the cursor. Left to right, a column from 0 to
    // 100 grabbed at 103 has offset 3: at x = 103 the width is still 103 - 0 - 3 = 100, and at x =
    // 150 it is 147. Right to left the right edge stays fixed and the left one follows.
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
    // Does nothing if another window holds the capture by now, so that window keeps it. The
    // earlier holder may have been destroyed in the meantime, hence the IsWindow test.
    if (::GetCapture() != m_hWnd)
        return;
    if (m_previousCapture && ::IsWindow(m_previousCapture))
        ::SetCapture(m_previousCapture);
    else
        ::ReleaseCapture();
    m_previousCapture = nullptr;
}

void CCtrlTreeHeader::SetSearchText(const CString& text)
{
    if (text == m_strSearchText)
        return;
    m_strSearchText = text;
    InvalidateColumn(0);
}

void CCtrlTreeHeader::SetExpandAll(bool button, bool expanded)
{
    if (button == m_bExpandAllButton && expanded == m_bExpandAllState)
        return;
    m_bExpandAllButton = button;
    m_bExpandAllState = expanded;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

CRect CCtrlTreeHeader::GetExpandAllRect() const
{
    RECT first;
    if (!m_bExpandAllButton || !GetItemRect(0, first))
        return CRect(0, 0, 0, 0);
    return CCtrlTree::GetExpandButtonRect(first, 0);
}

// The mark stands 1 pixel in from the leading edge, or from the expand-all button in column 0.
// Left to right, with a column from 0 to 100, height 24 and a 16 by 16 box, it spans 1 to 17
// across and 4 to 20 down. OnButtonDown and DrawItem both use this, so the clicked area matches
// the drawn one.
CRect CCtrlTreeHeader::GetCheckMarkRect(int column, const RECT& columnRect) const
{
    const CSize size = CCtrlTree::GetCheckBoxSize(static_cast<DWORD>(GetCheckMode(column)),
        columnRect.bottom - columnRect.top);
    const CRect expandAll = column == 0 ? GetExpandAllRect() : CRect(0, 0, 0, 0);
    const bool behindButton = !expandAll.IsRectEmpty();
    const int top = m_bTopAligned ? columnRect.top : columnRect.top + (columnRect.bottom - columnRect.top - size.cy) / 2;
    if (g_bRightToLeft) {
        const int right = (behindButton ? expandAll.left : columnRect.right) - 1;
        return CRect(right - size.cx, top, right, top + size.cy);
    }
    const int left = (behindButton ? expandAll.right : columnRect.left) + 1;
    return CRect(left, top, left + size.cx, top + size.cy);
}

CString CCtrlTreeHeader::GetColumnTitle(int column) const
{
    if (column < 0 || column >= GetItemCount())
        return CString();
    // Returns before the count is added, so the search text stands alone; "name" shows as "Name".
    if (column == 0 && !m_strSearchText.IsEmpty())
        return m_strSearchText.Left(1).MakeUpper() + m_strSearchText.Mid(1);
    const CCtrlTreeHeaderItem& item = m_items[column];
    // The item's data must be 0 or point to a CDataTree that is still alive, because it is read at
    // each paint. A model that has no such column falls back on the item's text.
    const auto* const model = reinterpret_cast<const CDataTree*>(item.data);
    const CDataTreeColumn* const record = model ? model->GetColumn(column) : nullptr;
    CString title = record && record->property != kTreeColorColumnProperty ? record->title.GetText() : item.text;
    // A column titled "Name" with a mark and count 3 reads "Name (3)"; a count of 0 adds nothing.
    if (const int count = Lookup(m_settings.checkCounts, column, 0); GetCheckMode(column) != 0 && count > 0)
        title.AppendFormat(L" (%d)", count);
    return title;
}

CGrfxImage CCtrlTreeHeader::GetColumnTitleImage(int column) const
{
    if (column == 0 && !m_strSearchText.IsEmpty())
        return GetPhraseImage(kSearchImagePhrase, 2);
    const auto image = m_settings.columnImages.find(column);
    // The image returned here has no list, which is how DrawItem knows to leave no room for one.
    if (m_pImageList == nullptr || image == m_settings.columnImages.end())
        return CGrfxImage();
    return CGrfxImage(m_pImageList, image->second, 2);
}

void CCtrlTreeHeader::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
    Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
    const COLORREF background = m_background.GetRgbForTheme(m_nTheme);
    const COLORREF line = GetThemeColor(THEME_LINE, m_nTheme);
    dc.FillRect(client.left, client.top, client.right, client.bottom, background);
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT rect;
        if (IsColumnHidden(i) || !GetItemRect(i, rect))
            continue;
        // Filled again for each column, covering whatever the one before drew beyond its own edge.
        dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, background);
        DrawItem(dc, i, rect);
        if (m_bSeparators && rect.right - rect.left > 1 && !MeetsTreeEdge(rect)) {
            const int x = g_bRightToLeft ? rect.left : rect.right - 1;
            dc.FillRect(x, rect.top, x + 1, rect.bottom, line);
        }
    }
    if (m_bSeparators && !m_bTopAligned)
        dc.FillRect(client.left, client.bottom - 1, client.right, client.bottom, line);
    // The earlier graphics object must be put back here: the local one is destroyed before dc,
    // which would otherwise be left pointing to it.
    dc.RestoreGraphics(previous);
}

bool CCtrlTreeHeader::MeetsTreeEdge(const RECT& column) const
{
    CWnd* const tree = GetParent();
    if (tree == nullptr)
        return false;
    CRect edges;
    tree->GetClientRect(&edges);
    // Brings the tree's client area into header coordinates, in which the column rectangle is
    // given, so the two edges can be compared.
    tree->MapWindowPoints(this, &edges);
    return g_bRightToLeft ? column.left <= edges.left : column.right >= edges.right;
}

void CCtrlTreeHeader::DrawItem(CGrfxDC& dc, int column, const RECT& rect)
{
    const CCtrlTreeHeaderItem& item = m_items[column];
    const CString title = GetColumnTitle(column);
    const CGrfxImage image = GetColumnTitleImage(column);
    CDC& out = *dc.m_pDC;
    CFont* const previousFont = out.SelectObject(&m_pFont->screenFont);
    out.SetTextColor(m_bBadgeLook ? RGB(255, 255, 255) : m_textColor.GetRgbForTheme(m_nTheme));
    out.SetBkMode(TRANSPARENT);

    // Leading means the side where reading starts. HDF_RIGHT stands for the opposite, trailing
    // side, so it turns into DT_LEFT when columns run right to left.
    const UINT leading = g_bRightToLeft ? DT_RIGHT | DT_RTLREADING : DT_LEFT;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const bool rightAligned = (item.format & HDF_RIGHT) != 0;
    if (item.format & HDF_CENTER)
        format |= DT_CENTER;
    else if (rightAligned)
        format |= g_bRightToLeft ? DT_LEFT | DT_RTLREADING : DT_RIGHT;
    else
        format |= leading;

    // The text area starts after what stands at the column's leading edge.
    CRect area(rect);
    // Takes the room up to 2 pixels past the part off the text area. The min and max let the area
    // only shrink, so the parts can be added in turn.
    const auto startAfter = [&area](const CRect& part) {
        if (g_bRightToLeft)
            area.right = std::min(area.right, part.left - 2);
        else
            area.left = std::max(area.left, part.right + 2);
    };
    if (const CRect expandAll = column == 0 ? GetExpandAllRect() : CRect(0, 0, 0, 0); !expandAll.IsRectEmpty()) {
        CCtrlTree::DrawExpandButton(dc, expandAll.TopLeft(), m_bExpandAllState, CCtrlTree::GetGlyphStripId(m_nTheme));
        startAfter(expandAll);
    }
    if (GetCheckMode(column) != 0) {
        const CRect box = GetCheckMarkRect(column, rect);
        DrawCheckMark(dc, column, box);
        startAfter(box);
    }
    if (m_bBadgeLook && area.Width() > 2 && area.Height() > 1)
        dc.PaintThemedElement(nullptr, nullptr,
            Gdiplus::Rect(area.left + 1, area.top, area.Width() - 2, area.Height() - 1), false, kThemedElementType,
            false, false, false, kThemedElementLevel, nullptr);
    const int margin = m_bSeparators ? 3 : 2;
    area.DeflateRect(margin, 0);
    // A centred title that doesn't fit would be cut at both ends; aligned to the leading side it
    // keeps its beginning.
    if ((format & DT_CENTER) && out.GetTextExtent(title).cx > area.Width())
        format = (format & ~DT_CENTER) | leading;
    if (image.GetImageList() != nullptr) {
        // The image is square, 4 pixels less than the area's height, and sits on the side the
        // title is aligned to, or on the leading side for a centred one. At height 24 it is 20
        // pixels, 2 from the top, and the title gives up 25 pixels of width.
        const int size = area.Height() - 4;
        const int top = area.top + (area.Height() - size) / 2;
        const bool atRight = rightAligned != g_bRightToLeft;
        const int left = atRight ? area.right - size : area.left;
        image.GetImageList()->DrawOnDC(&out, image.GetIndex(), left, top, size, false, static_cast<COLORREF>(-1),
            false, 0);
        if (atRight)
            area.right -= size + 5;
        else
            area.left += size + 5;
    }
    if (!area.IsRectEmpty())
        out.DrawText(title, &area, format);
    out.SelectObject(previousFont);
}

void CCtrlTreeHeader::DrawCheckMark(CGrfxDC& dc, int column, const RECT& box)
{
    CRect fill(box);
    fill.DeflateRect(2, 2);
    dc.FillRect(fill.left, fill.top, fill.right, fill.bottom, GetThemeColor(THEME_CELL_BACK, m_nTheme));
    int checked = IsColumnChecked(column) ? 1 : 0;
    // In mode 2 a checked column gets state 2 while its count is below the rows available in the
    // tree: 3 of 10 gives 2, 10 of 10 gives 1. A header with no tree can't compare and stays at 1.
    if (checked && GetCheckMode(column) == 2 && m_pTree
        && Lookup(m_settings.checkCounts, column, 0) < m_pTree->GetDataTree()->GetRoot()->GetAvailableBelow())
        checked = 2;
    CCtrlTree::DrawCheckBox(dc, box, kCheckBoxStyle, checked, false, CCtrlTree::GetGlyphStripId(m_nTheme), m_nTheme);
}
