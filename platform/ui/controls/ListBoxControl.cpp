/*
 * Runs a list window: Handle sends each message to the code that changes the items, the selection
 * or the top item, and the changes invalidate what must be painted again. Scrolling is counted in
 * items, and pixels are found by adding up item heights from the top item. The user's keys and
 * drags go through MoveTo, which scrolls, selects and reports, while the program's messages use
 * Select and SetTop, which report nothing. With an owner set the list is a combo box's drop-down:
 * the combo box supplies the drawing styles, hovering highlights, and the owner hears of moves,
 * choices and cancelling.
 */
#include "platform/ui/controls/ListBoxControl.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/CopyToBuffer.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/scrolling/ScrollBarTracking.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/ControlParent.h"
#include "platform/ui/controls/ControlRequests.h"
#include "platform/ui/controls/ListBox.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <utility>

namespace {

constexpr int kListWheelItems = 3;
constexpr int kListWheelDelta = 120;
constexpr int kLargestItemHeight = 255;
constexpr int kListTextMargin = 2;

// Compares character by character in upper case, so texts of different lengths are never the same.
bool SameTextNoCase(std::wstring_view left, std::wstring_view right)
{
    return std::ranges::equal(left, right, [](wchar_t a, wchar_t b) {
        return std::towupper(static_cast<wint_t>(a)) == std::towupper(static_cast<wint_t>(b));
    });
}

// The coordinates are signed: while the mouse is captured, a point above or left of the client
// area comes as negative numbers.
POINT PointOf(LPARAM value)
{
    return POINT{GET_X_LPARAM(value), GET_Y_LPARAM(value)};
}

}  // namespace

int ItemHeightOf(HFONT font)
{
    return DialogBaseUnitsOf(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))).cy + 2;
}

ListBoxControl::ListBoxControl(HWND window, const CREATESTRUCT*) : m_window(window), m_itemHeight(ItemHeightOf(nullptr)) {}

// The two owner-draw bits have the same values for combo boxes and lists and pass through as they
// are; the bit for keeping texts differs and is translated. A drop-down's own style bits play no
// part here.
DWORD ListBoxControl::DrawStyle() const
{
    if (!m_owner)
        return static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_STYLE));
    const auto combo = static_cast<DWORD>(GetWindowLongPtr(m_owner->Combo(), GWL_STYLE));
    return (combo & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) | ((combo & CBS_HASSTRINGS) != 0 ? LBS_HASSTRINGS : 0);
}

