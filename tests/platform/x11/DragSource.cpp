/*
 * Plays the dragging side of XDND from a separate X connection. The constructor takes the
 * XdndSelection; MoveTo and Drop then go through Send, which posts a client message and waits for
 * the matching answer, while Serve hands out the list to requests that arrive during that wait.
 * MoveTo has to come before Drop, because it stores the window that Drop sends to. The wait does
 * not dispatch the calling thread's messages, so the target window must be served by another
 * thread or process.
 */
#include "tests/platform/x11/DragSource.h"

#include "platform/ui/x11/X11Clipboard.h"
#include "platform/ui/x11/X11Display.h"
#include "tests/platform/x11/DisplayChecks.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr std::uint32_t kVersion = 5;
constexpr auto kAnswerPatience = std::chrono::seconds(5);

}  // namespace

namespace x11::test {

DragSource::DragSource(std::string uriList, bool offersUriList)
    : m_list(std::move(uriList))
    , m_offersUriList(offersUriList)
    , m_connection(xcb_connect(nullptr, nullptr))
{
    const xcb_screen_t* const screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // Holds whichever type is offered: with offersUriList false it is the atom of text/plain, and
    // both the enter message and Serve follow it.
    m_uriList = AtomNamed(m_connection, m_offersUriList ? "text/uri-list" : "text/plain");
    xcb_set_selection_owner(m_connection, m_window, AtomNamed(m_connection, "XdndSelection"), XCB_CURRENT_TIME);
}

DragSource::~DragSource()
{
    xcb_disconnect(m_connection);
}

std::optional<bool> DragSource::MoveTo(unsigned long target, POINT point)
{
    // The target counts only on the first call; later moves go to the window entered then.
    if (m_target == XCB_NONE) {
        m_target = static_cast<xcb_window_t>(target);
        // The version belongs in the top byte: 5 << 24 is 0x05000000. The clear lowest bit says
        // that the types fit into the message itself.
        Send(AtomNamed(m_connection, "XdndEnter"), kVersion << 24, m_uriList, XCB_NONE);
    }
    // The point (300, 200) becomes 0x012C00C8, x in the upper half. The mask keeps the sign bits
    // of a negative y out of x.
    const auto at = static_cast<std::uint32_t>((point.x << 16) | (point.y & 0xFFFF));
    const auto status = Send(AtomNamed(m_connection, "XdndPosition"), 0, at, AtomNamed(m_connection, "XdndStatus"));
    if (!status)
        return std::nullopt;
    // Bit 0 is the target's consent and the last item its action; consent to anything but a copy
    // yields false, not an empty result.
    const bool accepts = (status->data.data32[1] & 1) != 0;
    const bool copies = status->data.data32[4] == AtomNamed(m_connection, "XdndActionCopy");
    return accepts && copies;
}

std::optional<bool> DragSource::Drop()
{
    const auto finished =
        Send(AtomNamed(m_connection, "XdndDrop"), 0, XCB_CURRENT_TIME, AtomNamed(m_connection, "XdndFinished"));
    if (!finished)
        return std::nullopt;
    return (finished->data.data32[1] & 1) != 0;
}

// A message to the target with the source's window first, and the answer of the type asked for.
std::optional<xcb_client_message_event_t> DragSource::Send(
    xcb_atom_t type, std::uint32_t second, std::uint32_t third, xcb_atom_t answer)
{
    SendClientMessage(m_connection, m_target, XCB_EVENT_MASK_NO_EVENT, m_target, type,
        {m_window, second, third, 0, AtomNamed(m_connection, "XdndActionCopy")});
    xcb_flush(m_connection);
    // The enter message has no answer, so it returns as soon as it is flushed.
    if (answer == XCB_NONE)
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerPatience;
    pollfd watched{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        // Drains xcb's own queue before sleeping: poll sees only the socket and would not wake for
        // an event that xcb has already read.
        while (xcb_generic_event_t* const event = xcb_poll_for_event(m_connection)) {
            // The top bit marks events sent by another client, as the target's answers are, so it
            // is masked off before comparing.
            const int kind = event->response_type & 0x7F;
            const auto* const message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            std::optional<xcb_client_message_event_t> answered;
            if (kind == XCB_SELECTION_REQUEST)
                Serve(*reinterpret_cast<const xcb_selection_request_event_t*>(event));
            else if (kind == XCB_CLIENT_MESSAGE && message->type == answer)
                answered = *message;
            std::free(event);
            if (answered)
                return answered;
        }
        xcb_flush(m_connection);
        poll(&watched, 1, 20);
    }
    return std::nullopt;
}

void DragSource::Serve(const xcb_selection_request_event_t& request)
{
    if (request.target != m_uriList) {
        AnswerSelectionRequest(m_connection, request, XCB_NONE);
        return;
    }
    // The data must be in the property before the notification goes out, since the requestor reads
    // it on that notice.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, m_uriList, 8,
        static_cast<std::uint32_t>(m_list.size()), m_list.data());
    AnswerSelectionRequest(m_connection, request, request.property);
}

}  // namespace x11::test
