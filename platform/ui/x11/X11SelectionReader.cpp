#include "platform/ui/x11/X11SelectionReader.h"

#include "platform/win/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/NativeText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string text;
    for (const char byte : latin1)
        AppendUtf8(text, static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    return text;
}

// Reads and deletes the paste window's property, at most the bytes given and four more, so that a
// property that holds more than that shows as longer.
xcb_get_property_reply_t* TakeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
    std::size_t bytes)
{
    const auto units = static_cast<std::uint32_t>(bytes / 4 + 1);
    return xcb_get_property_reply(
        connection, xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, units), nullptr);
}

std::size_t LengthOf(const xcb_get_property_reply_t& reply)
{
    return static_cast<std::size_t>(xcb_get_property_value_length(&reply));
}

}  // namespace

X11SelectionReader::Paste::Paste()
    : done(CreateEvent(nullptr, TRUE, FALSE, nullptr))
{
}

X11SelectionReader::Paste::~Paste()
{
    CloseHandle(done);
}

X11SelectionReader::X11SelectionReader(X11Display& display, const X11Atoms& atoms, xcb_window_t window)
    : m_display(display)
    , m_atoms(atoms)
    , m_window(window)
{
}

void X11SelectionReader::Read(std::shared_ptr<Paste> paste)
{
    m_waiting.push_back(std::move(paste));
    if (m_waiting.size() == 1)
        Ask(m_atoms.utf8String);
}

void X11SelectionReader::Ask(xcb_atom_t target)
{
    if (target == m_atoms.utf8String) {
        const unsigned reading = ++m_reading;
        m_display.QueueAfter(kPatience, [this, reading] {
            if (reading == m_reading && !m_waiting.empty())
                Finish(std::nullopt);
        });
    }
    m_target = target;
    m_incremental = false;
    m_received.clear();
    xcb_convert_selection(m_display.Connection(), m_window, m_atoms.clipboard, target, m_atoms.pasted, XCB_CURRENT_TIME);
}

bool X11SelectionReader::Handle(const xcb_generic_event_t& event)
{
    switch (event.response_type & 0x7F) {
    case XCB_SELECTION_NOTIFY: {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        if (notify.requestor != m_window)
            return false;
        if (!m_waiting.empty() && !m_incremental && notify.selection == m_atoms.clipboard && notify.target == m_target)
            Answered(notify);
        return true;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (property.window != m_window)
            return false;
        if (!m_waiting.empty() && m_incremental && property.atom == m_atoms.pasted
            && property.state == XCB_PROPERTY_NEW_VALUE)
            ChunkArrived();
        return true;
    }
    default: return false;
    }
}

void X11SelectionReader::Answered(const xcb_selection_notify_event_t& event)
{
    if (event.property == XCB_NONE) {
        if (m_target == m_atoms.utf8String)
            Ask(XCB_ATOM_STRING);
        else
            Finish(std::nullopt);
        return;
    }
    xcb_get_property_reply_t* const reply = TakeProperty(m_display.Connection(), m_window, m_atoms.pasted, kLargestPaste);
    std::optional<std::string> text;
    bool finished = true;
    if (!reply || reply->bytes_after != 0) {
        // Nothing, or more than a paste takes.
    } else if (reply->type == m_atoms.incr && reply->format == 32 && LengthOf(*reply) <= 4) {
        // Deleting the announcement asked for the first chunk. Some owners announce no size: the
        // largest paste bounds their stream.
        m_announced = LengthOf(*reply) == 4 ? *static_cast<const std::uint32_t*>(xcb_get_property_value(reply))
                                            : kLargestPaste;
        m_incremental = m_announced <= kLargestPaste;
        finished = !m_incremental;
    } else if (reply->type == m_target && reply->format == 8) {
        text.emplace(static_cast<const char*>(xcb_get_property_value(reply)), LengthOf(*reply));
    }
    std::free(reply);
    if (finished)
        Finish(std::move(text));
}

void X11SelectionReader::ChunkArrived()
{
    const std::size_t room = m_announced - m_received.size();
    xcb_get_property_reply_t* const reply = TakeProperty(m_display.Connection(), m_window, m_atoms.pasted, room);
    if (!reply || reply->type != m_target || reply->format != 8 || reply->bytes_after != 0 || LengthOf(*reply) > room) {
        std::free(reply);
        Finish(std::nullopt);
        return;
    }
    const std::size_t length = LengthOf(*reply);
    m_received.append(static_cast<const char*>(xcb_get_property_value(reply)), length);
    std::free(reply);
    if (length == 0)
        Finish(std::move(m_received));
}

void X11SelectionReader::Finish(std::optional<std::string> text)
{
    const std::shared_ptr<Paste> paste = std::move(m_waiting.front());
    m_waiting.pop_front();
    if (text && m_target == XCB_ATOM_STRING)
        text = Latin1ToUtf8(*text);
    paste->text = std::move(text);
    SetEvent(paste->done);
    m_incremental = false;
    m_received = std::string();
    if (!m_waiting.empty())
        Ask(m_atoms.utf8String);
}
