/*
 * Tracks a popup menu in a modal message loop on the owner's thread until a command is chosen or
 * the menu is dismissed. Open levels form a stack, the root first, in which each further level is
 * the sub-menu of the selected item before it; selecting another item therefore closes everything
 * deeper. Mouse, key and timer messages all end in the same few steps of selecting, opening and
 * choosing, and a handler that returns false ends the loop. The owner hears of each menu before
 * its items are read and of each new selection.
 */
#include "platform/ui/menus/MenuLoop.h"

#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/sync/Wait.h"

#include <algorithm>

namespace {

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverDelay = 400;

// Set while this thread tracks a menu. It refuses a second menu on the thread and lets
// TrackedMenuLevels reach the levels; it points at a local of TrackPopupMenu, so it is cleared
// before that returns.
thread_local MenuLoop* t_trackingLoop = nullptr;

// Where a level goes along one axis: from `after` onwards when it prefers to and fits, or up to
// `before`, or whichever fits; then kept inside the work area.
struct AxisAnchor {
    LONG before;
    LONG after;
    bool prefersAfter;
};

// With both anchors at 900, a size of 200 and a work area from 0 to 1000, 1100 does not fit, so
// the level goes before the anchor, at 700. When neither side fits the preferred one is taken and
// then pushed inside.
LONG PlaceOnAxis(const AxisAnchor& anchor, LONG size, LONG low, LONG high)
{
    const bool fitsAfter = anchor.after + size <= high;
    const bool fitsBefore = anchor.before - size >= low;
    const bool takesAfter = anchor.prefersAfter ? fitsAfter || !fitsBefore : fitsAfter && !fitsBefore;
    // The max keeps the upper bound from falling below the lower one when the level is larger than
    // the work area, which std::clamp does not allow; the level then starts at the low edge.
    return std::clamp(takesAfter ? anchor.after : anchor.before - size, low, std::max(low, high - size));
}

RECT PlaceLevel(SIZE size, const AxisAnchor& horizontal, const AxisAnchor& vertical, POINT onMonitor)
{
    MONITORINFO monitor;
    GetMonitorInfo(MonitorFromPoint(onMonitor, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    size.cy = std::min(size.cy, work.bottom - work.top);
    const LONG left = PlaceOnAxis(horizontal, size.cx, work.left, work.right);
    const LONG top = PlaceOnAxis(vertical, size.cy, work.top, work.bottom);
    return RECT{left, top, left + size.cx, top + size.cy};
}

bool IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

// Double clicks count as presses, so the second of two quick clicks outside the menu dismisses it
// too.
bool IsPress(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN
           || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

bool IsMenuKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

}  // namespace

MenuLoop::MenuLoop(HMENU menu, UINT flags, HWND owner) : m_menu(menu), m_flags(flags), m_owner(owner) {}

UINT MenuLoop::Run(POINT at)
{
    // Sent before the first level reads the menu, so that the owner can still change the items.
    SendMessage(m_owner, WM_INITMENU, reinterpret_cast<WPARAM>(m_menu), 0);
    const AxisAnchor horizontal{at.x, at.x, (m_flags & TPM_RIGHTALIGN) == 0};
    OpenLevel(m_menu, 0, [&](SIZE size) { return PlaceLevel(size, horizontal, AxisAnchor{at.y, at.y, true}, at); });
    SetCapture(m_owner);
    std::optional<WPARAM> quit;
    for (;;) {
        MSG message;
        // Looks without removing, because a press outside the menu has to stay in the queue.
        if (!PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
            continue;
        }
        if (IsMouseMessage(message.message)) {
            if (!OnMouse(message))
                break;
            continue;
        }
        MSG taken;
        // The message may be gone by now or another of its kind may come first, so what follows
        // works on the one actually taken.
        if (!PeekMessage(&taken, nullptr, message.message, message.message, PM_REMOVE))
            continue;
        if (taken.message == WM_QUIT) {
            // Held back until the menu is down, then posted again, so that the caller's own
            // message loop also ends.
            quit = taken.wParam;
            break;
        }
        if (IsMenuKeyMessage(taken.message)) {
            // Posts the character messages that come back through this loop and reach OnKey as
            // mnemonics.
            TranslateMessage(&taken);
            if (!OnKey(taken))
                break;
            continue;
        }
        // The timer id alone is not enough, as another window may use the same one; the window has
        // to belong to an open level.
        if (taken.message == WM_TIMER && taken.wParam == kHoverTimer && LevelOf(taken.hwnd))
            OnHover(taken.hwnd);
        else
            DispatchMessage(&taken);
        // Dispatched code may have moved the capture elsewhere, and without it the menu no longer
        // gets the mouse, so tracking ends.
        if (GetCapture() != m_owner)
            break;
    }
    m_levels.clear();
    // The input the capture brought the owner and the loop left, the press that closed the menu,
    // then goes to the window under it.
    if (GetCapture() == m_owner)
        ReleaseCapture();
    // Flags of 0xFFFF with no menu tell the owner that the menu has closed.
    SendMessage(m_owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (quit)
        PostQuitMessage(static_cast<int>(*quit));
    return m_chosen;
}

bool MenuLoop::OnMouse(const MSG& message)
{
    const std::optional<size_t> level = LevelAt(message.pt);
    if (!level && IsPress(message.message))
        return false;  // the press stays queued for the window under the point
    // From here on the message is taken out even if it does nothing, or the loop would peek at it
    // again forever.
    MSG taken;
    PeekMessage(&taken, nullptr, message.message, message.message, PM_REMOVE);
    const int item = level ? m_levels[*level]->ItemAt(message.pt) : -1;
    if (item < 0)
        return true;
    switch (message.message) {
    case WM_MOUSEMOVE:
        Select(*level, item);
        if (m_levels[*level]->OpensSubMenu(item))
            SetTimer(m_levels[*level]->Window(), kHoverTimer, kHoverDelay, nullptr);
        // Setting the same timer on the same window restarts it, so the sub-menu opens once the
        // pointer has rested for the full delay.
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        Select(*level, item);
        OpenSubMenu(*level, false);
        return true;
    // Choosing happens on release, so a button can be pressed on one item and let go on another.
    // The right button chooses just with TPM_RIGHTBUTTON.
    case WM_LBUTTONUP: return !Choose(*level, item);
    case WM_RBUTTONUP: return (m_flags & TPM_RIGHTBUTTON) == 0 || !Choose(*level, item);
    default: return true;
    }
}

// Keys act on the deepest level. At least the root is open while the loop runs, so the subtraction
// cannot wrap.
bool MenuLoop::OnKey(const MSG& message)
{
    const size_t deepest = m_levels.size() - 1;
    if (message.message == WM_CHAR || message.message == WM_SYSCHAR) {
        const int item = Deepest().Mnemonic(static_cast<WCHAR>(message.wParam));
        if (item < 0)
            return true;
        Select(deepest, item);
        OpenSubMenu(deepest, true);
        // An item with a sub-menu was opened by the line above and is refused by Choose, so the
        // loop goes on; a command ends it.
        return !Choose(deepest, item);
    }
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return true;
    const bool rightToLeft = (m_flags & TPM_LAYOUTRTL) != 0;
    const WPARAM forward = rightToLeft ? VK_LEFT : VK_RIGHT;
    const WPARAM back = rightToLeft ? VK_RIGHT : VK_LEFT;
    const WPARAM key = message.wParam;
    if (key == VK_DOWN || key == VK_UP) {
        const int item = Deepest().Step(key == VK_DOWN ? 1 : -1);
        if (item >= 0)
            Select(deepest, item);
    } else if (key == forward) {
        OpenSubMenu(deepest, true);
    } else if (key == back) {
        if (deepest > 0)
            CloseLevelsBelow(deepest - 1);
    } else if (key == VK_RETURN) {
        OpenSubMenu(deepest, true);
        return Deepest().Selected() < 0 || !Choose(deepest, Deepest().Selected());
    } else if (key == VK_ESCAPE) {
        // Escape backs out one level at a time and ends tracking at the root, where the back arrow
        // does nothing.
        if (deepest == 0)
            return false;
        CloseLevelsBelow(deepest - 1);
    } else if (key == VK_MENU || key == VK_F10) {
        return false;
    }
    return true;
}

void MenuLoop::OnHover(HWND window)
{
    // Window timers repeat until they are killed, and one firing is all that is wanted.
    KillTimer(window, kHoverTimer);
    if (const std::optional<size_t> level = LevelOf(window))
        OpenSubMenu(*level, false);
}

void MenuLoop::OpenLevel(HMENU menu, UINT position, const std::function<RECT(SIZE)>& place)
{
    // Has to precede the level's construction, which copies the items: changes the owner makes in
    // answer to this message still show.
    SendMessage(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
    auto level = std::make_unique<MenuLevel>(menu, m_owner, (m_flags & TPM_LAYOUTRTL) != 0);
    level->Open(place(level->Size()));
    m_levels.push_back(std::move(level));
}

// Works from the selection at the time of the call, so a late hover timer opens nothing if the
// selection has moved to a plain command. A sub-menu that is already open is kept.
void MenuLoop::OpenSubMenu(size_t level, bool selectFirst)
{
    const MenuLevel& parent = *m_levels[level];
    const int item = parent.Selected();
    if (!parent.OpensSubMenu(item))
        return;
    const HMENU subMenu = parent.Items()[static_cast<size_t>(item)].subMenu;
    if (m_levels.size() <= level + 1 || m_levels[level + 1]->Menu() != subMenu) {
        CloseLevelsBelow(level);
        RECT window{};
        GetWindowRect(parent.Window(), &window);
        const RECT itemRect = parent.ScreenRect(item);
        const bool rightToLeft = (m_flags & TPM_LAYOUTRTL) != 0;
        OpenLevel(subMenu, static_cast<UINT>(item), [&](SIZE size) {
            // A parent spanning 500 to 656 puts a 120 wide sub-menu at 656; if the work area ends
            // at 700 it goes to 380, on the other side. Vertically it hangs from the item's top
            // or, failing that, ends at its bottom.
            return PlaceLevel(size, AxisAnchor{window.left, window.right, !rightToLeft},
                AxisAnchor{itemRect.bottom, itemRect.top, true},
                POINT{itemRect.left, itemRect.top});
        });
    }
    // Keyboard opening selects the first enabled item. Step gives -1 if there is none, which
    // Select ignores.
    if (selectFirst && m_levels[level + 1]->Selected() < 0)
        Select(level + 1, m_levels[level + 1]->Step(1));
}

void MenuLoop::CloseLevelsBelow(size_t level)
{
    // Deepest first, each pop destroying that level's window; the given level itself stays open.
    while (m_levels.size() > level + 1)
        m_levels.pop_back();
}

void MenuLoop::Select(size_t level, int item)
{
    MenuLevel& found = *m_levels[level];
    // Returning early for the same item keeps its sub-menu open while the pointer moves about on
    // it.
    if (item < 0 || found.Selected() == item)
        return;
    CloseLevelsBelow(level);
    found.Select(item);
    const MenuItem& selected = found.Items()[static_cast<size_t>(item)];
    const UINT flags = MF_HILITE | (selected.subMenu ? MF_POPUP : 0) | (selected.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED))
                       | (selected.type & (MF_OWNERDRAW | MF_SEPARATOR));
    // Popups are reported by position and other items by id: an enabled popup at position 2 gives
    // the low word 2 and the high word 0x0090, MF_HILITE with MF_POPUP.
    const UINT idOrPosition = selected.subMenu ? static_cast<UINT>(item) : selected.id;
    SendMessage(m_owner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(idOrPosition), static_cast<WORD>(flags)),
        reinterpret_cast<LPARAM>(found.Menu()));
}

std::optional<size_t> MenuLoop::LevelAt(POINT screen) const
{
    // Deepest first, since a sub-menu may overlap its parent and lies on top of it.
    for (size_t at = m_levels.size(); at-- > 0;) {
        if (m_levels[at]->Contains(screen))
            return at;
    }
    return std::nullopt;
}

std::optional<size_t> MenuLoop::LevelOf(HWND window) const
{
    for (size_t at = 0; at < m_levels.size(); ++at) {
        if (m_levels[at]->Window() == window)
            return at;
    }
    return std::nullopt;
}

// Records the id and answers true for an enabled command; popups, separators and disabled items
// leave the menu open.
bool MenuLoop::Choose(size_t level, int item)
{
    if (!m_levels[level]->IsCommand(item) || !m_levels[level]->IsEnabled(item))
        return false;
    m_chosen = m_levels[level]->Items()[static_cast<size_t>(item)].id;
    return true;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner, const RECT* /*rect*/)
{
    if (!IsMenu(menu))
        return FALSE;
    if (!owner || !WindowTable::BelongsToCallingThread(owner) || t_trackingLoop) {
        SetLastError(t_trackingLoop ? ERROR_POPUP_ALREADY_ACTIVE : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    MenuLoop loop(menu, flags, owner);
    t_trackingLoop = &loop;
    const UINT chosen = loop.Run(POINT{x, y});
    t_trackingLoop = nullptr;
    // With TPM_RETURNCMD the result is the id itself, 0 meaning that nothing was chosen. Otherwise
    // the command is posted, to be handled after this call, and the result is TRUE even for a
    // dismissed menu.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen)
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}

// Lists the calling thread's open levels, root first, with the items' rectangles on the screen;
// empty when it tracks no menu.
std::vector<OpenMenuLevel> TrackedMenuLevels()
{
    std::vector<OpenMenuLevel> levels;
    if (!t_trackingLoop)
        return levels;
    for (const auto& level : t_trackingLoop->Levels()) {
        OpenMenuLevel open{level->Menu(), level->Window(), {}, level->Selected()};
        for (size_t at = 0; at < level->Items().size(); ++at)
            open.items.push_back(level->ScreenRect(static_cast<int>(at)));
        levels.push_back(std::move(open));
    }
    return levels;
}
