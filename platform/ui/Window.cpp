#include "platform/ui/Window.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/WindowStyles.h"

#include <algorithm>

Window::Window(WNDPROC procedure, std::shared_ptr<MessageQueue> queue, DWORD style, DWORD exStyle, UINT_PTR id,
    const RECT& rect)
    : m_queue(std::move(queue))
    , m_procedure(procedure)
    , m_style(style)
    , m_exStyle(exStyle)
    , m_id(id)
    , m_rect(rect)
{
}

DWORD Window::ThreadId() const
{
    return m_queue ? m_queue->ThreadId() : 0;
}

const Window& Window::Root() const
{
    const Window* window = this;
    while (window->m_parent && !window->IsTopLevel())
        window = window->m_parent;
    return *window;
}

bool Window::IsDescendantOf(const Window& ancestor) const
{
    for (const Window* window = m_parent; window; window = window->m_parent) {
        if (window == &ancestor)
            return true;
    }
    return false;
}

void Window::AttachChild(Window& child, std::size_t position)
{
    child.m_parent = this;
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(std::min(position, m_children.size())), &child);
}

void Window::DetachChild(Window& child)
{
    std::erase(m_children, &child);
    child.m_parent = nullptr;
}

std::size_t Window::ZPosition() const
{
    const auto& siblings = m_parent->m_children;
    return static_cast<std::size_t>(std::ranges::find(siblings, this) - siblings.begin());
}

RECT Window::ClientRect() const
{
    return RECT{0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
}

POINT Window::ClientOrigin() const
{
    POINT origin;
    for (const Window* window = this; window->m_parent; window = window->m_parent) {
        origin.x += window->m_rect.left;
        origin.y += window->m_rect.top;
    }
    return origin;
}

RECT Window::ScreenRect() const
{
    const POINT origin = ClientOrigin();
    return RECT{origin.x, origin.y, origin.x + m_rect.right - m_rect.left, origin.y + m_rect.bottom - m_rect.top};
}

bool Window::IsShown() const
{
    for (const Window* window = this; window->m_parent; window = window->m_parent) {
        if ((window->m_style & WS_VISIBLE) == 0)
            return false;
    }
    return true;
}

const Window* Window::DeepestAt(POINT point) const
{
    for (const Window* child : m_children) {
        const RECT& rect = child->m_rect;
        if ((child->m_style & WS_VISIBLE) && child->IsEnabled() && PtInRect(&rect, point)) {
            const Window* const inside = child->DeepestAt(POINT{point.x - rect.left, point.y - rect.top});
            return inside ? inside : child;
        }
    }
    return nullptr;
}

bool Window::IsEnabled() const
{
    return (m_style & WS_DISABLED) == 0;
}

HANDLE Window::Property(std::wstring_view name) const
{
    const auto found = m_properties.find(name);
    return found == m_properties.end() ? nullptr : found->second;
}

void Window::SetProperty(std::wstring_view name, HANDLE data)
{
    m_properties.insert_or_assign(std::wstring(name), data);
}

HANDLE Window::RemoveProperty(std::wstring_view name)
{
    const auto found = m_properties.find(name);
    if (found == m_properties.end())
        return nullptr;
    const HANDLE data = found->second;
    m_properties.erase(found);
    return data;
}
