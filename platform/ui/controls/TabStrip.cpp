/*
 * Keeps a tab control's tabs, selection, font, image list and tooltip, and answers its messages.
 * The strip stores no tab rectangles: Layout measures the tabs anew for painting, hit tests,
 * rectangle requests and the tooltip's tools, so all of them follow the same geometry. Changes to
 * the tabs, font, image list, size or style end in Changed, which invalidates the window and
 * registers the tools again. A click or an arrow key selects through ChangeTo, which notifies the
 * parent, while TCM_SETCURSEL sets the selection directly.
 */
#include "platform/ui/controls/TabStrip.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/TextOutput.h"
#include "platform/ui/CopyToBuffer.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/ControlParent.h"
#include "platform/ui/controls/ControlRequests.h"
#include "platform/ui/controls/TabControl.h"
#include "platform/ui/controls/Tooltip.h"

#include <algorithm>

namespace {

// The room around a tab's text and image, the gap between them, and the edge before the first tab.
constexpr int kTabPaddingX = 6;
constexpr int kTabPaddingY = 3;
constexpr int kTabImageGap = 3;
constexpr int kTabRowEdge = 2;

// Measuring and drawing both take their font from here, so the widths fit the text even before a
// WM_SETFONT has come.
HFONT FontOrDefault(HFONT font)
{
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The two halves are read as signed numbers: a low word of 0xFFFB is x = -5, a point left of the
// client area, and not 65531.
POINT TabPointOf(LPARAM value)
{
    return POINT{GET_X_LPARAM(value), GET_Y_LPARAM(value)};
}

}  // namespace

TabStrip::TabStrip(HWND window, const CREATESTRUCT*) : m_window(window) {}

DWORD TabStrip::Style() const
{
    return static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_STYLE));
}

// Without an image list the size stays 0 by 0, which lets RowHeight depend on the text alone.
SIZE TabStrip::ImageSize() const
{
    int width = 0;
    int height = 0;
    if (m_images)
        ImageList_GetIconSize(m_images, &width, &height);
    return SIZE{width, height};
}

// The upper bound matters when a shorter list replaces the old one: a tab whose index no longer
// exists is then laid out and painted as one without an image.
bool TabStrip::ShowsImage(const Tab& tab) const
{
    return m_images && tab.image >= 0 && tab.image < ImageList_GetImageCount(m_images);
}

// The taller of text and image counts, plus padding above and below: text of 13 and images of 16
// give 16 + 2 * 3 = 22. The whole row has one height, even if no tab shows an image.
int TabStrip::RowHeight() const
{
    const int text = DialogBaseUnitsOf(FontOrDefault(m_font)).cy;
    return std::max<int>(text, ImageSize().cy) + 2 * kTabPaddingY;
}

// Answers one rectangle per tab, so callers index the result with the tab's index. A text 40 wide
// gives a tab of 40 + 2 * 6 = 52, or 52 + 16 + 3 = 71 with an image 16 wide; the first tab then
// spans 2 to 73 and the next starts at 73. With TCS_BOTTOM, a client 200 high and a row of 22, the
// top is 200 - 2 - 22 = 176.
std::vector<RECT> TabStrip::Layout() const
{
    std::vector<RECT> rects;
    rects.reserve(m_tabs.size());
    RECT client{};
    GetClientRect(m_window, &client);
    const int height = RowHeight();
    const LONG top = (Style() & TCS_BOTTOM) != 0 ? client.bottom - kTabRowEdge - height : kTabRowEdge;
    const HDC dc = GetDC(m_window);
    // The extents are those of the font selected in the DC, so the control's font goes in before
    // measuring, and the former one returns before the DC is released.
    const HGDIOBJ before = SelectObject(dc, FontOrDefault(m_font));
    LONG left = kTabRowEdge;
    for (const Tab& tab : m_tabs) {
        SIZE text{};
        GetTextExtentPoint32W(dc, tab.text.c_str(), static_cast<int>(tab.text.size()), &text);
        LONG width = text.cx + 2 * kTabPaddingX;
        if (ShowsImage(tab))
            width += ImageSize().cx + kTabImageGap;
        rects.push_back(RECT{left, top, left + width, top + height});
        left += width;
    }
    SelectObject(dc, before);
    ReleaseDC(m_window, dc);
    return rects;
}