bool ListBoxControl::OwnerDrawn() const
{
    return (DrawStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool ListBoxControl::Variable() const
{
    return (DrawStyle() & LBS_OWNERDRAWVARIABLE) != 0;
}

bool ListBoxControl::KeepsTexts() const
{
    return !OwnerDrawn() || (DrawStyle() & LBS_HASSTRINGS) != 0;
}

// With variable heights the index is used unchecked, so it must be that of an existing item.
// Otherwise one height serves them all.
int ListBoxControl::HeightOf(int item) const
{
    return Variable() ? m_items[static_cast<std::size_t>(item)].height : m_itemHeight;
}

RECT ListBoxControl::ClientArea() const
{
    RECT client{};
    GetClientRect(m_window, &client);
    return client;
}

// Measures from the top item, which stands at 0. With heights of 16 and item 2 on top, item 4
// spans 32 to 48 and item 0 starts at -32.
RECT ListBoxControl::ItemRect(int item) const
{
    LONG top = 0;
    for (int at = m_top; at < item; ++at)
        top += HeightOf(at);
    for (int at = item; at < m_top; ++at)
        top -= HeightOf(at);
    return RECT{0, top, ClientArea().right, top + HeightOf(item)};
}

// Gives nothing for a point outside the client area or below the last item. A last item that is
// only partly shown still counts.
std::optional<int> ListBoxControl::ItemAt(POINT point) const
{
    const RECT client = ClientArea();
    if (!PtInRect(&client, point))
        return std::nullopt;
    LONG top = 0;
    for (int item = m_top; item < Count() && top < client.bottom; ++item) {
        top += HeightOf(item);
        if (point.y < top)
            return item;
    }
    return std::nullopt;
}

// The largest top that still fills the area, found by stacking whole items up from the end. Ten
// items of 16 in a height of 50 leave room for three, so it is 7. If not even the last item fits,
// that item is the answer, and an empty list gives 0.
int ListBoxControl::LastTop() const
{
    const LONG height = ClientArea().bottom;
    LONG filled = 0;
    int top = Count();
    while (top > 0 && filled + HeightOf(top - 1) <= height)
        filled += HeightOf(--top);
    return std::min(top, std::max(0, Count() - 1));
}

// Counts only the items wholly shown from the top one, but never less than 1, so that paging still
// moves in a very low list.
int ListBoxControl::PageItems() const
{
    const LONG height = ClientArea().bottom;
    LONG filled = 0;
    int items = 0;
    for (int item = m_top; item < Count() && filled + HeightOf(item) <= height; ++item) {
        filled += HeightOf(item);
        ++items;
    }
    return std::max(1, items);
}

bool ListBoxControl::Dropped() const
{
    return m_owner && IsWindowVisible(m_window);
}

// For a drop-down the combo box is named as the control, with its own type, just as in DrawItem.
// The item must already be in m_items, as its data is passed on and its height stored there.
void ListBoxControl::Measure(int item)
{
    Item& measured = m_items[static_cast<std::size_t>(item)];
    const HWND control = m_owner ? m_owner->Combo() : m_window;
    measured.height = MeasuredHeight(control, m_owner ? ODT_COMBOBOX : ODT_LISTBOX, item, measured.data, m_itemHeight);
}

// Callers may pass any number, as it is brought into the range from 0 to LastTop here. An
// unchanged top returns before the scroll bar is updated, so callers that changed the items or the
// size update it themselves.
void ListBoxControl::SetTop(int top)
{
    top = std::clamp(top, 0, LastTop());
    if (top == m_top)
        return;
    m_top = top;
    ShowScrollState();
    InvalidateRect(m_window, nullptr, TRUE);
}

// Scrolls no further than needed to show the item whole. In a height of 48 with items of 16 and
// top 0, item 4 ends at 80; dropping two items from the top brings that to 48, so the top becomes
// 2. An item taller than the area ends up as the top one.
void ListBoxControl::ScrollTo(int item)
{
    if (item < 0)
        return;
    if (item < m_top) {
        SetTop(item);
        return;
    }
    const LONG height = ClientArea().bottom;
    int top = m_top;
    LONG bottom = 0;
    for (int at = top; at <= item; ++at)
        bottom += HeightOf(at);
    while (bottom > height && top < item)
        bottom -= HeightOf(top++);
    SetTop(top);
}

void ListBoxControl::ShowScrollState()
{
    if ((GetWindowLongPtr(m_window, GWL_STYLE) & WS_VSCROLL) == 0)
        return;
    // The page is the last page's items, so that the bar's range of positions is the range of tops.
    const int last = LastTop();
    // With ten items and a last top of 7, the maximum is 9 and the page 3, so the thumb's furthest
    // position is 9 - 3 + 1 = 7.
    const SCROLLINFO info{.fMask = SIF_RANGE | SIF_PAGE | SIF_POS,
        .nMin = 0,
        .nMax = std::max(0, Count() - 1),
        .nPage = static_cast<UINT>(Count() - last),
        .nPos = m_top};
    SetScrollInfo(m_window, SB_VERT, &info, TRUE);
}

// Takes -1 for none, or the index of an existing item, which is not checked here. It neither
// scrolls nor tells anyone, which lets hovering and LB_SETCURSEL use it.
void ListBoxControl::Select(int item)
{
    if (item == m_selection)
        return;
    if (m_selection >= 0 && m_selection < Count()) {
        const RECT before = ItemRect(m_selection);
        InvalidateRect(m_window, &before, TRUE);
    }
    m_selection = item;
    if (item >= 0) {
        const RECT after = ItemRect(item);
        InvalidateRect(m_window, &after, TRUE);
    }
}

void ListBoxControl::Notify(int code)
{
    if ((GetWindowLongPtr(m_window, GWL_STYLE) & LBS_NOTIFY) != 0)
        SendCommandToParent(m_window, code);
}

// Clamps the index, so the keys and drags can ask for one past either end. An item already
// selected is still scrolled into view but not reported again. The selection is set before the
// report, so a program that asks for it while handling LBN_SELCHANGE gets the new one.
void ListBoxControl::MoveTo(int item)
{
    if (Count() == 0)
        return;
    item = std::clamp(item, 0, Count() - 1);
    ScrollTo(item);
    if (item == m_selection)
        return;
    Select(item);
    if (m_owner)
        m_owner->ListMoved(item);
    else
        Notify(LBN_SELCHANGE);
}

std::optional<LRESULT> ListBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The one height of a fixed owner-drawn list is asked for here, before there are items,
        // hence item 0 and data 0.
        if ((DrawStyle() & LBS_OWNERDRAWFIXED) != 0)
            m_itemHeight = MeasuredHeight(m_window, ODT_LISTBOX, 0, 0, m_itemHeight);
        ShowScrollState();
        return 0;
    case LB_ADDSTRING: return Insert(static_cast<WPARAM>(-1), lParam);
    case LB_INSERTSTRING: return Insert(wParam, lParam);
    case LB_DELETESTRING: return Delete(wParam);
    case LB_RESETCONTENT: Reset(); return 0;
    case LB_GETCOUNT: return Count();
    case LB_GETTEXT: return GetText(wParam, lParam);
    case LB_GETTEXTLEN: return TextLength(wParam);
    case LB_GETITEMDATA: return Exists(wParam) ? static_cast<LRESULT>(m_items[wParam].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Exists(wParam))
            return LB_ERR;
        m_items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_GETCURSEL: return m_selection;
    case LB_SETCURSEL:
        if (!Exists(wParam)) {
            Select(-1);
            return LB_ERR;
        }
        Select(static_cast<int>(wParam));
        ScrollTo(m_selection);
        return m_selection;
    case LB_GETTOPINDEX: return m_top;
    case LB_SETTOPINDEX:
        if (!Exists(wParam))
            return LB_ERR;
        SetTop(static_cast<int>(wParam));
        return 0;
    case LB_GETITEMHEIGHT:
        if (Variable())
            return Exists(wParam) ? m_items[wParam].height : LB_ERR;
        return m_itemHeight;
    case LB_SETITEMHEIGHT: return SetItemHeight(wParam, lParam);
    case LB_GETITEMRECT: return GetItemRect(wParam, lParam);
    case LB_ITEMFROMPOINT: return ItemFromPoint(lParam);
    case LB_FINDSTRINGEXACT: return FindExact(wParam, lParam);
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        // Owner-drawn lists keep the height that was measured or set, whatever the font.
        if (!OwnerDrawn())
            m_itemHeight = ItemHeightOf(m_font);
        ShowScrollState();
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            InvalidateRect(m_window, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_WINDOWPOSCHANGING:
        KeepIntegralHeight(*reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_SIZE:
        // A taller window shows more items, which can lower the last top; setting the same top
        // again pulls it back into range. The scroll bar is updated separately because the page
        // changes even when the top does not.
        SetTop(m_top);
        ShowScrollState();
        return 0;
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;  // the paint fills the background with the owner's brush
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus rectangle, or the focus state given to an owner that draws, appears or goes
        // with the focus, so the selected item is painted again.
        if (m_selection >= 0) {
            const RECT focused = ItemRect(m_selection);
            InvalidateRect(m_window, &focused, TRUE);
        }
        return 0;
    case WM_KEYDOWN: return OnKeyDown(wParam);
    case WM_LBUTTONDOWN: return OnButtonDown(PointOf(lParam));
    case WM_LBUTTONDBLCLK:
        // The second press of a quick pair arrives as a double click instead of a button-down, and
        // a drop-down must treat it as a press like the first.
        if (Dropped())
            return OnDroppedPress(PointOf(lParam));
        if (ItemAt(PointOf(lParam)))
            Notify(LBN_DBLCLK);
        return 0;
    case WM_MOUSEMOVE: return OnMouseMove(PointOf(lParam));
    case WM_LBUTTONUP: return OnButtonUp(PointOf(lParam));
    case WM_CAPTURECHANGED: OnCaptureLost(); return 0;
    case WM_MOUSEACTIVATE:
        // A press on a drop-down must not take the activation from the window being worked in.
        if (m_owner)
            return MA_NOACTIVATE;
        return std::nullopt;
    case WM_MOUSEWHEEL:
        // The distance is the signed high word, so the cast to SHORT keeps its direction: 120
        // moves the top up by 3 items and -240 moves it down by 6.
        SetTop(m_top - static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(wParam))) / kListWheelDelta * kListWheelItems);
        return 0;
    case WM_VSCROLL: return OnVScroll(LOWORD(wParam), HIWORD(wParam));
    default: return std::nullopt;
    }
}

