/*
 * Holds one window's place in the window tree and answers questions of geometry, visibility and
 * hit testing from it. Rectangles are stored relative to the parent, so screen positions are found
 * by climbing: WindowOrigin asks the parent's ClientOrigin, which asks its own WindowOrigin, up to
 * the window without a parent. Right-to-left layout is undone at each level by InClientLayout, so
 * the sums on the way up use left-based coordinates. Parent and child links are plain pointers
 * that own nothing.
 */
#include "platform/ui/windows/Window.h"

#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>

Window::Window(std::shared_ptr<WindowClass> windowClass, WNDPROC procedure, std::shared_ptr<MessageQueue> queue,
    DWORD style, DWORD exStyle, UINT_PTR id, const RECT& rect)
    : m_queue(std::move(queue))
    , m_class(std::move(windowClass))
    , m_procedure(procedure)
    , m_style(style)
    , m_exStyle(exStyle)
    , m_id(id)
    , m_rect(rect)
    , m_clientArea{0, 0, rect.right - rect.left, rect.bottom - rect.top}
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
    // The walk starts at the parent, so a window is not its own descendant.
    for (const Window* window = m_parent; window; window = window->m_parent) {
        if (window == &ancestor)
            return true;
    }
    return false;
}

unsigned Window::Depth() const
{
    unsigned depth = 0;
    for (const Window* window = this; !window->IsTopLevel() && window->m_parent; window = window->m_parent)
        ++depth;
    return depth;
}

void Window::AttachChild(Window& child, std::size_t position)
{
    child.m_parent = this;
    // The child goes in front of the window now at that position. It must be detached first, as
    // nothing here takes it out of a former parent's list.
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(std::min(position, m_children.size())), &child);
}

void Window::DetachChild(Window& child)
{
    std::erase(m_children, &child);
    child.m_parent = nullptr;
}

std::size_t Window::ZPosition() const
{
    // Needs a parent, so it cannot be asked of the desktop.
    const auto& siblings = m_parent->m_children;
    return static_cast<std::size_t>(std::ranges::find(siblings, this) - siblings.begin());
}

void Window::SetClientArea(const RECT& area)
{
    // The limits come from the current m_rect, so a new rectangle has to be set before its client
    // area. Right is clamped from the new left, which keeps the area from turning negative: in a
    // window 100 wide, 120 to 130 becomes the empty 100 to 100.
    const LONG width = m_rect.right - m_rect.left;
    const LONG height = m_rect.bottom - m_rect.top;
    m_clientArea.left = std::clamp(area.left, LONG{0}, width);
    m_clientArea.top = std::clamp(area.top, LONG{0}, height);
    m_clientArea.right = std::clamp(area.right, m_clientArea.left, width);
    m_clientArea.bottom = std::clamp(area.bottom, m_clientArea.top, height);
}

RECT Window::ClientRect() const
{
    return RECT{0, 0, m_clientArea.right - m_clientArea.left, m_clientArea.bottom - m_clientArea.top};
}

bool Window::LaysOutRightToLeft() const
{
    return (m_exStyle & WS_EX_LAYOUTRTL) != 0;
}

RECT Window::PlacedRect() const
{
    return InParentLayout(m_rect);
}

RECT Window::InClientLayout(const RECT& rect) const
{
    if (!LaysOutRightToLeft())
        return rect;
    const LONG width = m_clientArea.right - m_clientArea.left;
    // Left and right trade places so that left stays the smaller: in a width of 200, 10 to 50
    // becomes 150 to 190, and mirroring that gives 10 to 50 again.
    return RECT{width - rect.right, rect.top, width - rect.left, rect.bottom};
}

RECT Window::InParentLayout(const RECT& rect) const
{
    return m_parent ? m_parent->InClientLayout(rect) : rect;
}

POINT Window::WindowOrigin() const
{
    // The desktop ends the climb, at (0, 0).
    if (!m_parent)
        return POINT{};
    const POINT parent = m_parent->ClientOrigin();
    const RECT placed = PlacedRect();
    return POINT{parent.x + placed.left, parent.y + placed.top};
}

