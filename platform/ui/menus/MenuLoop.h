#pragma once
// The modal loop of a tracked popup menu (PopupMenu.h): the open levels, outermost first, and the
// mouse and keys that move through them. One loop at a time per thread.

#include "platform/ui/menus/MenuLevel.h"
#include "platform/ui/WindowTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MenuLoop {
public:
    MenuLoop(HMENU menu, UINT flags, HWND owner);
    MenuLoop(const MenuLoop&) = delete;
    MenuLoop& operator=(const MenuLoop&) = delete;

    // Opens the menu at the point and runs until a command is chosen or the menu closed; the
    // chosen id, or 0.
    UINT Run(POINT at);
    const std::vector<std::unique_ptr<MenuLevel>>& Levels() const { return m_levels; }

private:
    // Whether the loop goes on after the message, which it looks at without taking.
    bool OnMouse(const MSG& message);
    bool OnKey(const MSG& message);
    void OnHover(HWND window);

    // Tells the owner, then shows the level where the placement puts a window of its size.
    void OpenLevel(HMENU menu, UINT position, const std::function<RECT(SIZE)>& place);
    void OpenSubMenu(size_t level, bool selectFirst);
    void CloseLevelsBelow(size_t level);
    void Select(size_t level, int item);
    // The deepest level whose window lies under the point, or nothing.
    std::optional<size_t> LevelAt(POINT screen) const;
    std::optional<size_t> LevelOf(HWND window) const;
    MenuLevel& Deepest() const { return *m_levels.back(); }
    bool Choose(size_t level, int item);

    const HMENU m_menu;
    const UINT m_flags;
    const HWND m_owner;
    std::vector<std::unique_ptr<MenuLevel>> m_levels;
    UINT m_chosen = 0;
};
