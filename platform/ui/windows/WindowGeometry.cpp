/*
 * Moves, sizes, restacks, shows and hides windows, converts points between windows and the screen,
 * and finds the window under a point. SetWindowPos works in stages: Propose computes the new
 * rectangle without changing anything, AskClientArea supplies a client area when one is needed,
 * and Place commits the result under one hold of the table lock. Place returns a Placement, from
 * which the back end is told, InvalidatePlaced chooses what to repaint and the flags of
 * WM_WINDOWPOSCHANGED are worked out. The lock is not held while messages go out, because a
 * handler may move or destroy windows; each stage therefore looks the handle up again and may find
 * it gone.
 */
#include "platform/ui/windows/WindowGeometry.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/painting/RepaintTree.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/windows/ZOrderBands.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

// SetWindowPos refuses a call with a bit outside this mask, so a new SWP_ flag has to be added
// here before a caller can pass it.
constexpr UINT kKnownFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE
                             | SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW;

// Where a placement takes the window from and to, before anything changes.
struct Proposal {
    // Both rectangles are in the coordinates that Window::Rect uses: the parent's client area for
    // a child, the screen for a top-level window.
    RECT before;
    RECT after;
    RECT clientBefore;  // in window coordinates
};

// What a placement changed.
struct Placement {
    bool moved = false;
    bool sized = false;
    bool restacked = false;
    bool shown = false;
    // Shown and hidden record a change of WS_VISIBLE, not its present state; both stay false for a
    // window that was already the way the call asked for.
    bool hidden = false;
    bool topLevel = false;
    bool repaintAcross = false;  // CS_HREDRAW
    bool repaintDown = false;    // CS_VREDRAW
    bool reflowed = false;       // right to left and the client width changed: everything inside moved
    std::vector<HWND> alsoRestacked;  // the other windows that moved in the z-order
    // Stays null for a top-level window, which is how InvalidatePlaced knows that there is no
    // parent to repaint.
    HWND parent = nullptr;
    RECT before;  // in the parent's client coordinates
    RECT after;
    // The placed pair shows where the window really sits in a mirrored parent, which before and
    // after do not: there the same x with another width is another place on the screen.
    RECT placedBefore;  // measured from the left edge of the parent's client area
    RECT placedAfter;
    // Both client rectangles are measured from the window's own corner, so a plain move leaves
    // them equal and a thicker frame shifts their origin.
    RECT clientBefore;
    RECT clientAfter;
};

LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

bool SameOrigin(const RECT& one, const RECT& other)
{
    return one.left == other.left && one.top == other.top;
}

bool SameSize(const RECT& one, const RECT& other)
{
    return Width(one) == Width(other) && Height(one) == Height(other);
}

// The move comes first and the size is then laid off from the moved corner. Taking (10, 10, 110,
// 60) to x 30, y 20 with cx 80 and cy -5 gives (30, 20, 130, 70) and then (30, 20, 110, 20): the
// negative height has become 0.
RECT Moved(const RECT& before, const WINDOWPOS& position)
{
    RECT after = before;
    if ((position.flags & SWP_NOMOVE) == 0)
        OffsetRect(&after, position.x - after.left, position.y - after.top);
    if ((position.flags & SWP_NOSIZE) == 0) {
        after.right = after.left + std::max(position.cx, 0);
        after.bottom = after.top + std::max(position.cy, 0);
    }
    return after;
}

// The z-order position that the window goes to, among its siblings once it has left them.
std::optional<std::size_t> ZTarget(const WindowTable::Guard& guard, const Window& window, HWND insertAfter)
{
    // A top-level window that is not topmost has nothing to leave, so HWND_NOTOPMOST keeps its
    // place instead of raising it.
    if (insertAfter == HWND_NOTOPMOST && window.IsTopLevel() && (window.ExStyle() & WS_EX_TOPMOST) == 0)
        return window.ZPosition();
    // These values are tested before the table lookup because they are markers, not handles of
    // windows.
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
        return 0;
    // Stands for below everything; FindPlaced cuts it down to the last real place.
    if (insertAfter == HWND_BOTTOM)
        return std::numeric_limits<std::size_t>::max();
    const Window* const sibling = WindowTable::Find(guard, insertAfter);
    if (!sibling || sibling->Parent() != window.Parent())
        return std::nullopt;
    // Going below itself means staying where it is; the sum below would move it down by one.
    if (sibling == &window)
        return window.ZPosition();
    const std::size_t position = sibling->ZPosition();
    // Taking the window out moves up the siblings below it. From place 1 to below a sibling at 3,
    // the sibling slides to 2 and the target is 3; from place 5 the sibling stays at 3 and the
    // target is 4.
    return window.ZPosition() < position ? position : position + 1;
}

