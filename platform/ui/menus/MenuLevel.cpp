/*
 * Copies a menu's items, lays them out in one column and draws them in a popup window that takes
 * no activation. The constructor reads and measures, so the size is known before Open makes the
 * window at a rectangle worked out from it. Hit testing, drawing and selection use one index for
 * both the item list and the rectangle list, so the two must stay parallel. The window reaches its
 * object through its user data, which the window procedure reads to paint. Owner-drawn items go to
 * the owner by message, once to be measured and again whenever they are drawn.
 */
#include "platform/ui/menus/MenuLevel.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

constexpr LONG kLevelFrame = 2;
// Kept free at the left of every item drawn here, checked or not, so that the labels line up; the
// arrow column does the same at the right.
constexpr LONG kCheckColumn = 20;
constexpr LONG kArrowColumn = 16;
constexpr LONG kAcceleratorGap = 16;
constexpr LONG kItemPadding = 8;
constexpr LONG kSeparatorHeight = 7;

HFONT MenuFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

std::vector<MenuItem> ReadItems(HMENU menu)
{
    // A handle that has gone counts -1 items, which the max turns into an empty list instead of a
    // huge size.
    std::vector<MenuItem> items(static_cast<size_t>(std::max(GetMenuItemCount(menu), 0)));
    for (size_t at = 0; at < items.size(); ++at) {
        MenuItem& item = items[at];
        // The first call, without a buffer, yields the length alone, so that the string can be
        // sized before the text is read into it.
        std::wstring text(static_cast<size_t>(GetMenuStringW(menu, static_cast<UINT>(at), nullptr, 0, MF_BYPOSITION)), L'\0');
        MENUITEMINFOW info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
        info.dwTypeData = text.data();
        // The one extra character is the string's own terminator, where the null of the copied
        // text lands.
        info.cch = static_cast<UINT>(text.size() + 1);
        GetMenuItemInfoW(menu, static_cast<UINT>(at), TRUE, &info);
        item = MenuItem{info.fType, info.fState, info.wID, info.hSubMenu, info.dwItemData, text};
    }
    return items;
}

bool IsOwnerDrawn(const MenuItem& item)
{
    return (item.type & MFT_OWNERDRAW) != 0;
}

bool IsSeparator(const MenuItem& item)
{
    return (item.type & MFT_SEPARATOR) != 0;
}

// The label and the accelerator's text after a tab.
std::pair<std::wstring, std::wstring> SplitAtTab(const std::wstring& text)
{
    const size_t tab = text.find(L'\t');
    if (tab == std::wstring::npos)
        return {text, std::wstring()};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

// Measures with the same prefix handling as the label is drawn with, so an "&" that marks a
// mnemonic adds no width. Empty text is 0 by 0.
SIZE TextSize(HDC dc, const std::wstring& text)
{
    RECT rect{0, 0, 0, 0};
    if (!text.empty())
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_CALCRECT);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// The mark is centred on the column: for one from x 2 to 22 the middle is 12, and the stroke runs
// from 8 down to 11 and up to 17.
void DrawCheckMark(HDC dc, const RECT& column, COLORREF colour)
{
    const HPEN pen = CreatePen(PS_SOLID, 2, colour);
    const HGDIOBJ before = SelectObject(dc, pen);
    const LONG middleX = (column.left + column.right) / 2;
    const LONG middleY = (column.top + column.bottom) / 2;
    MoveToEx(dc, middleX - 4, middleY, nullptr);
    LineTo(dc, middleX - 1, middleY + 3);
    LineTo(dc, middleX + 5, middleY - 3);
    // The pen has to leave the context before it is deleted, since a selected object must not be.
    SelectObject(dc, before);
    DeleteObject(pen);
}

// Points away from the side the sub-menu opens on: to the right, or to the left right to left, which
// the mirrored context does by itself.
void DrawArrow(HDC dc, const RECT& column, COLORREF colour)
{
    const LONG middleX = (column.left + column.right) / 2;
    const LONG middleY = (column.top + column.bottom) / 2;
    const POINT points[] = {{middleX - 2, middleY - 4}, {middleX + 2, middleY}, {middleX - 2, middleY + 4}};
    const HBRUSH brush = CreateSolidBrush(colour);
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    const HGDIOBJ brushBefore = SelectObject(dc, brush);
    const HGDIOBJ penBefore = SelectObject(dc, pen);
    Polygon(dc, points, 3);
    SelectObject(dc, brushBefore);
    SelectObject(dc, penBefore);
    DeleteObject(brush);
    DeleteObject(pen);
}

}  // namespace

// The item list has to be declared before the reading direction, because members are initialised
// in that order and the direction looks through the items: one MFT_RIGHTORDER item turns the whole
// level right to left. Measuring needs a font but no window, so a memory context serves.
MenuLevel::MenuLevel(HMENU menu, HWND owner, bool rightToLeft)
    : m_menu(menu), m_owner(owner), m_items(ReadItems(menu)),
      m_rightToLeft(rightToLeft || std::any_of(m_items.begin(), m_items.end(), [](const MenuItem& item) {
          return (item.type & MFT_RIGHTORDER) != 0;
      }))
{
    const HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, MenuFont());
    Measure(dc);
    DeleteDC(dc);
}

