#include "platform/ui/WindowGeometry.h"

#include "platform/ui/BackEnd.h"
#include "platform/ui/Invalidation.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/SendMessage.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowTable.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr UINT kKnownFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_HIDEWINDOW;

// What a placement changed.
struct Placement {
    bool moved = false;
    bool sized = false;
    bool restacked = false;
    bool shown = false;
    bool hidden = false;
    bool topLevel = false;
    HWND parent = nullptr;
    RECT before;
    RECT after;
};

// The z-order position that the window goes to, among its siblings once it has left them.
std::optional<std::size_t> ZTarget(const WindowTable::Guard& guard, const Window& window, HWND insertAfter)
{
    if (insertAfter == HWND_TOP)
        return 0;
    if (insertAfter == HWND_BOTTOM)
        return std::numeric_limits<std::size_t>::max();
    const Window* const sibling = WindowTable::Find(guard, insertAfter);
    if (!sibling || sibling->Parent() != window.Parent())
        return std::nullopt;
    if (sibling == &window)
        return window.ZPosition();
    const std::size_t position = sibling->ZPosition();
    return window.ZPosition() < position ? position : position + 1;
}

std::optional<Placement> Place(HWND handle, const WINDOWPOS& position)
{
    const auto guard = WindowTable::Lock();
    Window* const window = WindowTable::Find(guard, handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return std::nullopt;
    }
    std::optional<std::size_t> z;
    if ((position.flags & SWP_NOZORDER) == 0) {
        z = ZTarget(guard, *window, position.hwndInsertAfter);
        if (!z) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return std::nullopt;
        }
        z = std::min(*z, window->Parent()->Children().size() - 1);
    }
    Placement placement;
    placement.before = window->Rect();
    RECT& after = placement.after = placement.before;
    if ((position.flags & SWP_NOMOVE) == 0)
        OffsetRect(&after, position.x - after.left, position.y - after.top);
    if ((position.flags & SWP_NOSIZE) == 0) {
        after.right = after.left + std::max(position.cx, 0);
        after.bottom = after.top + std::max(position.cy, 0);
    }
    placement.moved = after.left != placement.before.left || after.top != placement.before.top;
    placement.sized = after.right - after.left != placement.before.right - placement.before.left
                      || after.bottom - after.top != placement.before.bottom - placement.before.top;
    window->SetRect(after);
    if (z && *z != window->ZPosition()) {
        Window& parent = *window->Parent();
        parent.DetachChild(*window);
        parent.AttachChild(*window, *z);
        placement.restacked = true;
    }
    const bool wasVisible = (window->Style() & WS_VISIBLE) != 0;
    if (position.flags & SWP_SHOWWINDOW)
        window->SetStyleBits(WS_VISIBLE, true);
    if (position.flags & SWP_HIDEWINDOW)
        window->SetStyleBits(WS_VISIBLE, false);
    const bool visible = (window->Style() & WS_VISIBLE) != 0;
    placement.shown = visible && !wasVisible;
    placement.hidden = wasVisible && !visible;
    placement.topLevel = window->IsTopLevel();
    if (!placement.topLevel && window->Parent()->IsShown())
        placement.parent = window->Parent()->Handle();
    return placement;
}

// Stores what read gives of the window.
template <class Value, class Read>
BOOL ReadWindow(HWND window, Value* value, Read read)
{
    if (!value) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WindowTable::WithWindow(window, FALSE, [&](const Window& found) {
        *value = read(found);
        return TRUE;
    });
}

}  // namespace

BOOL GetWindowRect(HWND window, LPRECT rect)
{
    return ReadWindow(window, rect, [](const Window& found) { return found.ScreenRect(); });
}

BOOL GetClientRect(HWND window, LPRECT rect)
{
    return ReadWindow(window, rect, [](const Window& found) { return found.ClientRect(); });
}

BOOL ClientToScreen(HWND window, LPPOINT point)
{
    return ReadWindow(window, point, [&](const Window& found) {
        const POINT origin = found.ClientOrigin();
        return POINT{point->x + origin.x, point->y + origin.y};
    });
}

BOOL ScreenToClient(HWND window, LPPOINT point)
{
    return ReadWindow(window, point, [&](const Window& found) {
        const POINT origin = found.ClientOrigin();
        return POINT{point->x - origin.x, point->y - origin.y};
    });
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if ((flags & ~kKnownFlags) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return FALSE;
    }
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    WINDOWPOS position{window, insertAfter, x, y, cx, cy, flags};
    SendMessage(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    const auto placement = Place(window, position);
    if (!placement)
        return FALSE;

    position.x = placement->after.left;
    position.y = placement->after.top;
    position.cx = placement->after.right - placement->after.left;
    position.cy = placement->after.bottom - placement->after.top;
    position.flags |= (placement->moved ? 0 : SWP_NOMOVE) | (placement->sized ? 0 : SWP_NOSIZE);
    SendMessage(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));

    const bool changed = placement->moved || placement->sized || placement->shown || placement->hidden;
    if ((flags & SWP_NOREDRAW) == 0 && changed) {
        InvalidateRect(window, nullptr, TRUE);
        if (placement->parent)
            InvalidateRect(placement->parent, &placement->before, TRUE);
    }
    if (placement->topLevel && (changed || placement->restacked))
        BackEnd::Current().TopLevelChanged(window);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

HWND WindowFromPoint(POINT point)
{
    const auto guard = WindowTable::Lock();
    const Window* const hit = WindowTable::Desktop(guard).DeepestAt(point);
    return hit ? hit->Handle() : nullptr;
}