// The area borders directly on the row of tabs. For a window of 300 by 200 and a row height of 22
// it is (2, 24, 298, 198) with the tabs on top, and (2, 2, 298, 176) with TCS_BOTTOM.
RECT TabStrip::DisplayArea(RECT window) const
{
    const LONG row = kTabRowEdge + RowHeight();
    RECT area{window.left + kTabRowEdge, window.top + kTabRowEdge, window.right - kTabRowEdge,
        window.bottom - kTabRowEdge};
    if ((Style() & TCS_BOTTOM) != 0)
        area.bottom = window.bottom - row;
    else
        area.top = window.top + row;
    return area;
}

std::optional<int> TabStrip::TabAt(POINT point, UINT* flags) const
{
    const std::vector<RECT> rects = Layout();
    for (int tab = 0; tab < Count(); ++tab) {
        const RECT& rect = rects[static_cast<std::size_t>(tab)];
        // PtInRect leaves out the right and bottom edges, so the x that two neighbours share
        // belongs to the right one alone.
        if (!PtInRect(&rect, point))
            continue;
        if (flags) {
            // The padding left of the image counts as image and the gap after it as label: for a
            // tab starting at 2 with an image 16 wide, x below 2 + 6 + 16 = 24 is on the icon.
            const bool onImage = ShowsImage(m_tabs[static_cast<std::size_t>(tab)])
                                 && point.x < rect.left + kTabPaddingX + ImageSize().cx;
            *flags = onImage ? TCHT_ONITEMICON : TCHT_ONITEMLABEL;
        }
        return tab;
    }
    if (flags)
        *flags = TCHT_NOWHERE;
    return std::nullopt;
}

void TabStrip::ChangeTo(int tab)
{
    // The range test also stops the arrow keys at both ends, since OnKeyDown passes the
    // neighbour's index unchecked. Choosing the current tab again notifies nobody.
    if (tab < 0 || tab >= Count() || tab == m_selection)
        return;
    NMHDR header;
    if (SendNotifyToParent(m_window, TCN_SELCHANGING, header) != 0)
        return;
    // The selection moves between the two notifications, so a parent that sends TCM_GETCURSEL gets
    // the old tab during TCN_SELCHANGING and the new one during TCN_SELCHANGE.
    m_selection = tab;
    InvalidateRect(m_window, nullptr, TRUE);
    SendNotifyToParent(m_window, TCN_SELCHANGE, header);
}

void TabStrip::Changed()
{
    // The whole window is invalidated because a change in one tab's width shifts the tabs after
    // it.
    InvalidateRect(m_window, nullptr, TRUE);
    SyncTools();
}