MenuLevel::~MenuLevel()
{
    if (m_window)
        DestroyWindow(m_window);
}

// Adds one rectangle per item to the list, so it may run just once per level. The widest item sets
// the width of all. Items 21, 7 and 21 high get the tops 2, 23 and 30 and end at 51; with the
// frame below, the level is 53 high.
void MenuLevel::Measure(HDC dc)
{
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    LONG width = 0;
    std::vector<SIZE> sizes;
    for (const MenuItem& item : m_items) {
        SIZE size{0, kSeparatorHeight};
        // Tested ahead of the separator flag, so an owner-drawn separator is measured by the owner
        // as well.
        if (IsOwnerDrawn(item)) {
            MEASUREITEMSTRUCT measure;
            measure.CtlType = ODT_MENU;
            measure.itemID = item.id;
            measure.itemData = item.data;
            SendMessage(m_owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
            size = SIZE{static_cast<LONG>(measure.itemWidth), static_cast<LONG>(measure.itemHeight)};
        } else if (!IsSeparator(item)) {
            const auto [label, accelerator] = SplitAtTab(item.text);
            const LONG accelerators = accelerator.empty() ? 0 : kAcceleratorGap + TextSize(dc, accelerator).cx;
            // A label 60 wide with an accelerator 40 wide takes 20 + 60 + 16 + 40 + 16 = 152;
            // without the accelerator its gap goes too, leaving 96.
            size = SIZE{kCheckColumn + TextSize(dc, label).cx + accelerators + kArrowColumn,
                metrics.tmHeight + kItemPadding};
        }
        width = std::max(width, size.cx);
        sizes.push_back(size);
    }
    LONG top = kLevelFrame;
    for (const SIZE& size : sizes) {
        m_rects.push_back(RECT{kLevelFrame, top, kLevelFrame + width, top + size.cy});
        top += size.cy;
    }
    m_size = SIZE{width + 2 * kLevelFrame, top + kLevelFrame};
}

void MenuLevel::Open(const RECT& screen)
{
    const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | (m_rightToLeft ? WS_EX_LAYOUTRTL : 0);
    m_window = CreateWindowEx(exStyle, kPopupMenuClassName, L"", WS_POPUP, screen.left, screen.top,
        screen.right - screen.left, screen.bottom - screen.top, m_owner, nullptr, nullptr, nullptr);
    // Set before the window is shown, so that the first paint finds the level. The window keeps a
    // bare pointer to this object, which is why the destructor destroys the window and the class
    // cannot be copied.
    SetWindowLongPtr(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
}

RECT MenuLevel::ScreenRect(int item) const
{
    RECT rect = m_rects[static_cast<size_t>(item)];
    MapWindowPoints(m_window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    // In a mirrored window the left edge can map to the larger x; the swap restores the order that
    // PtInRect and the placing of sub-menus rely on.
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    return rect;
}

bool MenuLevel::Contains(POINT screen) const
{
    RECT rect{};
    return m_window && GetWindowRect(m_window, &rect) && PtInRect(&rect, screen);
}

// Answers disabled items and separators too, leaving it to the caller to test them. A point on the
// frame around the items gives -1.
int MenuLevel::ItemAt(POINT screen) const
{
    if (!Contains(screen))
        return -1;
    ScreenToClient(m_window, &screen);
    for (size_t at = 0; at < m_rects.size(); ++at) {
        if (PtInRect(&m_rects[at], screen))
            return static_cast<int>(at);
    }
    return -1;
}

void MenuLevel::Select(int item)
{
    if (item == m_selected)
        return;
    const int before = m_selected;
    // Changed before the drawing, because DrawItem compares each item with the selection: the old
    // one is then drawn plain and the new one highlighted.
    m_selected = item;
    if (!m_window)
        return;
    const HDC dc = GetDC(m_window);
    SelectObject(dc, MenuFont());
    // Either may be -1, for no selection, and is then passed over.
    for (const int changed : {before, item}) {
        if (changed >= 0)
            DrawItem(dc, changed, ODA_SELECT);
    }
    ReleaseDC(m_window, dc);
}

// Says nothing of the enabled state: a greyed command is still a command. The index must be valid
// here and in IsEnabled, while OpensSubMenu also takes -1.
bool MenuLevel::IsCommand(int item) const
{
    const MenuItem& found = m_items[static_cast<size_t>(item)];
    return !found.subMenu && !IsSeparator(found);
}

bool MenuLevel::IsEnabled(int item) const
{
    const MenuItem& found = m_items[static_cast<size_t>(item)];
    // MFS_DISABLED holds both the grayed and the disabled bit, and either one is enough to disable
    // the item.
    return !IsSeparator(found) && (found.state & MFS_DISABLED) == 0;
}

bool MenuLevel::OpensSubMenu(int item) const
{
    return item >= 0 && m_items[static_cast<size_t>(item)].subMenu && IsEnabled(item);
}

// Wraps at both ends, and tries each item once, so a menu with nothing enabled ends with -1 and a
// sole enabled item can be answered again.
int MenuLevel::Step(int direction) const
{
    const int count = static_cast<int>(m_items.size());
    int at = m_selected;
    for (int tried = 0; tried < count; ++tried) {
        // Without a selection the walk starts at the first or last item. Adding the count keeps
        // the remainder from going negative: of 4 items, up from 0 gives (0 - 1 + 4) % 4 = 3.
        at = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + direction + count) % count;
        if (IsEnabled(at))
            return at;
    }
    return -1;
}

int MenuLevel::Mnemonic(WCHAR character) const
{
    const wint_t wanted = std::towlower(character);
    for (size_t at = 0; at < m_items.size(); ++at) {
        const std::wstring& text = m_items[at].text;
        // Going on two characters after each mark skips "&&" as a pair, so in "A && &B" the
        // mnemonic is B. An "&" that ends the text marks nothing.
        for (size_t mark = text.find(L'&'); mark != std::wstring::npos && mark + 1 < text.size();
             mark = text.find(L'&', mark + 2)) {
            if (text[mark + 1] != L'&' && std::towlower(text[mark + 1]) == wanted && IsEnabled(static_cast<int>(at)))
                return static_cast<int>(at);
        }
    }
    return -1;
}

void MenuLevel::Paint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_window, &paint);
    RECT client{};
    GetClientRect(m_window, &client);
    // Fills the whole client area, which is why WM_ERASEBKGND can be answered without erasing.
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    SelectObject(dc, MenuFont());
    for (size_t at = 0; at < m_items.size(); ++at)
        DrawItem(dc, static_cast<int>(at), ODA_DRAWENTIRE);
    EndPaint(m_window, &paint);
}