LRESULT ListBoxControl::Insert(WPARAM at, LPARAM value)
{
    // Read as signed, so that -1 means the end. An index equal to the count also appends.
    const auto index = static_cast<INT_PTR>(at);
    if (index < -1 || index > Count())
        return LB_ERR;
    Item item;
    if (KeepsTexts()) {
        const auto* const text = reinterpret_cast<LPCWSTR>(value);
        item.text = text ? text : L"";
    } else {
        item.data = static_cast<ULONG_PTR>(value);
    }
    item.height = m_itemHeight;
    const int position = index < 0 ? Count() : static_cast<int>(index);
    m_items.insert(m_items.begin() + position, std::move(item));
    // The selection stays with its item: with item 2 selected, an insertion at 1 makes it 3. A
    // selection of -1 is below every position and stays.
    if (m_selection >= position)
        ++m_selection;
    // Done after the insertion, since Measure reads the item's data from m_items and writes the
    // height there.
    if (Variable())
        Measure(position);
    ShowScrollState();
    InvalidateRect(m_window, nullptr, TRUE);
    return position;
}

LRESULT ListBoxControl::Delete(WPARAM item)
{
    if (!Exists(item))
        return LB_ERR;
    const auto position = static_cast<int>(item);
    m_items.erase(m_items.begin() + position);
    // Deleting the selected item leaves nothing selected, and deleting one before it moves the
    // index down with its item.
    if (m_selection == position)
        m_selection = -1;
    else if (m_selection > position)
        --m_selection;
    // Fewer items can lower the last top, so the top is brought back into range before the scroll
    // bar is told of it. The whole list is repainted anyway, so SetTop is not needed.
    m_top = std::clamp(m_top, 0, LastTop());
    ShowScrollState();
    InvalidateRect(m_window, nullptr, TRUE);
    return Count();
}

