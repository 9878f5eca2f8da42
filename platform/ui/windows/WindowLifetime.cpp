/*
 * Creates and destroys windows and keeps the window table, the window tree and the back end in
 * step. CreateWindowEx attaches the record under the table lock and then sends the creation
 * messages without it, so any handler may destroy the window before creation ends. DestroyWindow
 * marks the whole tree, sends WM_DESTROY from the top down and lets EndTree send WM_NCDESTROY from
 * the bottom up, releasing each handle on the way. ReleaseWindowsOfThread takes the same last
 * step, Detach and then Finish, but sends no messages.
 */
#include "platform/ui/windows/WindowLifetime.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/painting/RepaintTree.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/ThreadQueue.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/windows/ZOrderBands.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/Thread.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

// A window taken out of the table; what is left to do is done once the lock is released.
struct Released {
    HWND handle;
    bool topLevel;
    // Keeps the window's record alive after the table has let go of it, because Finish still needs
    // its queue.
    std::shared_ptr<Window> record;
};

void Detach(const WindowTable::Guard& guard, Window& window, std::vector<Released>& released)
{
    // Each call takes the front child out of the list, so the loop starts again from the front;
    // iterating over the list while it shrinks would not work.
    while (!window.Children().empty())
        Detach(guard, *window.Children().front(), released);
    // Read while the window is still attached to its parent.
    const bool topLevel = window.IsTopLevel();
    // Windows that this one owned lose their owner here; otherwise they would keep a pointer to a
    // record that is about to go.
    for (Window* other : WindowTable::Desktop(guard).Children()) {
        if (other->Owner() == &window)
            other->SetOwner(nullptr);
    }
    window.Parent()->DetachChild(window);
    // The braces are evaluated from left to right, so the handle is read before Close takes it
    // away.
    released.push_back(Released{window.Handle(), topLevel, WindowTable::Close(guard, window)});
}

void Finish(const std::vector<Released>& released)
{
    for (const Released& window : released) {
        window.record->Queue()->Forget(window.handle);
        if (window.topLevel)
            BackEnd::Current().TopLevelDestroyed(window.handle);
    }
}

// Does nothing for a handle that has already gone, as when a handler of WM_NCDESTROY got there
// first.
void Release(HWND handle)
{
    std::vector<Released> released;
    {
        const auto guard = WindowTable::Lock();
        if (Window* const window = WindowTable::Find(guard, handle))
            Detach(guard, *window, released);
    }
    Finish(released);
}

// Returns handles, not pointers: EndTree sends messages between one child and the next, and a
// handle can be looked up again after them.
std::vector<HWND> ChildrenOf(HWND handle)
{
    std::vector<HWND> children;
    const auto guard = WindowTable::Lock();
    if (const Window* const window = WindowTable::Find(guard, handle)) {
        for (const Window* child : window->Children())
            children.push_back(child->Handle());
    }
    return children;
}

// WM_NCDESTROY goes to the children before their parent; each window's handle goes stale as its
// own returns.
void EndTree(HWND handle)
{
    for (const HWND child : ChildrenOf(handle))
        EndTree(child);
    SendMessage(handle, WM_NCDESTROY, 0, 0);
    // Detach also takes children that were added after the list above was made; those go without a
    // WM_NCDESTROY of their own.
    Release(handle);
}

// Parents before children.
void MarkTree(Window& window, std::vector<HWND>& handles)
{
    // The mark makes a DestroyWindow call from a handler, on this window or one inside it, return
    // TRUE at once instead of starting a second pass.
    window.MarkDestroying();
    handles.push_back(window.Handle());
    for (Window* child : window.Children())
        MarkTree(*child, handles);
}

// WM_NCCALCSIZE of the new window; false when it has gone meanwhile.
bool SetUpClientArea(HWND handle)
{
    const auto rect = WindowTable::WithWindow(
        handle, std::optional<RECT>(), [](const Window& found) { return std::optional(found.Rect()); });
    if (!rect)
        return false;
    const RECT client = AskClientArea(handle, *rect);
    // The second lookup is needed because the window's procedure runs inside AskClientArea and may
    // have destroyed the window.
    return WindowTable::WithWindow(handle, false, [&](Window& found) {
        found.SetClientArea(client);
        return true;
    });
}

void FindWindowsOfThread(Window& parent, DWORD threadId, std::vector<Window*>& found)
{
    for (Window* child : parent.Children()) {
        // Does not go into a window it has found: Detach takes everything inside along, so listing
        // those windows too would leave stale pointers in the list. Windows of other threads are
        // searched, since one of this thread's may be inside them.
        if (child->ThreadId() == threadId)
            found.push_back(child);
        else
            FindWindowsOfThread(*child, threadId, found);
    }
}