void MenuLevel::DrawItem(HDC dc, int item, UINT action) const
{
    const MenuItem& found = m_items[static_cast<size_t>(item)];
    if (!IsOwnerDrawn(found)) {
        DrawOwnItem(dc, item);
        return;
    }
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_MENU;
    draw.itemID = found.id;
    draw.itemAction = action;
    // The selected state is passed on for a disabled item as well, whereas DrawOwnItem highlights
    // enabled ones alone.
    draw.itemState = (item == m_selected ? ODS_SELECTED : 0) | (found.state & MF_GRAYED ? ODS_GRAYED : 0)
                     | (found.state & MF_DISABLED ? ODS_DISABLED : 0) | (found.state & MF_CHECKED ? ODS_CHECKED : 0);
    // For menus this field carries the menu's handle in place of a window's.
    draw.hwndItem = reinterpret_cast<HWND>(m_menu);
    draw.hDC = dc;
    draw.rcItem = m_rects[static_cast<size_t>(item)];
    draw.itemData = found.data;
    SendMessage(m_owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
}

void MenuLevel::DrawOwnItem(HDC dc, int item) const
{
    const MenuItem& found = m_items[static_cast<size_t>(item)];
    const RECT& rect = m_rects[static_cast<size_t>(item)];
    const bool hot = item == m_selected && IsEnabled(item);
    // Each item repaints its own background, since Select redraws it without a paint message and
    // the old highlight would otherwise stay.
    FillRect(dc, &rect, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (IsSeparator(found)) {
        const LONG middle = (rect.top + rect.bottom) / 2;
        const RECT line{rect.left + 1, middle, rect.right - 1, middle + 1};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
    const COLORREF colour = GetSysColor(!IsEnabled(item) ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (found.state & MF_CHECKED)
        DrawCheckMark(dc, RECT{rect.left, rect.top, rect.left + kCheckColumn, rect.bottom}, colour);
    if (found.subMenu)
        DrawArrow(dc, RECT{rect.right - kArrowColumn, rect.top, rect.right, rect.bottom}, colour);
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    const UINT reading = m_rightToLeft ? DT_RTLREADING : 0;
    const auto [label, accelerator] = SplitAtTab(found.text);
    RECT text{rect.left + kCheckColumn, rect.top, rect.right - kArrowColumn, rect.bottom};
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_SINGLELINE | DT_VCENTER | reading);
    if (!accelerator.empty()) {
        // Shares the label's rectangle but sits at its right edge, and DT_NOPREFIX keeps an "&" in
        // it as a plain character.
        DrawTextW(dc, accelerator.c_str(), static_cast<int>(accelerator.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX | reading);
    }
}

LRESULT PopupMenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* level = reinterpret_cast<MenuLevel*>(GetWindowLongPtr(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT:
        // Messages that arrive while the window is being created come before Open has stored the
        // pointer, and go to the default procedure.
        if (!level)
            break;
        level->Paint();
        return 0;
    case WM_ERASEBKGND: return 1;
    // Refusing activation leaves the active window as it was when the menu is clicked.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
