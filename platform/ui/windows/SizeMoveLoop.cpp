/*
 * Runs the loop that lets the mouse drag a window or one of its edges. RunSizeMoveLoop checks the
 * command, records the starting rectangle and cursor, and hands over to Follow, which takes the
 * thread's messages until the drag ends. Tracked works each rectangle out from that recorded start
 * and not from the previous step, so a drag beyond the size limits and back leaves no drift. The
 * capture doubles as the sign that the loop may go on: when another window takes it, Follow gives
 * up and the starting rectangle is restored.
 */
#include "platform/ui/windows/SizeMoveLoop.h"

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowTable.h"

#include <algorithm>
#include <optional>

namespace {

// Where the loop starts: the window's rectangle and the cursor, in its parent's client coordinates
// (the screen's for a top-level window).
struct LoopStart {
    HWND parent = nullptr;
    RECT rect;
    POINT cursor;
    bool mirrored = false;  // the parent lays out right to left
};

POINT InParent(HWND parent, POINT screen)
{
    MapWindowPoints(nullptr, parent, &screen, 1);
    return screen;
}

std::optional<LoopStart> StartOf(HWND window, POINT pressed)
{
    // The lookup hands out copies, so nothing here refers to the Window once WithWindow returns.
    // The cursor is filled in afterwards, when the parent to map it into is known.
    auto start = WindowTable::WithWindow(window, std::optional<LoopStart>(), [](const Window& found) {
        if (found.IsTopLevel())
            return std::optional(LoopStart{nullptr, found.Rect(), POINT{}});
        const Window& parent = *found.Parent();
        return std::optional(LoopStart{parent.Handle(), found.Rect(), POINT{}, parent.LaysOutRightToLeft()});
    });
    if (start)
        start->cursor = InParent(start->parent, pressed);
    return start;
}

bool MovesLeft(WPARAM edge)
{
    return edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
}

bool MovesRight(WPARAM edge)
{
    return edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
}

bool MovesTop(WPARAM edge)
{
    return edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
}

bool MovesBottom(WPARAM edge)
{
    return edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
}

// The edge's side moves by the shift and the size stays within the limits; the other side stays.
void SizeSide(LONG& low, LONG& high, bool movesLow, bool movesHigh, LONG shift, LONG smallest, LONG largest)
{
    if (movesLow)
        low += shift;
    if (movesHigh)
        high += shift;
    // The max keeps clamp's bounds in order; a smallest above the largest wins. With low 100, high
    // 300 and smallest 120, moving the low side by 150 gives a size of 50, raised to 120, so low
    // becomes 180 and high stays 300.
    const LONG size = std::clamp(high - low, smallest, std::max(smallest, largest));
    if (movesLow)
        low = high - size;
    else
        high = low + size;
}

RECT Tracked(HWND window, const LoopStart& start, POINT cursor, WPARAM edge)
{
    const POINT shift{cursor.x - start.cursor.x, cursor.y - start.cursor.y};
    RECT rect = start.rect;
    // Edge 0 is SC_MOVE: the size does not change, so the tracking limits are not asked for.
    if (edge == 0) {
        rect = RECT{rect.left + shift.x, rect.top + shift.y, rect.right + shift.x, rect.bottom + shift.y};
        return rect;
    }
    const MINMAXINFO limits = AskMinMaxInfo(window);
    // The edges are those seen on the screen; a mirrored parent's coordinates run from its right.
    const bool movesLow = start.mirrored ? MovesRight(edge) : MovesLeft(edge);
    const bool movesHigh = start.mirrored ? MovesLeft(edge) : MovesRight(edge);
    SizeSide(rect.left, rect.right, movesLow, movesHigh, shift.x, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
    SizeSide(rect.top, rect.bottom, MovesTop(edge), MovesBottom(edge), shift.y, limits.ptMinTrackSize.y,
        limits.ptMaxTrackSize.y);
    return rect;
}

void PlaceAt(HWND window, const RECT& rect)
{
    // SWP_NOZORDER makes HWND_TOP without effect.
    SetWindowPos(window, HWND_TOP, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

// Follows the mouse until the loop ends; whether the window stays where it went.
bool Follow(HWND window, const LoopStart& start, WPARAM edge)
{
    for (;;) {
        MSG message;
        const BOOL got = GetMessage(&message, nullptr, 0, 0);
        if (got == FALSE) {
            // GetMessage has taken WM_QUIT off the queue; posting it again with its exit code lets
            // the outer loop end too.
            PostQuitMessage(static_cast<int>(message.wParam));
            return true;
        }
        // Sent messages are served inside GetMessage, so the capture can be gone before this
        // message is looked at.
        if (got < 0 || GetCapture() != window)
            return false;
        switch (message.message) {
        case WM_MOUSEMOVE:
            // message.pt is in screen coordinates; lParam would be relative to a window that is
            // itself moving.
            PlaceAt(window, Tracked(window, start, InParent(start.parent, message.pt), edge));
            break;
        case WM_LBUTTONUP:
            PlaceAt(window, Tracked(window, start, InParent(start.parent, message.pt), edge));
            return true;
        case WM_RBUTTONDOWN:
            return false;
        case WM_KEYDOWN:
            if (message.wParam == VK_ESCAPE)
                return false;
            break;
        default:
            if (!IsMouseOrKeyMessage(message.message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
        // A dispatched message or a handler of SetWindowPos may have moved the capture.
        if (GetCapture() != window)
            return false;
    }
}

}  // namespace

void RunSizeMoveLoop(HWND window, WPARAM command, POINT pressed)
{
    // The low four bits carry the edge: 0xF002 is SC_SIZE (0xF000) with edge 2, WMSZ_RIGHT.
    const bool sizes = (command & 0xFFF0) == SC_SIZE;
    const WPARAM edge = sizes ? command & 0x000F : 0;
    // GetKeyState's top bit means down, so a value of 0 or more means that the button is up.
    if ((sizes && (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT)) || IsIconic(window) || IsZoomed(window)
        || GetKeyState(VK_LBUTTON) >= 0)
        return;
    // Taken before WM_ENTERSIZEMOVE, so a cancelled drag undoes whatever its handler did to the
    // rectangle as well.
    const auto start = StartOf(window, pressed);
    if (!start)
        return;
    SendMessage(window, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(window);
    BackEnd::Current().SizeMoveLoop(window, true);
    if (!Follow(window, *start, edge))
        PlaceAt(window, start->rect);
    // After a loss the capture belongs to another window and must be left there.
    if (GetCapture() == window)
        ReleaseCapture();
    BackEnd::Current().SizeMoveLoop(window, false);
    SendMessage(window, WM_EXITSIZEMOVE, 0, 0);
}
