/*
 * Runs a combo box as up to three windows: the box, a drop list in m_list and, for CBS_DROPDOWN,
 * an edit in m_edit. The items live in the list alone and are reached through ToList, while
 * m_selection holds the chosen index here, -1 for none. Keys, typed characters and calls from the
 * list meet in ChangeSelection, which reports a new choice, and in Close, which ends an opening as
 * chosen, cancelled or quiet. A height given from outside is divided: the window keeps that of its
 * field, and the rest becomes m_listHeight.
 */
#include "platform/ui/controls/ComboBoxControl.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/CopyToBuffer.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/FrameControl.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/ControlParent.h"
#include "platform/ui/controls/ControlRequests.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListBox.h"

#include <algorithm>
#include <cwctype>
#include <utility>

namespace {

// The sunken frame and the room inside it, on each side of the field.
constexpr int kFieldBorder = 3;
// The drop button starts inside this frame, while the field starts one pixel further in, at
// kFieldBorder.
constexpr int kFieldFrame = 2;
constexpr int kFieldTextMargin = 2;
constexpr int kLargestFieldHeight = 255;
constexpr UINT_PTR kComboEditId = 1001;

// Climbs from a child to the first ancestor without WS_CHILD, since a popup is owned by a
// top-level window. A window that is no child is its own answer.
HWND TopLevelOf(HWND window)
{
    while (window && (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) != 0)
        window = GetParent(window);
    return window;
}

bool OpensOrMoves(WPARAM key)
{
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_F4;
}

// The edit of a CBS_DROPDOWN leaves to its combo box the keys that move the selection or open and
// close the list, and every key while the list is open.
LRESULT ComboEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND combo = GetParent(window);
    // Asked of the combo box at each message, so the edit keeps no copy of the open state that
    // could go stale.
    const bool dropped = SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    switch (message) {
    case WM_KEYDOWN:
        if (OpensOrMoves(wParam) || (dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)))
            return SendMessage(combo, message, wParam, lParam);
        break;
    case WM_SYSKEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN)
            return SendMessage(combo, message, wParam, lParam);
        break;
    case WM_CHAR:
        if (dropped && (wParam == L'\r' || wParam == 0x1B))
            return 0;
        break;
    case WM_GETDLGCODE:
        // While the list is open, the edit also claims the keys that a dialog would otherwise use
        // itself, such as Enter and Escape.
        return EditWindowProc(window, message, wParam, lParam) | (dropped ? DLGC_WANTALLKEYS : 0);
    case WM_KILLFOCUS:
        // Focus moving between the edit and its combo box stays within the control; going anywhere
        // else closes an open list as cancelled.
        if (reinterpret_cast<HWND>(wParam) != combo)
            SendMessage(combo, WM_CANCELMODE, 0, 0);
        break;
    default: break;
    }
    return EditWindowProc(window, message, wParam, lParam);
}

// Compares the first character alone. Empty text never matches, so OnChar passes over items for
// which TextOf has nothing to give.
bool StartsWithNoCase(std::wstring_view text, wchar_t character)
{
    return !text.empty()
           && std::towupper(static_cast<wint_t>(text.front())) == std::towupper(static_cast<wint_t>(character));
}

}  // namespace

// The field has this height until a font, the parent's measure or CB_SETITEMHEIGHT changes it.
ComboBoxControl::ComboBoxControl(HWND window, const CREATESTRUCT*) : m_window(window), m_fieldHeight(ItemHeightOf(nullptr)) {}

DWORD ComboBoxControl::Style() const
{
    return static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_STYLE));
}

bool ComboBoxControl::HasEdit() const
{
    return m_edit != nullptr;
}

