#include "platform/ui/controls/Edit.h"

#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/ui/controls/EditControl.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// The state of every edit window, for every thread; a message holds its edit's state while it
// runs, so that a handler that destroys the window leaves it whole until the message returns.
class EditControls {
public:
    std::shared_ptr<EditControl> Find(HWND window)
    {
        const std::lock_guard lock(m_lock);
        const auto found = m_controls.find(window);
        return found == m_controls.end() ? nullptr : found->second;
    }
    void Add(HWND window, std::shared_ptr<EditControl> control)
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
    std::map<HWND, std::shared_ptr<EditControl>> m_controls;
};

EditControls& TheEditControls()
{
    // Never destroyed: windows of threads that outlive main may still end.
    static EditControls* const controls = new EditControls;
    return *controls;
}

void BlinkCaret(HWND window, UINT, UINT_PTR, DWORD)
{
    if (const auto control = TheEditControls().Find(window))
        control->Blink();
}

}  // namespace

LRESULT EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* const creation = reinterpret_cast<const CREATESTRUCT*>(lParam);
        TheEditControls().Add(
            window, std::make_shared<EditControl>(window, creation ? creation->lpszName : nullptr, &BlinkCaret));
    } else if (message == WM_NCDESTROY) {
        TheEditControls().Remove(window);
    } else if (const auto control = TheEditControls().Find(window)) {
        if (const auto answer = control->Handle(message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