void ListBoxControl::Reset()
{
    m_items.clear();
    m_selection = -1;
    m_top = 0;
    ShowScrollState();
    InvalidateRect(m_window, nullptr, TRUE);
}

LRESULT ListBoxControl::GetText(WPARAM item, LPARAM buffer) const
{
    if (!Exists(item) || buffer == 0)
        return LB_ERR;
    // Without texts the buffer receives the raw data word, and TextLength answers with that same
    // size.
    if (!KeepsTexts()) {
        std::memcpy(reinterpret_cast<void*>(buffer), &m_items[item].data, sizeof(ULONG_PTR));
        return sizeof(ULONG_PTR);
    }
    const std::wstring& text = m_items[item].text;
    return static_cast<LRESULT>(CopyToBuffer(text, reinterpret_cast<LPWSTR>(buffer), text.size() + 1));
}

LRESULT ListBoxControl::TextLength(WPARAM item) const
{
    if (!Exists(item))
        return LB_ERR;
    return KeepsTexts() ? static_cast<LRESULT>(m_items[item].text.size()) : sizeof(ULONG_PTR);
}

LRESULT ListBoxControl::FindExact(WPARAM after, LPARAM value) const
{
    const auto start = static_cast<INT_PTR>(after);
    if (Count() == 0 || start >= Count() || (KeepsTexts() && value == 0))
        return LB_ERR;
    const bool texts = KeepsTexts();
    const std::wstring_view wanted = texts ? reinterpret_cast<LPCWSTR>(value) : L"";
    // Goes once round all the items, starting after the given one and ending with it. With five
    // items and a start of 3 the order is 4, 0, 1, 2, 3; a start of -1 begins at 0.
    for (int step = 1; step <= Count(); ++step) {
        const auto item = static_cast<std::size_t>((std::max<INT_PTR>(start, -1) + step) % Count());
        const bool found = texts ? SameTextNoCase(m_items[item].text, wanted)
                                 : m_items[item].data == static_cast<ULONG_PTR>(value);
        if (found)
            return static_cast<LRESULT>(item);
    }
    return LB_ERR;
}