// Nothing, with the last error set, for a window that has gone or a z-order place that is not one.
std::optional<Window*> FindPlaced(const WindowTable::Guard& guard, HWND handle, const WINDOWPOS& position,
    std::optional<std::size_t>& z)
{
    Window* const window = WindowTable::Find(guard, handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return std::nullopt;
    }
    // With SWP_NOZORDER z stays empty, which Place reads as leaving the order alone, and
    // hwndInsertAfter is not checked at all.
    if ((position.flags & SWP_NOZORDER) == 0) {
        z = ZTarget(guard, *window, position.hwndInsertAfter);
        if (!z) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return std::nullopt;
        }
        // The window itself is among the children counted, so the list is never empty here and the
        // subtraction cannot wrap. With four children, three remain once it has left, and 3 is the
        // last place to insert at.
        z = std::min(*z, window->Parent()->Children().size() - 1);
    }
    return window;
}

// Checks the z-order place too, so a bad one fails before the window is asked for its client area.
std::optional<Proposal> Propose(HWND handle, const WINDOWPOS& position)
{
    const auto guard = WindowTable::Lock();
    std::optional<std::size_t> z;
    const auto window = FindPlaced(guard, handle, position, z);
    if (!window)
        return std::nullopt;
    const RECT& before = (*window)->Rect();
    // The rectangles are copied out while the lock is held; the Window pointer must not outlive
    // it.
    return Proposal{before, Moved(before, position), (*window)->ClientArea()};
}

// Commits the placement. The old rectangles are read again here instead of being taken from the
// Proposal, since the window's procedure has run in between and may have changed them. An empty
// client keeps the present client area.
std::optional<Placement> Place(HWND handle, const WINDOWPOS& position, const RECT& after,
    const std::optional<RECT>& client)
{
    const auto guard = WindowTable::Lock();
    std::optional<std::size_t> z;
    const auto found = FindPlaced(guard, handle, position, z);
    if (!found)
        return std::nullopt;
    Window* const window = *found;
    Placement placement;
    placement.before = window->Rect();
    placement.after = after;
    // The old placed rectangle has to be read before SetRect, and the new one after it, because
    // both come from the window's current state.
    placement.placedBefore = window->PlacedRect();
    placement.clientBefore = window->ClientArea();
    placement.moved = !SameOrigin(after, placement.before);
    placement.sized = !SameSize(after, placement.before);
    window->SetRect(after);
    if (client)
        window->SetClientArea(*client);
    placement.placedAfter = window->PlacedRect();
    placement.clientAfter = window->ClientArea();
    placement.reflowed =
        window->LaysOutRightToLeft() && Width(placement.clientAfter) != Width(placement.clientBefore);
    if (z) {
        Window& parent = *window->Parent();
        // A copy, not a reference: the comparison below needs the order as it was before the list
        // is changed.
        const std::vector<Window*> order = parent.Children();
        if (window->IsTopLevel()) {
            // The style is set before stacking so that StackTopLevel works with the band the
            // window is going to, not the one it is leaving.
            if (position.hwndInsertAfter == HWND_TOPMOST || position.hwndInsertAfter == HWND_NOTOPMOST)
                window->SetExStyle(position.hwndInsertAfter == HWND_TOPMOST ? window->ExStyle() | WS_EX_TOPMOST
                                                                          : window->ExStyle() & ~WS_EX_TOPMOST);
            for (const Window* owned : StackTopLevel(parent, *window, *z))
                placement.alsoRestacked.push_back(owned->Handle());
        } else {
            // The window leaves the list first because z counts its siblings without it.
            parent.DetachChild(*window);
            parent.AttachChild(*window, *z);
        }
        // Asking for the place the window already has is not a restack, so nothing is repainted or
        // reported on that account.
        placement.restacked = order != parent.Children();
        if (!placement.restacked)
            placement.alsoRestacked.clear();
    }
    const bool wasVisible = (window->Style() & WS_VISIBLE) != 0;
    if (position.flags & SWP_SHOWWINDOW)
        window->SetStyleBits(WS_VISIBLE, true);
    // Applied after the show bit, so hiding wins when both flags are given.
    if (position.flags & SWP_HIDEWINDOW)
        window->SetStyleBits(WS_VISIBLE, false);
    const bool visible = (window->Style() & WS_VISIBLE) != 0;
    placement.shown = visible && !wasVisible;
    placement.hidden = wasVisible && !visible;
    placement.topLevel = window->IsTopLevel();
    if (!placement.topLevel)
        placement.parent = window->Parent()->Handle();
    // The class styles count only along the direction that changed: with CS_HREDRAW alone, a
    // window that grows only in height is not repainted whole.
    const UINT classStyle = window->Class()->Style();
    placement.repaintAcross = (classStyle & CS_HREDRAW) && Width(after) != Width(placement.before);
    placement.repaintDown = (classStyle & CS_VREDRAW) && Height(after) != Height(placement.before);
    return placement;
}