bool ComboBoxControl::OwnerDrawn() const
{
    return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// A field 16 high makes a window of 16 + 2 * 3 = 22.
int ComboBoxControl::WindowHeight() const
{
    return m_fieldHeight + 2 * kFieldBorder;
}

// Ends one pixel before the button: with a client 100 wide and a scroll bar width of 17, the
// button starts at 81 and the field ends at 80. The lower bounds keep the rectangle from turning
// inside out in a very small window.
RECT ComboBoxControl::FieldRect() const
{
    RECT client{};
    GetClientRect(m_window, &client);
    return RECT{kFieldBorder, kFieldBorder, std::max<LONG>(kFieldBorder, ButtonRect().left - 1),
        std::max<LONG>(kFieldBorder, client.bottom - kFieldBorder)};
}

RECT ComboBoxControl::ButtonRect() const
{
    RECT client{};
    GetClientRect(m_window, &client);
    const LONG right = client.right - kFieldFrame;
    return RECT{std::max<LONG>(kFieldFrame, right - GetSystemMetrics(SM_CXVSCROLL)), kFieldFrame, right,
        std::max<LONG>(kFieldFrame, client.bottom - kFieldFrame)};
}

// Works out the list's place on the screen in three steps: the height its items need within the
// height it was given, the side of the field with room for it, and a left edge that keeps it in
// the work area.
RECT ComboBoxControl::DropRect() const
{
    RECT combo{};
    GetWindowRect(m_window, &combo);
    const LONG frame = 2 * GetSystemMetrics(SM_CYBORDER);
    const int count = Count();
    LONG items = 0;
    for (int item = 0; item < count; ++item)
        items += static_cast<LONG>(ToList(LB_GETITEMHEIGHT, static_cast<WPARAM>(item)));
    const LONG first = count > 0 ? static_cast<LONG>(ToList(LB_GETITEMHEIGHT, 0)) : ItemHeightOf(m_font);
    // With m_listHeight 100, a frame of 2 and items of 16, ten items need 160 and are cut to 98 +
    // 2 = 100, while three give 48 + 2 = 50. At least one item's height is kept, even for an empty
    // list or an m_listHeight of 0.
    LONG height = std::max(first, std::min<LONG>(m_listHeight - frame, std::max(items, first))) + frame;
    const LONG width = std::max<LONG>(combo.right - combo.left, m_droppedWidth);
    const RECT work = NearestWorkArea(combo);
    const LONG below = work.bottom - combo.bottom;
    const LONG above = combo.top - work.top;
    LONG top = combo.bottom;
    // The list goes above only when it does not fit below and there is more room above. With 40
    // below and 300 above, a height of 100 opens upward; with 40 below and 30 above, it stays
    // below and is cut to 40.
    if (height > below && above > below) {
        height = std::min(height, above);
        top = combo.top - height;
    } else {
        height = std::min(height, std::max<LONG>(below, first + frame));
    }
    // The inner max keeps the upper bound from falling below the lower one when the list is wider
    // than the work area, which std::clamp does not allow; the list then starts at the left edge.
    const LONG left = std::clamp<LONG>(combo.left, work.left, std::max(work.left, work.right - width));
    return RECT{left, top, left + width, top + height};
}

int ComboBoxControl::Count() const
{
    return static_cast<int>(ToList(LB_GETCOUNT));
}

std::wstring ComboBoxControl::TextOf(int item) const
{
    const LRESULT length = ToList(LB_GETTEXTLEN, static_cast<WPARAM>(item));
    // Without CBS_HASSTRINGS an owner-drawn list holds the program's values and not text, so there
    // are no characters to fetch.
    if (length < 0 || ((Style() & CBS_HASSTRINGS) == 0 && OwnerDrawn()))
        return {};
    // The extra character is for the terminator that LB_GETTEXT writes: "Red" needs four, and the
    // string is then cut back to the three that the list reports.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(ToList(LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// Before the list is made and after OnDestroy has let it go, every request answers CB_ERR. Callers
// therefore have to be ready for a negative count or length.
LRESULT ComboBoxControl::ToList(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_list ? SendMessage(m_list, message, wParam, lParam) : CB_ERR;
}

void ComboBoxControl::Notify(int code)
{
    SendCommandToParent(m_window, code);
}

void ComboBoxControl::FitHeight()
{
    RECT window{};
    GetWindowRect(m_window, &window);
    // Tells OnWindowPosChanging that this size is the control's own. Without the flag, a height of
    // 22 would be taken as a new outer height, and m_listHeight would drop to 0.
    m_sizingSelf = true;
    SetWindowPos(m_window, nullptr, 0, 0, window.right - window.left, WindowHeight(),
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_sizingSelf = false;
}

// Stores the selection and brings the edit and the closed list into line, without notifying the
// parent. An index outside the items means no selection and empties the edit.
void ComboBoxControl::SetSelection(int item)
{
    m_selection = item >= 0 && item < Count() ? item : -1;
    // An open list keeps its own cursor here; MoveSelection sets it when it has to follow.
    if (!m_dropped)
        ToList(LB_SETCURSEL, static_cast<WPARAM>(m_selection));
    if (m_edit) {
        const std::wstring text = m_selection >= 0 ? TextOf(m_selection) : std::wstring();
        SetWindowText(m_edit, text.c_str());
        SendMessage(m_edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(m_window, nullptr, FALSE);
}

// The one place that sends CBN_SELCHANGE. The same item or one outside the list is ignored, so
// Down on the last item changes and reports nothing.
void ComboBoxControl::ChangeSelection(int item)
{
    if (item == m_selection || item < 0 || item >= Count())
        return;
    SetSelection(item);
    Notify(CBN_SELCHANGE);
}

void ComboBoxControl::MoveSelection(int item)
{
    // SetSelection leaves the cursor of an open list alone, so it is moved here first.
    if (m_dropped)
        ToList(LB_SETCURSEL, static_cast<WPARAM>(item));
    ChangeSelection(item);
}

// Unlike MoveSelection, this does not set the list's cursor again.
void ComboBoxControl::ListMoved(int item)
{
    ChangeSelection(item);
}

void ComboBoxControl::ListChose(int item)
{
    Close(Ending::Chosen, item);
}

void ComboBoxControl::ListCancelled()
{
    Close(Ending::Cancelled);
}

void ComboBoxControl::Open()
{
    if (m_dropped || !m_list)
        return;
    // Comes before DropRect, so that items which the parent adds in answer to CBN_DROPDOWN count
    // towards the list's height.
    Notify(CBN_DROPDOWN);
    const RECT place = DropRect();
    m_dropped = true;
    SetWindowPos(m_list, HWND_TOPMOST, place.left, place.top, place.right - place.left, place.bottom - place.top,
        SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ToList(LB_SETCURSEL, static_cast<WPARAM>(m_selection));
    // With the capture on the list, clicks outside it reach it as well, and the list can close on
    // them.
    SetCapture(m_list);
    InvalidateRect(m_window, nullptr, FALSE);
}

void ComboBoxControl::Close(Ending ending, int chosen)
{
    if (!m_dropped)
        return;
    // Cleared first, for two reasons: a second Close that arrives while the list is hidden or the
    // capture is released returns at once, and SetSelection below treats the list as closed and
    // moves its cursor.
    m_dropped = false;
    SetWindowPos(m_list, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetCapture() == m_list)
        ReleaseCapture();
    InvalidateRect(m_window, nullptr, FALSE);
    if (ending == Ending::Chosen) {
        // The order for the parent is CBN_SELCHANGE, if the item is a new one, then CBN_SELENDOK,
        // then CBN_CLOSEUP.
        ChangeSelection(chosen);
        Notify(CBN_SELENDOK);
    } else {
        // Puts the list's cursor back on the current selection. A change already reported by
        // ChangeSelection while the list was open is not undone.
        ToList(LB_SETCURSEL, static_cast<WPARAM>(m_selection));
        if (ending == Ending::Cancelled)
            Notify(CBN_SELENDCANCEL);
    }
    Notify(CBN_CLOSEUP);
}

std::optional<LRESULT> ComboBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsControlColourMessage(message)) {
        const HWND parent = GetParent(m_window);
        const LRESULT brush = parent ? SendMessage(parent, message, wParam, lParam) : 0;
        // Without a parent, or when the parent answers 0, the default procedure supplies the
        // brush, so the part still gets its default colours.
        return brush != 0 ? brush : DefWindowProc(m_window, message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE: return OnCreate(*reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_DESTROY: OnDestroy(); return 0;
    case CB_ADDSTRING: return Insert(0, lParam, true);
    case CB_INSERTSTRING: return Insert(wParam, lParam, false);
    case CB_DELETESTRING: return Delete(wParam);
    case CB_RESETCONTENT:
        ToList(LB_RESETCONTENT);
        SetSelection(-1);
        return CB_OKAY;
    case CB_GETCOUNT: return Count();
    case CB_GETLBTEXT: return ToList(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(LB_GETTEXTLEN, wParam);
    case CB_GETITEMDATA: return ToList(LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA: return ToList(LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRINGEXACT: return ToList(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETCURSEL: return m_selection;
    case CB_SETCURSEL:
        // The cast through INT_PTR turns a wParam of -1, which arrives as a very large unsigned
        // number, back into -1.
        SetSelection(static_cast<int>(static_cast<INT_PTR>(wParam)));
        return m_selection >= 0 ? m_selection : CB_ERR;
    case CB_SETITEMHEIGHT: return SetItemHeight(wParam, lParam);
    case CB_GETITEMHEIGHT:
        return static_cast<INT_PTR>(wParam) == -1 ? m_fieldHeight : ToList(LB_GETITEMHEIGHT, wParam);
    case CB_SHOWDROPDOWN:
        if (wParam != 0)
            Open();
        else
            Close(Ending::Quiet);
        return TRUE;
    case CB_GETDROPPEDSTATE: return m_dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam == 0)
            return FALSE;
        // An open list answers where it really stands, since its items may have changed after it
        // was placed and DropRect would then give another rectangle.
        if (m_dropped)
            GetWindowRect(m_list, reinterpret_cast<RECT*>(lParam));
        else
            *reinterpret_cast<RECT*>(lParam) = DropRect();
        return TRUE;
    case CB_SETDROPPEDWIDTH:
        // A width of 0 is accepted and leaves the list as wide as the combo box.
        if (static_cast<INT_PTR>(wParam) < 0)
            return CB_ERR;
        m_droppedWidth = static_cast<int>(wParam);
        return m_droppedWidth;
    case CB_GETDROPPEDWIDTH: {
        RECT combo{};
        GetWindowRect(m_window, &combo);
        return std::max<LRESULT>(combo.right - combo.left, m_droppedWidth);
    }
    case CB_SETEXTENDEDUI: m_extendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return m_extendedUI ? TRUE : FALSE;
    case CB_GETCOMBOBOXINFO: return GetInfo(lParam);
    case WM_GETTEXT: return GetText(wParam, lParam);
    case WM_GETTEXTLENGTH:
        if (m_edit)
            return GetWindowTextLength(m_edit);
        return m_selection >= 0 ? static_cast<LRESULT>(TextOf(m_selection).size()) : 0;
    case WM_SETTEXT: return SetText(lParam);
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        ToList(WM_SETFONT, wParam, FALSE);
        if (m_edit)
            SendMessage(m_edit, WM_SETFONT, wParam, FALSE);
        // An owner-drawn field keeps its height through a font change, because that height comes
        // from the parent and not from the font.
        if (!OwnerDrawn()) {
            m_fieldHeight = ItemHeightOf(m_font);
            FitHeight();
        }
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            InvalidateRect(m_window, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(*reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_SIZE:
        if (m_edit) {
            const RECT field = FieldRect();
            MoveWindow(m_edit, field.left, field.top, field.right - field.left, field.bottom - field.top, TRUE);
        }
        InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    // While the list is open, Enter and Escape have to come here to end it, and not to the
    // dialog's default and cancel buttons.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
        if (m_edit) {
            SetFocus(m_edit);
            SendMessage(m_edit, EM_SETSEL, 0, -1);
        }
        InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        if (reinterpret_cast<HWND>(wParam) != m_edit)
            Close(Ending::Cancelled);
        InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_CANCELMODE: Close(Ending::Cancelled); return 0;
    case WM_ENABLE:
    case WM_STYLECHANGED:
        InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN: return OnKeyDown(wParam);
    case WM_SYSKEYDOWN: return OnSysKeyDown(wParam, lParam);
    case WM_CHAR: return OnChar(static_cast<wchar_t>(wParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_MOUSEWHEEL:
        // With the list closed the wheel is left to the caller, so it does not change the
        // selection.
        if (!m_dropped)
            return std::nullopt;
        return ToList(message, wParam, lParam);
    case WM_COMMAND: return 0;  // the edit's reports stay here
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;  // the paint fills the face with the parent's brush
    default: return std::nullopt;
    }
}

LRESULT ComboBoxControl::OnCreate(const CREATESTRUCT& creation)
{
    const DWORD style = Style();
    // Index -1 asks for the height of the field; the question for index 0 below is for the items
    // of the list. The field has to be settled before WindowHeight is used at the end.
    if ((style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0)
        m_fieldHeight = MeasuredHeight(m_window, ODT_COMBOBOX, -1, 0, m_fieldHeight);
    m_list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kComboListClassName, L"", WS_POPUP | WS_BORDER | WS_VSCROLL,
        0, 0, 0, 0, TopLevelOf(m_window), nullptr, nullptr, nullptr);
    // Answering -1 to WM_CREATE makes the creation of the combo box fail, so no box goes on
    // without a list.
    if (!m_list)
        return -1;
    AttachDropList(m_list, this);
    if ((style & CBS_OWNERDRAWFIXED) != 0) {
        const int height = MeasuredHeight(m_window, ODT_COMBOBOX, 0, 0, ItemHeightOf(nullptr));
        ToList(LB_SETITEMHEIGHT, 0, height);
    }
    // The kind is compared as a two-bit number: CBS_DROPDOWNLIST (3) contains the bit of
    // CBS_DROPDOWN (2), and a plain bit test would give it an edit too.
    if ((style & CBS_DROPDOWNLIST) == CBS_DROPDOWN) {
        m_edit = CreateWindowEx(0, kEditClassName, L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0, m_window,
            reinterpret_cast<HMENU>(kComboEditId), nullptr, nullptr);
        // From here on the edit's messages go through ComboEditProc first, which passes on to
        // EditWindowProc what it does not take.
        if (m_edit)
            SetWindowLongPtr(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc));
    }
    // The creation height includes the list: 200 with a window height of 22 leaves 178 for it.
    // FitHeight then shrinks the window, so this has to be read first.
    m_listHeight = std::max(0, creation.cy - WindowHeight());
    FitHeight();
    return 0;
}

void ComboBoxControl::OnDestroy()
{
    if (!m_list)
        return;
    m_dropped = false;
    // Detached before it is destroyed, so that the list holds no pointer to this object while it
    // goes. The exchange clears m_list before DestroyWindow runs, and a message arriving meanwhile
    // finds no list.
    AttachDropList(m_list, nullptr);
    DestroyWindow(std::exchange(m_list, nullptr));
}

LRESULT ComboBoxControl::Insert(WPARAM at, LPARAM value, bool atEnd)
{
    const LRESULT position = ToList(atEnd ? LB_ADDSTRING : LB_INSERTSTRING, at, value);
    // Keeps the selection on the same item: with item 2 selected, an insertion at 1 moves it to 3
    // and one at 3 leaves it. With no selection, -1 is below every position and stays.
    if (position >= 0 && position <= m_selection)
        ++m_selection;
    return position;
}

LRESULT ComboBoxControl::Delete(WPARAM item)
{
    const LRESULT left = ToList(LB_DELETESTRING, item);
    if (left < 0)
        return CB_ERR;
    const auto position = static_cast<int>(item);
    // Deleting the selected item clears the selection and the edit without CBN_SELCHANGE. Deleting
    // an earlier one only moves the index: 3 becomes 2 when item 1 goes.
    if (position == m_selection)
        SetSelection(-1);
    else if (position < m_selection)
        --m_selection;
    return left;
}

LRESULT ComboBoxControl::SetItemHeight(WPARAM item, LPARAM height)
{
    if (static_cast<INT_PTR>(item) != -1)
        return ToList(LB_SETITEMHEIGHT, item, height);
    // Only the low word counts, and heights from 1 to 255 are taken; 0 and 256 answer CB_ERR and
    // leave the field as it was.
    const int value = LOWORD(static_cast<DWORD_PTR>(height));
    if (value < 1 || value > kLargestFieldHeight)
        return CB_ERR;
    m_fieldHeight = value;
    FitHeight();
    return 0;
}

LRESULT ComboBoxControl::GetInfo(LPARAM info) const
{
    auto* const out = reinterpret_cast<COMBOBOXINFO*>(info);
    // The caller sets cbSize; a null pointer or another size answers FALSE, and nothing is
    // written.
    if (!out || out->cbSize != sizeof(COMBOBOXINFO))
        return FALSE;
    out->rcItem = FieldRect();
    out->rcButton = ButtonRect();
    out->stateButton = m_dropped ? STATE_SYSTEM_PRESSED : 0;
    out->hwndCombo = m_window;
    out->hwndItem = m_edit ? m_edit : m_window;
    out->hwndList = m_list;
    return TRUE;
}

LRESULT ComboBoxControl::GetText(WPARAM capacity, LPARAM buffer) const
{
    if (capacity == 0 || buffer == 0)
        return 0;
    if (m_edit)
        return GetWindowText(m_edit, reinterpret_cast<LPWSTR>(buffer), static_cast<int>(capacity));
    const std::wstring text = m_selection >= 0 ? TextOf(m_selection) : std::wstring();
    return static_cast<LRESULT>(CopyToBuffer(text, reinterpret_cast<LPWSTR>(buffer), capacity));
}

LRESULT ComboBoxControl::SetText(LPARAM text)
{
    if (m_edit)
        return SendMessage(m_edit, WM_SETTEXT, 0, text);
    // A list-only field shows items alone: the text chooses the item that it names.
    const LRESULT found = ToList(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text);
    // Text that names no item leaves the selection alone.
    if (found < 0)
        return CB_ERR;
    SetSelection(static_cast<int>(found));
    return TRUE;
}

void ComboBoxControl::OnWindowPosChanging(WINDOWPOS& position)
{
    if ((position.flags & SWP_NOSIZE) != 0)
        return;
    // An outside height of 122 with a window height of 22 gives the list 100, and the window is
    // then held at 22. A height below 22 gives the list 0.
    if (!m_sizingSelf)
        m_listHeight = std::max(0, position.cy - WindowHeight());
    position.cy = WindowHeight();
}

LRESULT ComboBoxControl::OnKeyDown(WPARAM key)
{
    if (m_dropped) {
        switch (key) {
        case VK_RETURN:
        // Takes the item under the list's cursor, which is not necessarily m_selection. F4
        // therefore opens a closed list and accepts the choice of an open one.
        case VK_F4: Close(Ending::Chosen, static_cast<int>(ToList(LB_GETCURSEL))); break;
        case VK_ESCAPE: Close(Ending::Cancelled); break;
        // The list moves its own cursor for the other keys.
        default: ToList(WM_KEYDOWN, key); break;
        }
        return 0;
    }
    switch (key) {
    case VK_F4: Open(); break;
    case VK_DOWN:
        if (m_extendedUI)
            Open();
        else
            MoveSelection(m_selection + 1);
        break;
    case VK_UP:
        if (!m_extendedUI)
            MoveSelection(std::max(0, m_selection - 1));
        break;
    default: break;
    }
    return 0;
}

LRESULT ComboBoxControl::OnSysKeyDown(WPARAM key, LPARAM flags)
{
    // Alt with Up or Down opens the list or accepts its choice; other system keys must reach the
    // default procedure, or the menu and window shortcuts would stop working.
    if (key != VK_DOWN && key != VK_UP)
        return DefWindowProc(m_window, WM_SYSKEYDOWN, key, flags);
    if (m_dropped)
        Close(Ending::Chosen, static_cast<int>(ToList(LB_GETCURSEL)));
    else
        Open();
    return 0;
}

LRESULT ComboBoxControl::OnChar(wchar_t character)
{
    const int count = Count();
    if (character < L' ' || count == 0)
        return 0;
    // From the item after the current one, round to the start.
    const int from = m_dropped ? static_cast<int>(ToList(LB_GETCURSEL)) : m_selection;
    for (int step = 1; step <= count; ++step) {
        // With three items and the cursor on 2, the steps try 0, 1 and 2; with no selection they
        // start at 0. The last step returns to the starting item, so a lone match is found again
        // and nothing changes.
        const int item = (std::max(from, -1) + step) % count;
        if (StartsWithNoCase(TextOf(item), character)) {
            MoveSelection(item);
            break;
        }
    }
    return 0;
}

LRESULT ComboBoxControl::OnButtonDown(POINT point)
{
    // The edit having the focus counts as the control having it, so a click on the button does not
    // move the focus away from the edit.
    if (GetFocus() != m_window && GetFocus() != m_edit)
        SetFocus(m_window);
    const RECT button = ButtonRect();
    // Without an edit the whole field opens the list; with one, only the button does.
    if (!m_edit || PtInRect(&button, point))
        Open();
    return 0;
}

LRESULT ComboBoxControl::OnPaint()
{
    const ControlPaint paint(m_window);
    if (!paint.Dc())
        return 0;
    const HDC dc = paint.Dc();
    const RECT& client = paint.Client();
    const HBRUSH background = ControlBrush(m_window, IsWindowEnabled(m_window) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, dc);
    FillRect(dc, &client, background);
    FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT button = ButtonRect();
    const bool enabled = IsWindowEnabled(m_window) != FALSE;
    DrawFrameControl(dc, &button, DFC_SCROLL,
        DFCS_SCROLLDOWN | (m_dropped ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
    // With an edit, that child window covers the field and paints it itself.
    if (!m_edit)
        PaintField(dc, background);
    return 0;
}

void ComboBoxControl::PaintField(HDC dc, HBRUSH background)
{
    const RECT field = FieldRect();
    const bool enabled = IsWindowEnabled(m_window) != FALSE;
    // An open list shows the selection itself, so the field loses its highlight until the list
    // closes.
    const bool focused = GetFocus() == m_window && !m_dropped;
    if (OwnerDrawn()) {
        const UINT state = ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        // With nothing selected the parent is still asked to draw, with item -1 and data 0, so it
        // has to handle an index that names no item.
        const LRESULT data = m_selection >= 0 ? ToList(LB_GETITEMDATA, static_cast<WPARAM>(m_selection)) : 0;
        AskToDraw(m_window, ODT_COMBOBOX, m_selection, state, dc, field, static_cast<ULONG_PTR>(data));
        return;
    }
    // The font, background mode and text colour set below are undone together by RestoreDC, so
    // every path from here has to reach it.
    const int saved = SaveDC(dc);
    if (m_font)
        SelectObject(dc, m_font);
    SetBkMode(dc, TRANSPARENT);
    FillRect(dc, &field, focused ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
    if (focused)
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    else if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    if (m_selection >= 0) {
        RECT text = field;
        text.left += kFieldTextMargin;
        const std::wstring shown = TextOf(m_selection);
        // DT_NOPREFIX shows an ampersand in an item as it is and does not underline the letter
        // after it.
        DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (focused)
        DrawFocusRect(dc, &field);
    RestoreDC(dc, saved);
}
