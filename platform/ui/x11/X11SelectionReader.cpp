/*
 * Fetches selection values through a queue of conversions, the front one being in progress. Read
 * starts it through Ask, the owner's SelectionNotify leads to Answered, and an INCR answer goes on
 * through PropertyNotify to ChunkArrived until an empty chunk. Each path ends in Finish, which
 * starts the next conversion and then calls done. The members that hold the read's progress have
 * no lock, so Read, Handle and the queued timeouts must share one thread.
 */
#include "platform/ui/x11/X11SelectionReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

xcb_window_t HiddenWindow(const X11Display& display)
{
    xcb_connection_t* const connection = display.Connection();
    const xcb_window_t window = xcb_generate_id(connection);
    // Without this mask no PropertyNotify would come, and INCR chunks are announced by nothing
    // else.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, display.Screen().root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    return window;
}

// Reads and deletes the window's property, at most the bytes given and four more, so that a
// property that holds more than that shows as longer.
xcb_get_property_reply_t* TakeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
    std::size_t bytes)
{
    // Lengths are asked for in units of 4 bytes: a limit of 10 gives 10 / 4 + 1 = 3 units, 12
    // bytes. The server deletes the property only when the reply reaches its end; otherwise
    // bytes_after is not 0.
    const auto units = static_cast<std::uint32_t>(std::min<std::size_t>(bytes / 4 + 1, UINT32_MAX));
    return xcb_get_property_reply(
        connection, xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, units), nullptr);
}

std::size_t LengthOf(const xcb_get_property_reply_t& reply)
{
    return static_cast<std::size_t>(xcb_get_property_value_length(&reply));
}

bool IsOf(const xcb_get_property_reply_t& reply, const X11SelectionReader::Target& target)
{
    return reply.type == target.type && reply.format == target.format;
}

}  // namespace

X11SelectionReader::X11SelectionReader(X11Display& display, const X11Atoms& atoms)
    : m_display(display)
    , m_atoms(atoms)
    , m_window(HiddenWindow(display))
{
}

void X11SelectionReader::Read(Conversion conversion)
{
    m_waiting.push_back(std::move(conversion));
    // With more in the queue a read is under way, and Finish gets to this one later.
    if (m_waiting.size() == 1)
        Ask(0);
}

void X11SelectionReader::Ask(std::size_t target)
{
    const Conversion& conversion = m_waiting.front();
    // Set once per conversion: a target asked after a refusal runs on within the same wait, which
    // is not renewed.
    if (target == 0) {
        m_givenUpAt = std::chrono::steady_clock::now() + kLongestRead;
        AwaitOwner();
    }
    m_target = target;
    m_incremental = false;
    m_received.clear();
    xcb_convert_selection(m_display.Connection(), m_window, conversion.selection, conversion.targets[target].name,
        m_atoms.received, conversion.time);
}

// Until the owner's next answer or chunk, within the read's whole time.
void X11SelectionReader::AwaitOwner()
{
    // With 29.5 of the 30 seconds gone the wait is 500 ms instead of 2000; past the deadline it is
    // 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_givenUpAt - std::chrono::steady_clock::now());
    const unsigned awaited = ++m_awaited;
    m_display.QueueAfter(std::clamp(left, std::chrono::milliseconds(0), kPatience), [this, awaited] {
        if (awaited == m_awaited && !m_waiting.empty())
            Finish(std::nullopt);
    });
}

bool X11SelectionReader::Handle(const xcb_generic_event_t& event)
{
    switch (event.response_type & 0x7F) {
    case XCB_SELECTION_NOTIFY: {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        if (notify.requestor != m_window)
            return false;
        // An answer to an earlier target, or one that comes during an INCR stream, is dropped but
        // still counts as handled.
        if (!m_waiting.empty() && !m_incremental && notify.selection == m_waiting.front().selection
            && notify.target == m_waiting.front().targets[m_target].name)
            Answered(notify);
        return true;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (property.window != m_window)
            return false;
        // Deleting the property raises this event too, with another state; only a new value is a
        // chunk.
        if (!m_waiting.empty() && m_incremental && property.atom == m_atoms.received
            && property.state == XCB_PROPERTY_NEW_VALUE)
            ChunkArrived();
        return true;
    }
    default: return false;
    }
}

void X11SelectionReader::Answered(const xcb_selection_notify_event_t& event)
{
    const Conversion& conversion = m_waiting.front();
    // Only a refusal moves on to the next target. An answer that is too long or of the wrong type
    // ends the conversion with nothing.
    if (event.property == XCB_NONE) {
        if (m_target + 1 < conversion.targets.size())
            Ask(m_target + 1);
        else
            Finish(std::nullopt);
        return;
    }
    xcb_get_property_reply_t* const reply =
        TakeProperty(m_display.Connection(), m_window, m_atoms.received, conversion.largest);
    std::optional<std::string> value;
    bool finished = true;
    if (!reply || reply->bytes_after != 0) {
        // Nothing, or more than the conversion takes.
    } else if (reply->type == m_atoms.incr && reply->format == 32 && LengthOf(*reply) <= 4) {
        // Deleting the announcement asked for the first chunk. Some owners announce no size.
        m_announced = LengthOf(*reply) == 4 ? *static_cast<const std::uint32_t*>(xcb_get_property_value(reply))
                                            : conversion.largest;
        m_incremental = m_announced <= conversion.largest;
        finished = !m_incremental;
    } else if (IsOf(*reply, conversion.targets[m_target])) {
        value.emplace(static_cast<const char*>(xcb_get_property_value(reply)), LengthOf(*reply));
    }
    std::free(reply);
    if (finished)
        Finish(std::move(value));
    else
        AwaitOwner();
}

void X11SelectionReader::ChunkArrived()
{
    // With 100 bytes announced and 60 received, 40 may still come. TakeProperty can return up to
    // four more than that, so the length is tested as well as bytes_after.
    const std::size_t room = m_announced - m_received.size();
    xcb_get_property_reply_t* const reply = TakeProperty(m_display.Connection(), m_window, m_atoms.received, room);
    if (!reply || !IsOf(*reply, m_waiting.front().targets[m_target]) || reply->bytes_after != 0
        || LengthOf(*reply) > room) {
        std::free(reply);
        Finish(std::nullopt);
        return;
    }
    const std::size_t length = LengthOf(*reply);
    m_received.append(static_cast<const char*>(xcb_get_property_value(reply)), length);
    std::free(reply);
    // The empty chunk ends the stream, even when fewer bytes came than were announced.
    if (length == 0)
        Finish(std::move(m_received));
    else
        AwaitOwner();
}

void X11SelectionReader::Finish(std::optional<std::string> value)
{
    const Conversion conversion = std::move(m_waiting.front());
    m_waiting.pop_front();
    // Taken before Ask(0) sets m_target back for the next conversion.
    const xcb_atom_t target = conversion.targets[m_target].name;
    m_incremental = false;
    m_received = std::string();
    // The next read starts before done runs: a Read made from within done then queues behind it,
    // or starts its own if nothing waits, and none is asked for twice.
    if (!m_waiting.empty())
        Ask(0);
    conversion.done(std::move(value), target);
}
