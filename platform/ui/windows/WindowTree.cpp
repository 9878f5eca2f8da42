/*
 * Answers questions about parents, owners, siblings and children by reading the records under the
 * table's lock and handing out handles, never pointers. A list of children runs from the top of
 * the z-order, so index 0 is the topmost. Caller code runs only in EnumChildWindows, which first
 * copies the handles and releases the lock.
 */
#include "platform/ui/windows/WindowTree.h"

#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"

#include <unistd.h>

#include <vector>

namespace {

// Adds each child and then everything inside it before the next sibling: with children A and B and
// A1 inside A, the order is A, A1, B. The caller must hold the table's lock throughout.
void CollectInside(const Window& parent, std::vector<HWND>& handles)
{
    for (const Window* child : parent.Children()) {
        handles.push_back(child->Handle());
        CollectInside(*child, handles);
    }
}

HWND HandleOf(const Window* window)
{
    return window ? window->Handle() : nullptr;
}

// The sibling at the offset from the window in the z-order, or null past either end.
const Window* Sibling(const Window& window, std::ptrdiff_t offset)
{
    const auto& siblings = window.Parent()->Children();
    // Signed, so that a step above the top gives -1 rather than a huge index. Of three siblings,
    // the one at 2 with offset 1 gives 3, which is past the end, so null.
    const auto position = static_cast<std::ptrdiff_t>(window.ZPosition()) + offset;
    return position >= 0 && position < static_cast<std::ptrdiff_t>(siblings.size()) ? siblings[static_cast<std::size_t>(position)]
                                                                                     : nullptr;
}

}  // namespace

HWND GetParent(HWND window)
{
    return WindowTable::WithWindow(window, HWND(nullptr), [](const Window& found) {
        // A top-level window's parent in the tree is the desktop, which is not reported; only a
        // popup answers with its owner.
        if (!found.IsTopLevel())
            return found.Parent()->Handle();
        return (found.Style() & WS_POPUP) ? HandleOf(found.Owner()) : nullptr;
    });
}

HWND GetWindow(HWND window, UINT command)
{
    // The commands run from 0 to GW_CHILD and UINT has no negative values, so this one test
    // rejects every other command and leaves the default below to GW_CHILD alone.
    if (command > GW_CHILD) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return WindowTable::WithWindow(window, HWND(nullptr), [&](const Window& found) {
        // The window is itself in this list, so front and back have an element to return.
        const auto& siblings = found.Parent()->Children();
        switch (command) {
        case GW_HWNDFIRST: return siblings.front()->Handle();
        case GW_HWNDLAST: return siblings.back()->Handle();
        case GW_HWNDNEXT: return HandleOf(Sibling(found, 1));
        case GW_HWNDPREV: return HandleOf(Sibling(found, -1));
        case GW_OWNER: return HandleOf(found.Owner());
        default: return found.Children().empty() ? nullptr : found.Children().front()->Handle();
        }
    });
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM value)
{
    if (!procedure) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A copy of the handles, because the procedure may create, move or destroy windows, which
    // would upset a walk over the live lists.
    std::vector<HWND> handles;
    {
        // The lock ends with this block: the procedure may call functions that take it, and the
        // mutex is not recursive.
        const auto guard = WindowTable::Lock();
        if (!parent) {
            for (const Window* topLevel : WindowTable::Desktop(guard).Children())
                handles.push_back(topLevel->Handle());
        } else if (const Window* const found = WindowTable::Find(guard, parent)) {
            CollectInside(*found, handles);
        } else {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
    }
    for (const HWND handle : handles) {
        // An earlier call of the procedure may have destroyed this window. Stopping early still
        // returns TRUE.
        if (IsWindow(handle) && !procedure(handle, value))
            break;
    }
    return TRUE;
}

BOOL IsChild(HWND parent, HWND window)
{
    // Both lookups and the walk share one lock, so the tree cannot change between them. A stale
    // handle gives FALSE without setting the last error.
    const auto guard = WindowTable::Lock();
    const Window* const ancestor = WindowTable::Find(guard, parent);
    const Window* const found = WindowTable::Find(guard, window);
    return ancestor && found && found->IsDescendantOf(*ancestor) ? TRUE : FALSE;
}

int GetDlgCtrlID(HWND window)
{
    return WindowTable::WithWindow(window, 0, [](const Window& found) { return static_cast<int>(found.Id()); });
}

HWND GetDlgItem(HWND window, int id)
{
    return WindowTable::WithWindow(window, HWND(nullptr), [&](const Window& found) -> HWND {
        // Looks at direct children only, from the top of the z-order; with a repeated id the
        // topmost child wins.
        for (const Window* child : found.Children()) {
            if (static_cast<int>(child->Id()) == id)
                return child->Handle();
        }
        SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
        return nullptr;
    });
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId)
{
    // 0 serves as the failure value, so for a stale handle processId is left unwritten.
    const DWORD threadId = WindowTable::WithWindow(window, DWORD(0), [](const Window& found) { return found.ThreadId(); });
    if (threadId != 0 && processId)
        *processId = static_cast<DWORD>(getpid());
    return threadId;
}

BOOL ShowsOnTaskbar(HWND window)
{
    return WindowTable::WithWindow(window, FALSE, [](const Window& found) {
        if (!found.IsTopLevel())
            return FALSE;
        const DWORD exStyle = found.ExStyle();
        // WS_EX_APPWINDOW is decisive: an owned tool window with it has a button. Without it, a
        // window that is owned or has WS_EX_TOOLWINDOW has none.
        return (exStyle & WS_EX_APPWINDOW) || (!found.Owner() && (exStyle & WS_EX_TOOLWINDOW) == 0) ? TRUE : FALSE;
    });
}
