#include "platform/ui/windows/WindowParent.h"

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/painting/RepaintTree.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/windows/ZOrderBands.h"
#include "platform/win/ErrorCodes.h"

#include <optional>

namespace {

// What the move changed, read under the table's lock.
struct Reparented {
    HWND before = nullptr;  // null: the desktop
    bool wasTopLevel = false;
    bool shownBefore = false;
    RECT placedBefore{};
};

std::optional<Reparented> Move(HWND handle, HWND parentHandle)
{
    const auto guard = WindowTable::Lock();
    Window* const window = WindowTable::Find(guard, handle);
    Window* const parent = parentHandle ? WindowTable::Find(guard, parentHandle) : &WindowTable::Desktop(guard);
    if (!window || !parent) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return std::nullopt;
    }
    if (parent == window || parent->IsDescendantOf(*window)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    Reparented moved;
    moved.wasTopLevel = window->IsTopLevel();
    moved.before = moved.wasTopLevel ? nullptr : window->Parent()->Handle();
    moved.shownBefore = window->IsShown();
    moved.placedBefore = window->PlacedRect();
    window->Parent()->DetachChild(*window);
    if (parentHandle) {
        window->SetOwner(nullptr);
        parent->AttachChild(*window, 0);
    } else {
        StackTopLevel(*parent, *window, 0);
    }
    return moved;
}

}  // namespace

HWND SetParent(HWND window, HWND parent)
{
    const auto moved = Move(window, parent);
    if (!moved)
        return nullptr;
    const bool topLevel = parent == nullptr;
    if (moved->wasTopLevel && !topLevel)
        BackEnd::Current().TopLevelDestroyed(window);
    if (topLevel && !moved->wasTopLevel) {
        BackEnd::Current().TopLevelCreated(window);
        BackEnd::Current().TopLevelChanged(window);
    }
    if (moved->before && moved->shownBefore)
        InvalidateInParent(moved->before, PixelRegion(moved->placedBefore));
    TreeInvalidation how;
    how.erase = EraseRequest::Set;
    how.frame = true;
    how.allChildren = true;
    InvalidateTree(window, nullptr, how);
    return moved->before;
}