// Moves an area to the origin, so that old and new client areas can be compared by size alone, in
// the client's own coordinates.
RECT ClientRectOf(const RECT& area)
{
    return RECT{0, 0, Width(area), Height(area)};
}

// What placing the window left to be painted again.
void InvalidatePlaced(HWND window, const Placement& placement, bool frameChanged)
{
    // A hidden child leaves only a hole in its parent to repaint; a hidden top-level window leaves
    // nothing to do here.
    if (placement.hidden) {
        if (placement.parent)
            InvalidateInParent(placement.parent, PixelRegion(placement.placedBefore));
        return;
    }
    TreeInvalidation how;
    how.erase = EraseRequest::Set;
    how.frame = true;
    how.allChildren = true;
    // In a right-to-left parent a window that keeps its place but not its width moves.
    const bool shifted = !SameOrigin(placement.placedAfter, placement.placedBefore);
    const bool clientShifted = !SameOrigin(placement.clientAfter, placement.clientBefore);
    // In these cases the old pixels no longer match their place or their layout, so the whole tree
    // is repainted. A top-level window that only moves is left out.
    if (placement.shown || frameChanged || clientShifted || (shifted && !placement.topLevel)
        || placement.repaintAcross || placement.repaintDown || placement.reflowed) {
        InvalidateTree(window, nullptr, how);
    } else if (placement.sized) {
        // Only the new strip is repainted. Growing from 100 by 50 to 120 by 50 leaves x 100 to
        // 120; a window that only shrinks leaves an empty region, though its frame is still asked
        // for.
        PixelRegion exposed(ClientRectOf(placement.clientAfter));
        exposed.Subtract(ClientRectOf(placement.clientBefore));
        InvalidateTree(window, &exposed, how);
    }
    if (!placement.parent)
        return;
    // A window that changed place gives back its whole old rectangle, even where the new one
    // overlaps it.
    if (shifted) {
        InvalidateInParent(placement.parent, PixelRegion(placement.placedBefore));
    } else if (placement.sized) {
        // With the corner unchanged only the part given up is uncovered: shrinking from 100 wide
        // to 80 leaves a strip of 20.
        PixelRegion left(placement.placedBefore);
        left.Subtract(placement.placedAfter);
        InvalidateInParent(placement.parent, left);
    }
    if (placement.restacked)
        InvalidateInParent(placement.parent, PixelRegion(placement.placedAfter));
}

// Stores what read gives of the window.
template <class Value, class Read>
BOOL ReadWindow(HWND window, Value* value, Read read)
{
    // Checked before the lookup, so a null pointer gives ERROR_INVALID_PARAMETER even when the
    // window has gone as well.
    if (!value) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // For a window that has gone the lambda does not run, so the caller's value keeps what it
    // held.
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
    // The point is both input and output: it is read inside the lambda and overwritten only once
    // the result is complete.
    return ReadWindow(window, point, [&](const Window& found) { return found.ClientToScreen(*point); });
}

