#pragma once
// The states of a control class's windows, for every thread; a message holds its window's state
// while it runs, so that a handler that destroys the window leaves it whole until the message
// returns.

#include "platform/ui/WindowTypes.h"

#include <map>
#include <memory>
#include <mutex>

template <class Control>
class ControlStates {
public:
    std::shared_ptr<Control> Find(HWND window)
    {
        const std::lock_guard lock(m_lock);
        const auto found = m_controls.find(window);
        return found == m_controls.end() ? nullptr : found->second;
    }
    void Add(HWND window, std::shared_ptr<Control> control)
    {
        const std::lock_guard lock(m_lock);
        m_controls[window] = std::move(control);
    }
    void Remove(HWND window)
    {
        const std::lock_guard lock(m_lock);
        m_controls.erase(window);
    }

private:
    std::mutex m_lock;
    std::map<HWND, std::shared_ptr<Control>> m_controls;
};
