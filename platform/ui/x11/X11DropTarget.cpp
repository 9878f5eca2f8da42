#include "platform/ui/x11/X11DropTarget.h"

#include "platform/ui/shell/DropFiles.h"
#include "platform/ui/x11/X11UriList.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

std::string ThisHostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    return gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

// XdndEnter names its first three types; the source lists more on its window.
constexpr std::uint32_t kMoreTypes = 1;
// How many types of a list are looked at.
constexpr std::uint32_t kMostTypes = 1024;
// XdndStatus: the target takes the drop here, and wants the positions inside its windows.
constexpr std::uint32_t kAccepts = 1;
constexpr std::uint32_t kWantsPositions = 2;
// XdndFinished: the target took the drop.
constexpr std::uint32_t kTaken = 1;

}  // namespace

X11DropTarget::X11DropTarget(X11Display& display, const X11Atoms& atoms, X11SelectionReader& reader)
    : m_display(display)
    , m_atoms(atoms)
    , m_reader(reader)
    , m_hostName(ThisHostName())
{
}

bool X11DropTarget::Handle(const xcb_client_message_event_t& message)
{
    if (message.format != 32)
        return false;
    const xcb_window_t source = message.data.data32[0];
    if (message.type == m_atoms.xdndEnter) {
        Enter(message);
    } else if (message.type == m_atoms.xdndPosition) {
        if (m_drag && m_drag->source == source)
            Position(message);
    } else if (message.type == m_atoms.xdndLeave) {
        if (m_drag && m_drag->source == source)
            m_drag.reset();
    } else if (message.type == m_atoms.xdndDrop) {
        if (m_drag && m_drag->source == source)
            Drop(message);
    } else {
        return false;
    }
    return true;
}

void X11DropTarget::Enter(const xcb_client_message_event_t& message)
{
    m_drag = Drag{message.data.data32[0], message.window, OffersFiles(message)};
}

bool X11DropTarget::OffersFiles(const xcb_client_message_event_t& enter) const
{
    if (!(enter.data.data32[1] & kMoreTypes))
        return std::ranges::count(enter.data.data32 + 2, enter.data.data32 + 5, m_atoms.uriList) > 0;
    xcb_connection_t* const connection = m_display.Connection();
    xcb_get_property_reply_t* const reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, enter.data.data32[0], m_atoms.xdndTypeList, XCB_ATOM_ATOM, 0, kMostTypes),
        nullptr);
    bool offers = false;
    if (reply && reply->format == 32) {
        const auto* const types = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        offers = std::ranges::count(types, types + xcb_get_property_value_length(reply) / 4, m_atoms.uriList) > 0;
    }
    std::free(reply);
    return offers;
}

void X11DropTarget::Position(const xcb_client_message_event_t& message)
{
    const std::uint32_t at = message.data.data32[2];
    m_drag->target = message.window;
    m_drag->point = POINT{static_cast<std::int16_t>(at >> 16), static_cast<std::int16_t>(at & 0xFFFF)};
    m_drag->accepted = m_drag->offersFiles && DropTargetAt(m_drag->point) != nullptr;
    Tell(m_drag->source, m_atoms.xdndStatus, message.window, (m_drag->accepted ? kAccepts : 0) | kWantsPositions,
        m_drag->accepted ? m_atoms.xdndActionCopy : XCB_NONE);
}

void X11DropTarget::Drop(const xcb_client_message_event_t& message)
{
    const Drag drag = *m_drag;
    m_drag.reset();
    if (!drag.accepted) {
        Tell(drag.source, m_atoms.xdndFinished, drag.target, 0, XCB_NONE);
        return;
    }
    const xcb_timestamp_t time = message.data.data32[2];
    const X11SelectionReader::Target uriList{m_atoms.uriList, m_atoms.uriList};
    m_reader.Read(X11SelectionReader::Conversion{m_atoms.xdndSelection, {uriList}, kLargestUriList, time,
        [this, drag](std::optional<std::string> list, xcb_atom_t) {
            const auto paths = list ? LocalPathsOfUriList(*list, m_hostName) : std::nullopt;
            const bool taken = paths && PostDroppedFiles(drag.point, *paths) != nullptr;
            Tell(drag.source, m_atoms.xdndFinished, drag.target, taken ? kTaken : 0,
                taken ? m_atoms.xdndActionCopy : XCB_NONE);
        }});
}

// A message to the drag's source: data32[0] names the program's window, the others follow.
void X11DropTarget::Tell(
    xcb_window_t source, xcb_atom_t type, std::uint32_t target, std::uint32_t flags, std::uint32_t action) const
{
    // XdndStatus puts the action last, after a rectangle left empty; XdndFinished right after the flags.
    std::array<std::uint32_t, 5> data{target, flags};
    data[type == m_atoms.xdndStatus ? 4 : 2] = action;
    SendClientMessage(m_display.Connection(), source, XCB_EVENT_MASK_NO_EVENT, source, type, data);
}