BOOL ScreenToClient(HWND window, LPPOINT point)
{
    return ReadWindow(window, point, [&](const Window& found) { return found.ScreenToClient(*point); });
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    if (count > 0 && !points) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // One hold of the lock covers both lookups and all the points, so they are converted against
    // the same window positions.
    const auto guard = WindowTable::Lock();
    const Window* const source = from ? WindowTable::Find(guard, from) : nullptr;
    const Window* const target = to ? WindowTable::Find(guard, to) : nullptr;
    if ((from && !source) || (to && !target)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Goes by way of the screen: the source's client coordinates become screen coordinates, then
    // the target's. A null window skips its half.
    const auto map = [&](POINT point) {
        if (source)
            point = source->ClientToScreen(point);
        return target ? target->ScreenToClient(point) : point;
    };
    const std::span mapped(points, count);
    std::ranges::transform(mapped, mapped.begin(), map);
    const bool turned = (source && source->LaysOutRightToLeft()) != (target && target->LaysOutRightToLeft());
    // Mirroring reverses the order of x. Between two client areas 200 wide at the same place, x 10
    // and 60 become 190 and 140, and the exchange gives 140 and 190. When both windows are
    // mirrored, or neither is, the order holds.
    if (count == 2 && turned)
        std::swap(mapped[0].x, mapped[1].x);
    const POINT shift = map(POINT{});
    // Each half keeps the low 16 bits, so a shift of -5 is stored as 0xFFFB and has to be read
    // back as a signed word. A shift of (70, 60) gives 60 * 65536 + 70 = 3932230.
    return static_cast<int>(MAKELONG(static_cast<WORD>(shift.x), static_cast<WORD>(shift.y)));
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
    // Activation passes on while the window still has WS_VISIBLE, which is taken away only in
    // Place.
    if (flags & SWP_HIDEWINDOW)
        ActivateNext(window);
    WINDOWPOS position{window, insertAfter, x, y, cx, cy, flags};
    SendMessage(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    // From here the placement follows the record as the window left it, not the arguments of the
    // call.
    const auto proposal = Propose(window, position);
    if (!proposal)
        return FALSE;
    const bool frameChanged = (position.flags & SWP_FRAMECHANGED) != 0;
    std::optional<RECT> client;
    // The client area is kept relative to the window, so a move or a change of z-order alone needs
    // no new one.
    if (frameChanged || !SameSize(proposal->after, proposal->before))
        client = AskClientArea(window, proposal->before, proposal->after, proposal->clientBefore, position);
    const auto placement = Place(window, position, proposal->after, client);
    if (!placement)
        return FALSE;

    const bool changed = placement->moved || placement->sized || placement->shown || placement->hidden;
    // Comes after Place, so the back end finds the new state in the table. Child windows are not
    // reported to it.
    if (placement->topLevel && (changed || placement->restacked))
        BackEnd::Current().TopLevelChanged(window);
    if (placement->topLevel) {
        for (const HWND other : placement->alsoRestacked)
            BackEnd::Current().TopLevelChanged(other);
    }
    if ((flags & SWP_NOREDRAW) == 0)
        InvalidatePlaced(window, *placement, frameChanged);

    const RECT& clientBefore = placement->clientBefore;
    const RECT& clientAfter = placement->clientAfter;
    // Compares client areas, not windows: a new frame can move or size the client area although
    // the window's rectangle is the same.
    const bool clientMoved = placement->moved || !SameOrigin(clientAfter, clientBefore);
    const bool clientSized = !SameSize(clientAfter, clientBefore);
    position.x = placement->after.left;
    position.y = placement->after.top;
    position.cx = Width(placement->after);
    position.cy = Height(placement->after);
    // The caller's two bits are dropped and worked out afresh. A window that only moved gets
    // SWP_NOSIZE; one whose frame change narrowed the client area from 200 to 190 has SWP_NOSIZE
    // cleared even if the caller had set it.
    position.flags = (position.flags & ~(SWP_NOMOVE | SWP_NOSIZE)) | (clientMoved ? 0 : SWP_NOMOVE)
                     | (clientSized ? 0 : SWP_NOSIZE);
    SendMessage(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    if (placement->topLevel && (flags & SWP_NOACTIVATE) == 0 && (placement->shown || (flags & SWP_NOZORDER) == 0))
        ActivateShown(window);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    // HWND_TOP is only a filler here, since SWP_NOZORDER keeps it from being looked at.
    return SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND window)
{
    // SWP_NOACTIVATE is left out, so a top-level window is also handed to ActivateShown.
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

RECT InClientLayout(HWND window, const RECT& rect)
{
    return WindowTable::WithWindow(window, rect, [&](const Window& found) { return found.InClientLayout(rect); });
}

std::optional<RECT> ClientPlacement(HWND window)
{
    return WindowTable::WithWindow(window, std::optional<RECT>(), [](const Window& found) {
        RECT client = found.ClientArea();
        const RECT placed = found.PlacedRect();
        // The client area starts out relative to the window: a corner at (4, 23) in a window
        // placed at (20, 30) becomes (24, 53). The sum is made in left-based coordinates and
        // turned into the parent's layout only afterwards.
        OffsetRect(&client, placed.left, placed.top);
        return std::optional(found.InParentLayout(client));
    });
}

void SendClientSize(HWND window, const RECT& client)
{
    const DWORD style = WindowTable::WithWindow(window, DWORD(0), [](const Window& found) { return found.Style(); });
    // WS_MINIMIZE is tested first and so wins when a window carries both bits.
    const WPARAM kind = (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessage(window, WM_SIZE, kind,
        MAKELPARAM(static_cast<WORD>(Width(client)), static_cast<WORD>(Height(client))));
}

void SendClientMove(HWND window, const RECT& client)
{
    // Coordinates are cut to 16 bits: a left of -8 travels as 0xFFF8, and the receiver has to read
    // it as signed.
    SendMessage(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
}

HWND WindowFromPoint(POINT point)
{
    return WindowFromPointBelow(point, {});
}

HWND WindowFromPointBelow(POINT point, std::span<const HWND> passedOver)
{
    // The windows that KeyedAt gives for the point are passed over together with the caller's own
    // list, so WindowFromPoint skips them too.
    std::vector<HWND> passed = KeyedAt(point);
    passed.insert(passed.end(), passedOver.begin(), passedOver.end());
    const auto guard = WindowTable::Lock();
    const Window* const hit = WindowTable::Desktop(guard).DeepestAt(point, passed);
    return hit ? hit->Handle() : nullptr;
}
