#include "platform/ui/messages/Hooks.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/Thread.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

struct InstalledHook {
    HHOOK handle;
    int kind;
    HOOKPROC procedure;
    bool removed = false;
};

// A thread's hooks, newest first. A hook unhooked while a chain runs stays, marked, until no chain
// runs, so that the chain can go on from it.
struct ThreadHooks {
    std::vector<std::shared_ptr<InstalledHook>> hooks;
    int running = 0;

    void Purge()
    {
        if (running == 0)
            std::erase_if(hooks, [](const auto& hook) { return hook->removed; });
    }

    // The first hook of the kind at or after the position that is still hooked.
    std::shared_ptr<InstalledHook> FirstFrom(std::size_t position, int kind) const
    {
        for (; position < hooks.size(); ++position) {
            if (hooks[position]->kind == kind && !hooks[position]->removed)
                return hooks[position];
        }
        return nullptr;
    }

    std::size_t PositionOf(HHOOK handle) const
    {
        return static_cast<std::size_t>(
            std::ranges::find(hooks, handle, [](const auto& hook) { return hook->handle; }) - hooks.begin());
    }

    LRESULT Run(const std::shared_ptr<InstalledHook>& hook, int code, WPARAM wParam, LPARAM lParam)
    {
        if (!hook)
            return 0;
        ++running;
        const LRESULT result = hook->procedure(code, wParam, lParam);
        --running;
        Purge();
        return result;
    }
};

ThreadHooks& OwnHooks()
{
    thread_local ThreadHooks hooks;
    return hooks;
}

std::atomic<UINT_PTR> g_lastHook = 0;

}  // namespace

HHOOK SetWindowsHookExW(int kind, HOOKPROC procedure, HINSTANCE, DWORD threadId)
{
    if (kind != WH_KEYBOARD && kind != WH_GETMESSAGE && kind != WH_CBT) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (!procedure || threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto handle = reinterpret_cast<HHOOK>(++g_lastHook);
    ThreadHooks& own = OwnHooks();
    own.hooks.insert(own.hooks.begin(), std::make_shared<InstalledHook>(InstalledHook{handle, kind, procedure}));
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    ThreadHooks& own = OwnHooks();
    const std::size_t position = own.PositionOf(hook);
    if (position == own.hooks.size() || own.hooks[position]->removed) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    own.hooks[position]->removed = true;
    own.Purge();
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    ThreadHooks& own = OwnHooks();
    const std::size_t position = own.PositionOf(hook);
    if (position == own.hooks.size())
        return 0;
    return own.Run(own.FirstFrom(position + 1, own.hooks[position]->kind), code, wParam, lParam);
}

LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam)
{
    ThreadHooks& own = OwnHooks();
    return own.Run(own.FirstFrom(0, kind), code, wParam, lParam);
}
