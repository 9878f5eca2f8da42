#include "platform/ui/HeadlessBackEnd.h"

#include "platform/ui/WindowGeometry.h"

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
}

std::shared_ptr<PixelImage> HeadlessBackEnd::Surface(HWND window)
{
    const std::lock_guard guard(m_lock);
    const auto found = m_surfaces.find(window);
    return found == m_surfaces.end() ? nullptr : found->second;
}

void HeadlessBackEnd::Fit(HWND window)
{
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const std::lock_guard guard(m_lock);
    std::shared_ptr<PixelImage>& surface = m_surfaces[window];
    if (!surface || surface->Width() != width || surface->Height() != height)
        surface = std::make_shared<PixelImage>(width, height);
}
