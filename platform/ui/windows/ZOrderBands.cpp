/*
 * Works out where a top-level window may stand and moves it there with the windows it owns. The
 * wanted place is first recounted without the moving group, then raised above the owners, then
 * held to the band; the band comes last, so it wins when the two disagree.
 */
#include "platform/ui/windows/ZOrderBands.h"

#include "platform/ui/windows/Window.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>
#include <vector>

namespace {

bool IsTopmost(const Window& window)
{
    return (window.ExStyle() & WS_EX_TOPMOST) != 0;
}

// Follows the whole chain of owners, so a window owned by an owned window counts too.
bool IsOwnedBy(const Window& window, const Window& owner)
{
    for (const Window* each = window.Owner(); each; each = each->Owner()) {
        if (each == &owner)
            return true;
    }
    return false;
}

}  // namespace

std::vector<Window*> StackTopLevel(Window& desktop, Window& window, std::size_t wanted)
{
    // A copy, since the desktop's own list changes as windows are detached and attached below.
    std::vector<Window*> others = desktop.Children();
    std::erase(others, &window);
    wanted = std::min(wanted, others.size());
    // The window and the windows it owns in its band go as one, the window at the bottom.
    std::vector<Window*> group;
    for (Window* other : others) {
        if (IsTopmost(*other) == IsTopmost(window) && IsOwnedBy(*other, window))
            group.push_back(other);
    }
    group.push_back(&window);
    const auto inGroup = [&](const Window* each) { return std::ranges::find(group, each) != group.end(); };
    // Counts the windows above the wanted place that stay put. With others A (topmost), P, B, C,
    // where the window W owns P, and wanted 3, the count is 2 (A and B) and the result is A, B, P,
    // W, C.
    const auto target = static_cast<std::size_t>(
        std::count_if(others.begin(), others.begin() + static_cast<std::ptrdiff_t>(wanted), [&](const Window* each) {
            return !inGroup(each);
        }));
    std::vector<Window*> rest;
    std::ranges::copy_if(others, std::back_inserter(rest), [&](const Window* each) { return !inGroup(each); });
    std::size_t place = target;
    for (const Window* owner = window.Owner(); owner; owner = owner->Owner()) {
        // Taking an owner's own index puts the group directly above it; the smallest index clears
        // every owner in the chain.
        if (const auto found = std::ranges::find(rest, owner); found != rest.end())
            place = std::min(place, static_cast<std::size_t>(found - rest.begin()));
    }
    const auto topmost = static_cast<std::size_t>(std::ranges::count_if(rest, [](const Window* each) { return IsTopmost(*each); }));
    // The topmost windows fill the first places of rest, so their count is the border. With 2 of
    // them, a topmost window goes no lower than 2 and another no higher.
    place = IsTopmost(window) ? std::min(place, topmost) : std::max(place, topmost);
    // The whole group is detached before any is attached, because place counts only the windows in
    // rest. A window not yet attached has no parent and is skipped.
    for (Window* member : group) {
        if (member->Parent())
            desktop.DetachChild(*member);
    }
    for (Window* member : group)
        desktop.AttachChild(*member, place++);
    // The window was added last, so this leaves only the owned windows for the caller.
    group.pop_back();
    return group;
}