// Gives the new window its handle, its place in the tree and the layout of its parent; false with
// the last error set.
bool Attach(const WindowTable::Guard& guard, Window& window, HWND parent, bool child)
{
    // For a child this is the parent, otherwise the window from which the owner is taken.
    Window* const relative = parent ? WindowTable::Find(guard, parent) : nullptr;
    if (parent && !relative) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (!WindowTable::Open(guard, window.shared_from_this()))
        return false;
    if (child) {
        // A child goes in below its siblings, while a new top-level window asks for place 0, the
        // top.
        relative->AttachChild(window, std::numeric_limits<std::size_t>::max());
        // The layout is inherited only when WS_EX_LAYOUTRTL is set and WS_EX_NOINHERITLAYOUT is
        // not; testing both bits against the first checks this in one step.
        if ((relative->ExStyle() & (WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT)) == WS_EX_LAYOUTRTL)
            window.SetExStyle(window.ExStyle() | WS_EX_LAYOUTRTL);
    } else {
        // An owner is a top-level window, so a child passed as the owner stands for the root it is
        // in.
        window.SetOwner(relative ? &relative->Root() : nullptr);
        StackTopLevel(WindowTable::Desktop(guard), window, 0);
    }
    return true;
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter)
{
    const auto windowClass = WindowClass::Find(className);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
    // WS_VISIBLE is held back so that the window is not shown half made; ShowWindow at the end
    // sets it. The record is built before the lock is taken and is dropped again if Attach fails.
    const auto window = std::make_shared<Window>(windowClass, windowClass->Procedure(), CurrentThreadQueue(),
        style & ~WS_VISIBLE, exStyle, reinterpret_cast<UINT_PTR>(menu), RECT{x, y, x + width, y + height});
    {
        const auto guard = WindowTable::Lock();
        if (!Attach(guard, *window, parent, child))
            return nullptr;
        // Read back because Attach may have added the parent's right-to-left layout, which the
        // creation record has to show.
        exStyle = window->ExStyle();
    }
    const HWND handle = window->Handle();
    if (!child)
        BackEnd::Current().TopLevelCreated(handle);

    // Carries the style as the caller gave it, WS_VISIBLE included, although the window does not
    // have that bit yet.
    CREATESTRUCT creation{parameter, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
        className, exStyle};
    CBT_CREATEWND made{&creation};
    CallHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(handle), reinterpret_cast<LPARAM>(&made));
    const auto creationParameter = reinterpret_cast<LPARAM>(&creation);
    // The order matters: WM_NCCREATE comes first, the client area is set next, and so WM_CREATE
    // already finds its real size. FALSE from the first message or -1 from the last ends the
    // creation.
    if (!SendMessage(handle, WM_NCCREATE, 0, creationParameter) || !SetUpClientArea(handle)
        || SendMessage(handle, WM_CREATE, 0, creationParameter) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // The placement as it is now: the window may have moved itself while it was created.
    if (const auto client = ClientPlacement(handle)) {
        SendClientSize(handle, *client);
        SendClientMove(handle, *client);
    }
    if (style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOW);
    // The size, move and show messages run handlers too, so the window may have gone by now.
    return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND window)
{
    std::vector<HWND> owned;
    std::vector<HWND> tree;
    HWND parent = nullptr;
    RECT uncovered{};
    // Three answers: nothing for a window that is gone or belongs to another thread, false for one
    // already being destroyed, true when this call has begun the work.
    const auto begun = WindowTable::WithWindow(window, std::optional<bool>(), [&](Window& found) -> std::optional<bool> {
        if (found.ThreadId() != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return std::nullopt;
        }
        if (found.IsDestroying())
            return false;
        // Only top-level windows own others, and those are the desktop's children.
        for (const Window* other : found.Parent()->Children()) {
            // Owned windows of other threads are left out, since this thread may not destroy them;
            // Detach takes away their owner instead.
            if (other->Owner() == &found && other->ThreadId() == found.ThreadId())
                owned.push_back(other->Handle());
        }
        // The rectangle is noted now because the record cannot be asked once EndTree is done.
        if (!found.IsTopLevel() && found.IsShown()) {
            parent = found.Parent()->Handle();
            uncovered = found.PlacedRect();
        }
        MarkTree(found, tree);
        return true;
    });
    if (!begun)
        return FALSE;
    if (!*begun)
        return TRUE;
    // The list is a snapshot; a window in it that has gone meanwhile makes the call return FALSE,
    // which does no harm.
    for (const HWND other : owned)
        DestroyWindow(other);
    ActivateNext(window);
    ReleaseCaptureInside(window);
    // The list was made with parents first, and the handles are still valid here, so a handler can
    // look at its children.
    for (const HWND each : tree)
        SendMessage(each, WM_DESTROY, 0, 0);
    EndTree(window);
    // Comes last, so that the parent is repainted when the child is no longer in the tree.
    if (parent)
        InvalidateInParent(parent, PixelRegion(uncovered));
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    const auto guard = WindowTable::Lock();
    // A window being destroyed still counts until its WM_NCDESTROY has returned. The answer holds
    // only for the moment, as the lock is released on return.
    return WindowTable::Find(guard, window) ? TRUE : FALSE;
}

void ReleaseWindowsOfThread(DWORD threadId)
{
    std::vector<Released> released;
    {
        const auto guard = WindowTable::Lock();
        std::vector<Window*> found;
        FindWindowsOfThread(WindowTable::Desktop(guard), threadId, found);
        // The pointers stay good because the lock is held from the search to the last Detach, and
        // no window found is inside another.
        for (Window* window : found)
            Detach(guard, *window, released);
    }
    Finish(released);
}