LRESULT ListBoxControl::SetItemHeight(WPARAM item, LPARAM height)
{
    // Only the low word holds the height.
    const int value = LOWORD(static_cast<DWORD_PTR>(height));
    if (value < 1 || value > kLargestItemHeight)
        return LB_ERR;
    if (Variable()) {
        if (!Exists(item))
            return LB_ERR;
        m_items[item].height = value;
    } else {
        m_itemHeight = value;
    }
    m_top = std::clamp(m_top, 0, LastTop());
    ShowScrollState();
    InvalidateRect(m_window, nullptr, TRUE);
    return 0;
}

LRESULT ListBoxControl::GetItemRect(WPARAM item, LPARAM rect) const
{
    if (!Exists(item) || rect == 0)
        return LB_ERR;
    *reinterpret_cast<RECT*>(rect) = ItemRect(static_cast<int>(item));
    return TRUE;
}

LRESULT ListBoxControl::ItemFromPoint(LPARAM point) const
{
    // An empty list has no nearest item, so it answers index 0 with the high word set to 1.
    if (Count() == 0)
        return MAKELONG(0, 1);
    const POINT at = PointOf(point);
    if (const auto item = ItemAt(at))
        return MAKELONG(static_cast<WORD>(*item), 0);
    // Past the items, the nearest one: above the client area the top one, else the last shown.
    const int nearest = at.y < 0 ? m_top : std::min(Count() - 1, m_top + PageItems() - 1);
    return MAKELONG(static_cast<WORD>(nearest), 1);
}

// Changes the proposed height in place, before the window takes it. With a frame of 2 and items of
// 16, a height of 60 has room for three items and becomes 50. A drop-down is left out and keeps
// the height it is given.
void ListBoxControl::KeepIntegralHeight(WINDOWPOS& position) const
{
    const auto style = static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_STYLE));
    if ((position.flags & SWP_NOSIZE) != 0 || (style & LBS_NOINTEGRALHEIGHT) != 0 || Variable() || m_owner)
        return;
    RECT window{};
    GetWindowRect(m_window, &window);
    const LONG frame = (window.bottom - window.top) - ClientArea().bottom;
    const int items = std::max(1, (position.cy - frame) / m_itemHeight);
    position.cy = frame + items * m_itemHeight;
}

