#include "platform/ui/WindowTable.h"

#include "platform/ui/WindowStyles.h"
#include "platform/win/Thread.h"

#include <deque>
#include <vector>

namespace {

constexpr UINT_PTR kIndexBits = 16;
constexpr UINT_PTR kIndexMask = (UINT_PTR{1} << kIndexBits) - 1;
constexpr WORD kLastGeneration = 0x7FFF;

struct Slot {
    WORD generation = 1;
    std::shared_ptr<Window> window;
};

struct Windows {
    std::mutex lock;
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used: no handle is 0
    std::deque<UINT_PTR> freeSlots;
    Window desktop{nullptr, nullptr, WS_VISIBLE, 0, 0, RECT{}};
    Window* capture = nullptr;
};

// Never destroyed: threads that outlive main may still use their windows during exit.
Windows& TheWindows()
{
    static Windows* const windows = new Windows;
    return *windows;
}

HWND HandleOf(UINT_PTR index, WORD generation)
{
    return reinterpret_cast<HWND>((static_cast<UINT_PTR>(generation) << kIndexBits) | index);
}

}  // namespace

WindowTable::Guard WindowTable::Lock()
{
    return Guard(TheWindows().lock);
}

HWND WindowTable::Open(const Guard& /*guard*/, std::shared_ptr<Window> window)
{
    Windows& windows = TheWindows();
    UINT_PTR index = 0;
    if (!windows.freeSlots.empty()) {
        index = windows.freeSlots.front();
        windows.freeSlots.pop_front();
    } else if (windows.slots.size() <= kIndexMask) {
        index = windows.slots.size();
        windows.slots.emplace_back();
    } else {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Slot& slot = windows.slots[index];
    window->m_handle = HandleOf(index, slot.generation);
    slot.window = std::move(window);
    return slot.window->m_handle;
}

Window* WindowTable::Find(const Guard& /*guard*/, HWND handle)
{
    const auto value = reinterpret_cast<UINT_PTR>(handle);
    const UINT_PTR index = value & kIndexMask;
    const UINT_PTR generation = value >> kIndexBits;
    const Windows& windows = TheWindows();
    if (index == 0 || index >= windows.slots.size() || generation != windows.slots[index].generation)
        return nullptr;
    return windows.slots[index].window.get();
}

std::shared_ptr<Window> WindowTable::Close(const Guard& /*guard*/, Window& window)
{
    Windows& windows = TheWindows();
    if (windows.capture == &window)
        windows.capture = nullptr;
    const UINT_PTR index = reinterpret_cast<UINT_PTR>(window.m_handle) & kIndexMask;
    Slot& slot = windows.slots[index];
    slot.generation = slot.generation == kLastGeneration ? 1 : static_cast<WORD>(slot.generation + 1);
    windows.freeSlots.push_back(index);
    return std::move(slot.window);
}

Window& WindowTable::Desktop(const Guard& /*guard*/)
{
    return TheWindows().desktop;
}

Window* WindowTable::Capture(const Guard& /*guard*/)
{
    return TheWindows().capture;
}

void WindowTable::SetCapture(const Guard& /*guard*/, Window* window)
{
    TheWindows().capture = window;
}

std::shared_ptr<MessageQueue> WindowTable::QueueOf(HWND handle)
{
    return WithWindow(handle, std::shared_ptr<MessageQueue>(), [](const Window& window) { return window.Queue(); });
}

bool WindowTable::BelongsToCallingThread(HWND handle)
{
    return WithWindow(handle, false, [](const Window& window) {
        if (window.ThreadId() == GetCurrentThreadId())
            return true;
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    });
}
