#include "platform/ui/x11/X11Monitors.h"

#include "platform/ui/Rectangles.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

bool SameMonitors(const std::vector<DisplayMonitor>& first, const std::vector<DisplayMonitor>& second)
{
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
        [](const DisplayMonitor& one, const DisplayMonitor& other) {
            return EqualRect(&one.screen, &other.screen) && EqualRect(&one.work, &other.work);
        });
}

}  // namespace

X11Monitors::X11Monitors(const X11Display& display)
    : m_display(display)
    , m_workArea(display.Atoms({"_NET_WORKAREA"}).front())
    , m_currentDesktop(display.Atoms({"_NET_CURRENT_DESKTOP"}).front())
{
    xcb_connection_t* const connection = display.Connection();
    const xcb_window_t root = display.Screen().root;
    const xcb_query_extension_reply_t* const randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (randr && randr->present) {
        const ReplyPointer<xcb_randr_query_version_reply_t> version(
            xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr));
        if (version && (version->major_version > 1 || version->minor_version >= 5)) {
            m_randrEvent = randr->first_event;
            xcb_randr_select_input(connection, root,
                XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE
                    | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE | XCB_RANDR_NOTIFY_MASK_RESOURCE_CHANGE);
        }
    }
    const std::uint32_t rootEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
    m_list = Read();
    m_announcer = std::thread([this] { Announce(); });
}

X11Monitors::~X11Monitors()
{
    {
        const std::lock_guard guard(m_lock);
        m_ending = true;
    }
    m_wake.notify_one();
    m_announcer.join();
}

// Changes that come while the windows hear of one are announced once after it.
void X11Monitors::Announce()
{
    std::unique_lock guard(m_lock);
    for (;;) {
        m_wake.wait(guard, [this] { return m_changed || m_ending; });
        if (m_ending)
            return;
        m_changed = false;
        guard.unlock();
        MonitorsChanged();
        guard.lock();
    }
}

bool X11Monitors::Handle(const xcb_generic_event_t& event)
{
    const std::uint8_t kind = event.response_type & 0x7F;
    if (kind == XCB_PROPERTY_NOTIFY) {
        const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (property.window != m_display.Screen().root
            || (property.atom != m_workArea && property.atom != m_currentDesktop))
            return false;
    } else if (m_randrEvent == 0 || (kind != m_randrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY
                                        && kind != m_randrEvent + XCB_RANDR_NOTIFY)) {
        return false;
    }
    std::vector<DisplayMonitor> list = Read();
    {
        const std::lock_guard guard(m_lock);
        if (SameMonitors(list, m_list))
            return true;
        m_list = std::move(list);
        m_changed = true;
    }
    m_wake.notify_one();
    return true;
}

std::vector<DisplayMonitor> X11Monitors::List()
{
    const std::lock_guard guard(m_lock);
    return m_list;
}

// A work area outside its monitor is cut to it, and one that leaves nothing of the monitor counts
// as the whole monitor, so that no window is maximised into nothing.
std::vector<DisplayMonitor> X11Monitors::Read() const
{
    const std::optional<RECT> work = WorkArea();
    std::vector<DisplayMonitor> list;
    for (const RECT& screen : Screens()) {
        RECT cut = screen;
        if (work && !IntersectRect(&cut, &screen, &*work))
            cut = screen;
        list.push_back(DisplayMonitor{screen, cut});
    }
    return list;
}

// The primary monitor first; the root window when RandR lists none.
std::vector<RECT> X11Monitors::Screens() const
{
    std::vector<RECT> screens;
    if (m_randrEvent != 0) {
        xcb_connection_t* const connection = m_display.Connection();
        const ReplyPointer<xcb_randr_get_monitors_reply_t> reply(xcb_randr_get_monitors_reply(
            connection, xcb_randr_get_monitors(connection, m_display.Screen().root, 1), nullptr));
        for (auto each = reply ? xcb_randr_get_monitors_monitors_iterator(reply.get())
                               : xcb_randr_monitor_info_iterator_t{};
             each.rem > 0; xcb_randr_monitor_info_next(&each)) {
            const xcb_randr_monitor_info_t& monitor = *each.data;
            const RECT screen{monitor.x, monitor.y, monitor.x + monitor.width, monitor.y + monitor.height};
            if (IsRectEmpty(&screen))
                continue;
            screens.insert(monitor.primary ? screens.begin() : screens.end(), screen);
        }
    }
    if (screens.empty())
        screens.push_back(RECT{0, 0, m_display.Screen().width_in_pixels, m_display.Screen().height_in_pixels});
    return screens;
}

// The current desktop's work area; nothing when the manager publishes none, or a property that is
// not a list of 32-bit cardinals long enough to hold it.
std::optional<RECT> X11Monitors::WorkArea() const
{
    xcb_connection_t* const connection = m_display.Connection();
    const xcb_window_t root = m_display.Screen().root;
    const auto cardinals = [&](xcb_atom_t property) {
        const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, root, property, XCB_ATOM_CARDINAL, 0, 1024), nullptr));
        std::vector<std::uint32_t> values;
        if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32) {
            const auto* const data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4;
            values.assign(data, data + count);
        }
        return values;
    };
    const std::vector<std::uint32_t> desktop = cardinals(m_currentDesktop);
    const std::size_t current = desktop.empty() ? 0 : desktop.front();
    const std::vector<std::uint32_t> areas = cardinals(m_workArea);
    if (current >= areas.size() / 4)
        return std::nullopt;
    const std::span<const std::uint32_t> area(areas.data() + current * 4, 4);
    // Cardinals beyond the coordinates' range would wrap: such an area says nothing.
    for (const std::uint32_t value : area) {
        if (value > 0x7FFF)
            return std::nullopt;
    }
    const auto coordinate = [](std::uint32_t value) { return static_cast<LONG>(value); };
    return RECT{coordinate(area[0]), coordinate(area[1]), coordinate(area[0] + area[2]),
        coordinate(area[1] + area[3])};
}