LRESULT ListBoxControl::OnKeyDown(WPARAM key)
{
    // The page keys move by one item less than a page, so a neighbouring item stays in view: with
    // five items shown, page down goes from 10 to 14. With nothing selected they count from item
    // 0.
    const int page = PageItems();
    switch (key) {
    case VK_UP: MoveTo(m_selection < 0 ? 0 : m_selection - 1); break;
    case VK_DOWN: MoveTo(m_selection + 1); break;
    case VK_PRIOR: MoveTo(std::max(0, m_selection) - std::max(1, page - 1)); break;
    case VK_NEXT: MoveTo(std::max(0, m_selection) + std::max(1, page - 1)); break;
    case VK_HOME: MoveTo(0); break;
    case VK_END: MoveTo(Count() - 1); break;
    default: break;
    }
    return 0;
}

LRESULT ListBoxControl::OnButtonDown(POINT point)
{
    if (Dropped())
        return OnDroppedPress(point);
    if (GetFocus() != m_window)
        SetFocus(m_window);
    m_selecting = true;
    // The capture keeps the moves and the release coming when the drag leaves the window.
    SetCapture(m_window);
    if (const auto item = ItemAt(point))
        MoveTo(*item);
    return 0;
}

// An open drop-down holds the capture, so presses anywhere on the screen can arrive here. Three
// cases follow: on the items, elsewhere in the window, where the scroll bar is, and outside it. A
// press on an item only highlights it; the choice waits for the release in OnButtonUp.
LRESULT ListBoxControl::OnDroppedPress(POINT point)
{
    POINT screen = point;
    ClientToScreen(m_window, &screen);
    RECT window{};
    GetWindowRect(m_window, &window);
    const RECT client = ClientArea();
    if (PtInRect(&client, point)) {
        m_selecting = true;
        if (const auto item = ItemAt(point))
            Select(*item);
        return 0;
    }
    if (PtInRect(&window, screen)) {
        // The bar tracks its press with the capture of its own, and gives the list's back after.
        m_trackingBar = true;
        TrackScrollBar(m_window, HTVSCROLL, screen);
        m_trackingBar = false;
        // The list may have been closed while the bar was tracked, and a hidden list must not take
        // the capture.
        if (Dropped())
            SetCapture(m_window);
        return 0;
    }
    // Cancelling comes before the flag is set, because it can lose the capture, and OnCaptureLost
    // clears the flag.
    m_owner->ListCancelled();
    // The release that belongs to the press goes nowhere either.
    m_swallowing = true;
    SetCapture(m_window);
    return 0;
}

LRESULT ListBoxControl::OnMouseMove(POINT point)
{
    if (Dropped()) {
        // Hovering highlights in a drop-down.
        if (const auto item = ItemAt(point))
            Select(*item);
        return 0;
    }
    if (!m_selecting || GetCapture() != m_window)
        return 0;
    const RECT client = ClientArea();
    // A drag beyond the top or bottom edge selects the next item out of view on that side, which
    // scrolls the list with each move. Beside the list, x is clamped into the client area, since
    // ItemAt would refuse the point otherwise, and the height alone picks the item.
    if (point.y < 0)
        MoveTo(m_top - 1);
    else if (point.y >= client.bottom)
        MoveTo(m_top + PageItems());
    else if (const auto item = ItemAt(POINT{std::clamp<LONG>(point.x, 0, std::max<LONG>(0, client.right - 1)), point.y}))
        MoveTo(*item);
    return 0;
}

LRESULT ListBoxControl::OnButtonUp(POINT point)
{
    if (m_swallowing) {
        m_swallowing = false;
        if (GetCapture() == m_window)
            ReleaseCapture();
        return 0;
    }
    // Cleared before anything is reported or released. In a drop-down only a release whose press
    // began on the list's client area can choose, and one over no item leaves the list open.
    const bool selecting = std::exchange(m_selecting, false);
    if (Dropped()) {
        if (const auto item = ItemAt(point); item && selecting)
            m_owner->ListChose(*item);
        return 0;
    }
    if (selecting && GetCapture() == m_window)
        ReleaseCapture();
    return 0;
}