POINT Window::ClientOrigin() const
{
    const POINT origin = WindowOrigin();
    return POINT{origin.x + m_clientArea.left, origin.y + m_clientArea.top};
}

RECT Window::ScreenRect() const
{
    const POINT origin = WindowOrigin();
    return RECT{origin.x, origin.y, origin.x + m_rect.right - m_rect.left, origin.y + m_rect.bottom - m_rect.top};
}

RECT Window::ScreenClientRect() const
{
    RECT rect = m_clientArea;
    const POINT origin = WindowOrigin();
    OffsetRect(&rect, origin.x, origin.y);
    return rect;
}

POINT Window::ClientToScreen(POINT point) const
{
    const RECT client = ScreenClientRect();
    // With a right-to-left client area from 100 to 300 on the screen, x 30 is screen x 270;
    // ScreenToClient does the same subtraction and gets 30 back.
    return POINT{LaysOutRightToLeft() ? client.right - point.x : client.left + point.x, client.top + point.y};
}

POINT Window::ScreenToClient(POINT point) const
{
    const RECT client = ScreenClientRect();
    return POINT{LaysOutRightToLeft() ? client.right - point.x : point.x - client.left, point.y - client.top};
}

bool Window::IsShown() const
{
    return (Root().m_style & WS_VISIBLE) && IsShownInRoot();
}

bool Window::IsShownInRoot() const
{
    for (const Window* window = this; window->m_parent && !window->IsTopLevel(); window = window->m_parent) {
        if ((window->m_style & WS_VISIBLE) == 0)
            return false;
    }
    return true;
}

bool Window::IsDrawn() const
{
    // Unlike IsShownInRoot, this walk includes the top-level window and stops at the desktop.
    for (const Window* window = this; window->m_parent; window = window->m_parent) {
        if (window->m_redrawOff)
            return false;
    }
    return true;
}

void Window::SetExStyle(DWORD exStyle)
{
    m_exStyle = exStyle;
    // A window that is made layered again later stays uncomposed until its attributes are set
    // anew.
    if ((exStyle & WS_EX_LAYERED) == 0)
        m_layered.reset();
}

bool Window::IsComposed() const
{
    if ((m_exStyle & WS_EX_LAYERED) == 0)
        return true;
    // The alpha counts only under LWA_ALPHA; without that flag an alpha of 0 does not hide the
    // window.
    return m_layered && !((m_layered->flags & LWA_ALPHA) && m_layered->alpha == 0);
}

bool Window::TakesMouse() const
{
    // Both bits are needed: WS_EX_TRANSPARENT alone still takes the mouse.
    constexpr DWORD kClickThrough = WS_EX_LAYERED | WS_EX_TRANSPARENT;
    return IsComposed() && (m_exStyle & kClickThrough) != kClickThrough;
}

bool Window::ShapeHolds(POINT point) const
{
    return !m_shape || m_shape->Contains(point);
}

const Window* Window::DeepestAt(POINT point, std::span<const HWND> passedThrough) const
{
    // Children run from the topmost down, so the first that accepts the point settles the answer.
    // One that is refused is skipped together with everything inside it, and the sibling below
    // gets its turn.
    for (const Window* child : m_children) {
        if (std::ranges::find(passedThrough, child->m_handle) != passedThrough.end())
            continue;
        const RECT rect = child->PlacedRect();
        const POINT inChild{point.x - rect.left, point.y - rect.top};
        if ((child->m_style & (WS_VISIBLE | WS_MINIMIZE)) == WS_VISIBLE && child->IsEnabled() && child->TakesMouse()
            && PtInRect(&rect, point) && child->ShapeHolds(inChild)) {
            // Windows inside the child show only in its client area.
            const RECT& client = child->m_clientArea;
            // The point is moved from child window to child client coordinates for the next level.
            // On the frame, or where no inner window accepts it, the child itself is the answer.
            const Window* const inside = PtInRect(&client, inChild)
                ? child->DeepestAt(POINT{inChild.x - client.left, inChild.y - client.top}, passedThrough)
                : nullptr;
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
    // A null result can also be a property whose stored data is null.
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
