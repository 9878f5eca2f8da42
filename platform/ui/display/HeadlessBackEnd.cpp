/*
 * Keeps an image in memory for each top-level window, and records what a display would have shown
 * so that tests can read it back. Creation and every change go through Fit, which makes the image
 * or resizes it; Present notes areas for windows that have one, and destruction drops both. One
 * lock guards the maps and the other recorded state, except for the atomic driven flag.
 */
#include "platform/ui/display/HeadlessBackEnd.h"

#include "platform/ui/windows/WindowGeometry.h"

#include <utility>

void HeadlessBackEnd::TopLevelCreated(HWND window)
{
    Fit(window);
}

void HeadlessBackEnd::TopLevelChanged(HWND window)
{
    Fit(window);
}

void HeadlessBackEnd::TopLevelDestroyed(HWND window)
{
    const std::lock_guard guard(m_lock);
    m_surfaces.erase(window);
    m_presented.erase(window);
}

std::shared_ptr<DrawingSurface> HeadlessBackEnd::Surface(HWND window)
{
    const std::lock_guard guard(m_lock);
    const auto found = m_surfaces.find(window);
    // The caller shares ownership, so a surface in use outlives the window's removal from the map.
    return found == m_surfaces.end() ? nullptr : found->second;
}

void HeadlessBackEnd::Present(HWND topLevel, const RECT& area)
{
    const std::lock_guard guard(m_lock);
    // Areas for a window without a surface are dropped, so a late Present after destruction leaves
    // no entry behind.
    if (m_surfaces.contains(topLevel))
        m_presented[topLevel].push_back(area);
}

std::vector<RECT> HeadlessBackEnd::TakePresented(HWND topLevel)
{
    const std::lock_guard guard(m_lock);
    const auto found = m_presented.find(topLevel);
    // Takes the areas out and leaves an empty list, so each is reported once.
    return found == m_presented.end() ? std::vector<RECT>() : std::exchange(found->second, {});
}

void HeadlessBackEnd::ShowCursorShape(HCURSOR cursor)
{
    const std::lock_guard guard(m_lock);
    m_cursor = cursor;
}

HCURSOR HeadlessBackEnd::ShownCursor()
{
    const std::lock_guard guard(m_lock);
    return m_cursor;
}

void HeadlessBackEnd::CaptureChanged(HWND)
{
    // The capture's input reaches it through the layer's own table.
}

void HeadlessBackEnd::SizeMoveLoop(HWND window, bool starts)
{
    // Tests' moves reach the window that has the capture anyway: nothing to hold.
    const std::lock_guard guard(m_lock);
    m_sizeMoving = starts ? window : nullptr;
}

void HeadlessBackEnd::Activated(HWND /*topLevel*/)
{
    // The keys that tests hand over go to the window they name.
}

HWND HeadlessBackEnd::SizeMoving()
{
    const std::lock_guard guard(m_lock);
    return m_sizeMoving;
}

std::vector<DisplayMonitor> HeadlessBackEnd::StartingMonitors()
{
    // The monitor's rectangle and its work area are equal, as no taskbar takes a part.
    return {DisplayMonitor{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1080}}};
}

std::vector<DisplayMonitor> HeadlessBackEnd::Monitors()
{
    const std::lock_guard guard(m_lock);
    return m_monitors;
}

LANGID HeadlessBackEnd::KeyboardLanguage()
{
    const std::lock_guard guard(m_lock);
    return m_keyboardLanguage;
}

void HeadlessBackEnd::SetMonitors(std::vector<DisplayMonitor> monitors)
{
    {
        const std::lock_guard guard(m_lock);
        m_monitors = std::move(monitors);
    }
    // Called after the lock is released: a window that hears of the change may ask for Monitors,
    // which takes the same lock and would deadlock.
    MonitorsChanged();
}

void HeadlessBackEnd::SetKeyboardLanguage(LANGID language)
{
    const std::lock_guard guard(m_lock);
    m_keyboardLanguage = language;
}

bool HeadlessBackEnd::SomeoneAnswers()
{
    return m_driven;
}

void HeadlessBackEnd::SetDriven(bool driven)
{
    m_driven = driven;
}

// Brings the window's surface to the window's current size, making it on the first call. A window
// whose rectangle cannot be read is left as it was.
void HeadlessBackEnd::Fit(HWND window)
{
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    std::shared_ptr<DrawingSurface> surface;
    {
        const std::lock_guard guard(m_lock);
        // Adds an empty entry for a new window, filled just below. Later calls find the same
        // surface, so pointers handed out earlier stay current.
        std::shared_ptr<DrawingSurface>& kept = m_surfaces[window];
        if (!kept)
            kept = std::make_shared<DrawingSurface>(width, height);
        surface = kept;
    }
    // Resized outside the map's lock; the shared pointer keeps the surface alive even if its entry
    // is erased meanwhile.
    surface->Resize(width, height);
}