void TabStrip::SyncTools()
{
    if (!m_tooltip)
        return;
    TOOLINFOW tool;
    tool.hwnd = m_window;
    // The old tools are counted by m_tools, as the tabs have already changed by now. After one of
    // three tabs is deleted, tools 0 to 2 are removed, 0 and 1 are added, and m_tools becomes 2.
    for (int tab = 0; tab < m_tools; ++tab) {
        tool.uId = static_cast<UINT_PTR>(tab);
        SendMessage(m_tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    const std::vector<RECT> rects = Layout();
    // With this value the tooltip asks the tool's window for the text when it needs it; the
    // question arrives as WM_NOTIFY in Handle, which passes it to the parent.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    for (int tab = 0; tab < Count(); ++tab) {
        tool.uId = static_cast<UINT_PTR>(tab);
        tool.rect = rects[static_cast<std::size_t>(tab)];
        SendMessage(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    m_tools = Count();
}

void TabStrip::RelayToTip(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!m_tooltip)
        return;
    MSG relayed;
    relayed.hwnd = m_window;
    relayed.message = message;
    relayed.wParam = wParam;
    relayed.lParam = lParam;
    // The message carries a client point, whereas the pt of a MSG is in screen coordinates, hence
    // the conversion.
    relayed.pt = TabPointOf(lParam);
    ClientToScreen(m_window, &relayed.pt);
    SendMessage(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

std::optional<LRESULT> TabStrip::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate();
    case WM_DESTROY:
        // The field is cleared before the window is destroyed, so a message that arrives during
        // the destruction finds no tooltip to talk to.
        if (m_tooltip)
            DestroyWindow(std::exchange(m_tooltip, nullptr));
        return 0;
    case TCM_INSERTITEMW: return Insert(wParam, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_DELETEITEM: return Delete(wParam);
    case TCM_DELETEALLITEMS:
        m_tabs.clear();
        m_selection = -1;
        Changed();
        return TRUE;
    case TCM_GETITEMW: return GetItem(wParam, reinterpret_cast<TCITEMW*>(lParam));
    case TCM_SETITEMW: return SetItem(wParam, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETITEMCOUNT: return Count();
    case TCM_GETITEMRECT:
        // Exists compares an unsigned number, so an index of -1 arrives as a huge value and is
        // refused just like one past the end.
        if (!Exists(wParam) || lParam == 0)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = Layout()[wParam];
        return TRUE;
    case TCM_GETCURSEL: return m_selection;
    case TCM_SETCURSEL: {
        if (!Exists(wParam))
            return -1;
        const int before = std::exchange(m_selection, static_cast<int>(wParam));
        InvalidateRect(m_window, nullptr, TRUE);
        return before;
    }
    case TCM_HITTEST: return HitTest(reinterpret_cast<TCHITTESTINFO*>(lParam));
    case TCM_SETIMAGELIST: {
        // The image size enters both the row height and the tab widths, so a new list calls for a
        // new layout.
        const HIMAGELIST before = std::exchange(m_images, reinterpret_cast<HIMAGELIST>(lParam));
        Changed();
        return reinterpret_cast<LRESULT>(before);
    }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(m_images);
    case TCM_SETEXTENDEDSTYLE: {
        // Only the bits in the mask change: with 0x5 stored, a wParam of 0x1 and an lParam of 0
        // leave 0x4.
        const DWORD mask = wParam == 0 ? ~DWORD{0} : static_cast<DWORD>(wParam);
        const DWORD before = std::exchange(m_exStyle, (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask));
        return before;
    }
    case TCM_GETEXTENDEDSTYLE: return m_exStyle;
    case TCM_GETTOOLTIPS: return reinterpret_cast<LRESULT>(m_tooltip);
    case TCM_ADJUSTRECT: return AdjustRect(wParam != 0, reinterpret_cast<RECT*>(lParam));
    case WM_SETFONT:
        // The lParam's redraw flag is not consulted, because the font changes the tab widths and
        // with them the tooltip's rectangles.
        m_font = reinterpret_cast<HFONT>(wParam);
        Changed();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    // A new height moves the row under TCS_BOTTOM, and a style change can move it to the other
    // edge.
    case WM_SIZE:
    case WM_STYLECHANGED:
        Changed();
        return 0;
    case WM_NOTIFY:
        // The tip's questions are the parent's to answer.
        if (const auto* const header = reinterpret_cast<const NMHDR*>(lParam); header && header->hwndFrom == m_tooltip) {
            const HWND parent = GetParent(m_window);
            // The parent gets the very same record, so what it writes there reaches the tooltip,
            // and its answer is returned as it is.
            return parent ? SendMessage(parent, WM_NOTIFY, wParam, lParam) : 0;
        }
        return std::nullopt;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        // Relaying is only a side effect; the empty answer leaves the message itself unhandled
        // here.
        RelayToTip(message, wParam, lParam);
        return std::nullopt;
    case WM_LBUTTONDOWN:
        RelayToTip(message, wParam, lParam);
        return OnButtonDown(TabPointOf(lParam));
    case WM_KEYDOWN: return OnKeyDown(wParam);
    case WM_PAINT: return OnPaint();
    // Nothing needs erasing, as OnPaint fills the whole client area first.
    case WM_ERASEBKGND: return 1;
    default: return std::nullopt;
    }
}

// TCS_TOOLTIPS is read here only, so setting it later creates no tooltip. If the window cannot be
// made, m_tooltip stays null, creation still succeeds and the tooltip code does nothing. The tools
// are registered by the first Changed.
LRESULT TabStrip::OnCreate()
{
    if ((Style() & TCS_TOOLTIPS) != 0) {
        m_tooltip = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kTooltipClassName, L"",
            WS_POPUP, 0, 0, 0, 0, m_window, nullptr, nullptr, nullptr);
    }
    return 0;
}

LRESULT TabStrip::Insert(WPARAM at, const TCITEMW* item)
{
    if (!item)
        return -1;
    Tab tab;
    // A field whose mask bit is missing keeps the default of Tab: an empty text, image -1 and data
    // 0.
    if ((item->mask & TCIF_TEXT) != 0 && item->pszText)
        tab.text = item->pszText;
    if ((item->mask & TCIF_IMAGE) != 0)
        tab.image = item->iImage;
    if ((item->mask & TCIF_PARAM) != 0)
        tab.data = item->lParam;
    // An index past the end is cut to the end: 10 with three tabs inserts at 3, and 3 is the
    // answer.
    const auto position = static_cast<int>(std::min<std::size_t>(at, m_tabs.size()));
    m_tabs.insert(m_tabs.begin() + position, std::move(tab));
    // The same tab stays current: with tab 1 selected, an insertion at 1 moves the selection to 2.
    // A selection of -1 lies below every position and stays.
    if (m_selection >= position)
        ++m_selection;
    Changed();
    return position;
}

LRESULT TabStrip::Delete(WPARAM tab)
{
    if (!Exists(tab))
        return FALSE;
    const auto position = static_cast<int>(tab);
    m_tabs.erase(m_tabs.begin() + position);
    // Deleting the current tab leaves none selected and sends no notification. Deleting an earlier
    // one moves the selection along: with 2 selected, deleting 0 makes it 1.
    if (m_selection == position)
        m_selection = -1;
    else if (m_selection > position)
        --m_selection;
    Changed();
    return TRUE;
}

LRESULT TabStrip::GetItem(WPARAM tab, TCITEMW* item) const
{
    if (!Exists(tab) || !item)
        return FALSE;
    const Tab& found = m_tabs[tab];
    // Without a buffer or a positive size the text is skipped, but the other requested fields are
    // still filled and the answer is TRUE.
    if ((item->mask & TCIF_TEXT) != 0 && item->pszText && item->cchTextMax > 0)
        CopyToBuffer(found.text, item->pszText, static_cast<std::size_t>(item->cchTextMax));
    if ((item->mask & TCIF_IMAGE) != 0)
        item->iImage = found.image;
    if ((item->mask & TCIF_PARAM) != 0)
        item->lParam = found.data;
    return TRUE;
}

LRESULT TabStrip::SetItem(WPARAM tab, const TCITEMW* item)
{
    if (!Exists(tab) || !item)
        return FALSE;
    Tab& changed = m_tabs[tab];
    // A null text with the mask bit set empties the label, since a string cannot be assigned from
    // a null pointer; without the bit the old text stays.
    if ((item->mask & TCIF_TEXT) != 0)
        changed.text = item->pszText ? item->pszText : L"";
    if ((item->mask & TCIF_IMAGE) != 0)
        changed.image = item->iImage;
    if ((item->mask & TCIF_PARAM) != 0)
        changed.data = item->lParam;
    Changed();
    return TRUE;
}

LRESULT TabStrip::HitTest(TCHITTESTINFO* info) const
{
    if (!info)
        return -1;
    // The flags are written on a miss too, as TCHT_NOWHERE.
    return TabAt(info->pt, &info->flags).value_or(-1);
}

LRESULT TabStrip::AdjustRect(bool larger, RECT* rect) const
{
    if (!rect)
        return 0;
    // The display area lies inside the window by the same amounts on every size.
    RECT client{};
    GetClientRect(m_window, &client);
    const RECT area = DisplayArea(client);
    const RECT insets{area.left - client.left, area.top - client.top, client.right - area.right,
        client.bottom - area.bottom};
    // One set of insets serves both directions. With the tabs on top and a row height of 22 they
    // are 2, 24, 2 and 2: the display area (10, 40, 110, 140) grows to the window (8, 16, 112,
    // 142), and the other direction turns that back.
    const LONG sign = larger ? -1 : 1;
    rect->left += sign * insets.left;
    rect->top += sign * insets.top;
    rect->right -= sign * insets.right;
    rect->bottom -= sign * insets.bottom;
    return 0;
}

LRESULT TabStrip::OnButtonDown(POINT point)
{
    // The focus is taken before the tab changes, so the parent's selection handlers already run
    // with the control focused.
    if ((Style() & TCS_FOCUSNEVER) == 0 && GetFocus() != m_window)
        SetFocus(m_window);
    if (const auto tab = TabAt(point))
        ChangeTo(*tab);
    return 0;
}

// With no tab selected, the right arrow gives -1 + 1 = 0 and picks the first tab, while the left
// arrow gives -2, which ChangeTo refuses.
LRESULT TabStrip::OnKeyDown(WPARAM key)
{
    if (key == VK_LEFT)
        ChangeTo(m_selection - 1);
    else if (key == VK_RIGHT)
        ChangeTo(m_selection + 1);
    return 0;
}

LRESULT TabStrip::OnPaint()
{
    const ControlPaint paint(m_window);
    if (!paint.Dc())
        return 0;
    const HDC dc = paint.Dc();
    const RECT& client = paint.Client();
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const RECT area = DisplayArea(client);
    FrameRect(dc, &area, GetSysColorBrush(COLOR_BTNSHADOW));
    const std::vector<RECT> rects = Layout();
    for (int tab = 0; tab < Count(); ++tab)
        PaintTab(dc, tab, rects[static_cast<std::size_t>(tab)]);
    return 0;
}

void TabStrip::PaintTab(HDC dc, int tab, const RECT& rect)
{
    const Tab& shown = m_tabs[static_cast<std::size_t>(tab)];
    const bool selected = tab == m_selection;
    if ((Style() & TCS_OWNERDRAWFIXED) != 0) {
        // An owner-drawn tab is left entirely to the parent: neither fill, frame, image nor text
        // is drawn here.
        AskToDraw(m_window, ODT_TAB, tab, selected ? ODS_SELECTED : 0, dc, rect, static_cast<ULONG_PTR>(shown.data));
        return;
    }
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_WINDOW : COLOR_BTNFACE));
    FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT text{rect.left + kTabPaddingX, rect.top, rect.right - kTabPaddingX, rect.bottom};
    if (ShowsImage(shown)) {
        const SIZE image = ImageSize();
        // The image is centred in the height: in a row of 22 an image of 16 starts 3 below the
        // top.
        ImageList_Draw(m_images, shown.image, dc, text.left, rect.top + (rect.bottom - rect.top - image.cy) / 2,
            ILD_TRANSPARENT);
        // Moving the left edge makes the text centre in the room beside the image and not in the
        // whole tab.
        text.left += image.cx + kTabImageGap;
    }
    // The same DC paints the tabs that follow, so the font, background mode and text colour set
    // here are undone at the end.
    const int saved = SaveDC(dc);
    SelectObject(dc, FontOrDefault(m_font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const UINT alignment = (Style() & TCS_FORCELABELLEFT) != 0 ? DT_LEFT : DT_CENTER;
    DrawTextW(dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &text,
        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | alignment);
    RestoreDC(dc, saved);
}