void ListBoxControl::OnCaptureLost()
{
    m_selecting = false;
    m_swallowing = false;
    // Losing the capture closes an open drop-down, except while its own scroll bar has taken it
    // for tracking.
    if (!m_trackingBar && Dropped())
        m_owner->ListCancelled();
}

LRESULT ListBoxControl::OnVScroll(WORD code, int position)
{
    const int page = PageItems();
    switch (code) {
    case SB_LINEUP: SetTop(m_top - 1); break;
    case SB_LINEDOWN: SetTop(m_top + 1); break;
    case SB_PAGEUP: SetTop(m_top - page); break;
    case SB_PAGEDOWN: SetTop(m_top + page); break;
    case SB_THUMBTRACK:
    // Thumb positions are item indexes, as ShowScrollState sets the bar's range in items.
    case SB_THUMBPOSITION: SetTop(position); break;
    case SB_TOP: SetTop(0); break;
    // The count lies past the last top, and SetTop clamps it.
    case SB_BOTTOM: SetTop(Count()); break;
    default: break;
    }
    return 0;
}

LRESULT ListBoxControl::OnPaint()
{
    const ControlPaint paint(m_window);
    if (!paint.Dc())
        return 0;
    const HDC dc = paint.Dc();
    // A drop-down asks its combo box, which asks the combo box's parent.
    const HWND asked = m_owner ? m_owner->Combo() : GetParent(m_window);
    const HBRUSH brush = ControlBrushFrom(asked, m_window, WM_CTLCOLORLISTBOX, dc);
    const RECT& client = paint.Client();
    // WM_ERASEBKGND leaves the background alone, so the whole client area is filled here,
    // including the part below the last item.
    FillRect(dc, &client, brush);
    for (int item = m_top; item < Count(); ++item) {
        const RECT rect = ItemRect(item);
        if (rect.top >= client.bottom)
            break;
        RECT overlap{};
        // Items outside the update area are skipped, which spares an owner that draws needless
        // WM_DRAWITEM messages.
        if (IntersectRect(&overlap, &rect, &paint.Update()))
            DrawItem(dc, item);
    }
    return 0;
}

void ListBoxControl::DrawItem(HDC dc, int item)
{
    const RECT rect = ItemRect(item);
    const bool selected = item == m_selection;
    // A drop-down's highlight is where the keys and the mouse are.
    const bool focused = selected && (Dropped() || GetFocus() == m_window);
    if (OwnerDrawn()) {
        const HWND control = m_owner ? m_owner->Combo() : m_window;
        const UINT state = (selected ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0)
                           | (IsWindowEnabled(control) ? 0 : ODS_DISABLED);
        AskToDraw(control, m_owner ? ODT_COMBOBOX : ODT_LISTBOX, item, state, dc, rect,
            m_items[static_cast<std::size_t>(item)].data);
        return;
    }
    // The font and colours set for this item are undone at the end, so a highlighted item does not
    // pass its text colour on to the next.
    const int saved = SaveDC(dc);
    if (m_font)
        SelectObject(dc, m_font);
    SetBkMode(dc, TRANSPARENT);
    // An unselected item of an enabled list keeps the text colour the device context came with,
    // which the parent may have set when asked for the brush.
    if (selected) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!IsWindowEnabled(m_window)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    RECT text = rect;
    // The margin narrows only the text; the highlight and the focus rectangle cover the item's
    // full width.
    text.left += kListTextMargin;
    text.right -= kListTextMargin;
    const std::wstring& shown = m_items[static_cast<std::size_t>(item)].text;
    const bool rightToLeft = (GetWindowLongPtr(m_window, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (rightToLeft ? DT_RIGHT | DT_RTLREADING : DT_LEFT));
    if (focused)
        DrawFocusRect(dc, &rect);
    RestoreDC(dc, saved);
}
