#pragma once
// The states of the windows of one control class, for every thread, and the class's procedure over
// them. A control's state is made at WM_NCCREATE from the creation record and dropped at
// WM_NCDESTROY; in between its Handle answers the messages it takes, and DefWindowProc the rest. A
// message holds its control's state while it runs, so that a handler that destroys the window leaves
// it whole until the message returns.

#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/WindowTypes.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>

// Control: constructed from (HWND, const CREATESTRUCT*), with
// std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam).
template <class Control>
class ControlStates {
public:
    static std::shared_ptr<Control> Find(HWND window)
    {
        ControlStates& states = The();
        const std::lock_guard lock(states.m_lock);
        const auto found = states.m_controls.find(window);
        return found == states.m_controls.end() ? nullptr : found->second;
    }

    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto control = std::make_shared<Control>(window, reinterpret_cast<const CREATESTRUCT*>(lParam));
            ControlStates& states = The();
            const std::lock_guard lock(states.m_lock);
            states.m_controls[window] = std::move(control);
        } else if (message == WM_NCDESTROY) {
            ControlStates& states = The();
            const std::lock_guard lock(states.m_lock);
            states.m_controls.erase(window);
        } else if (const auto control = Find(window)) {
            if (const auto answer = control->Handle(message, wParam, lParam))
                return *answer;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

private:
    static ControlStates& The()
    {
        // Never destroyed: windows of threads that outlive main may still end.
        static ControlStates* const states = new ControlStates;
        return *states;
    }

    std::mutex m_lock;
    std::map<HWND, std::shared_ptr<Control>> m_controls;
};
