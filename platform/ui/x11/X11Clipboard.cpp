/*
 * Carries text between the program's threads and the display's CLIPBOARD selection, in both
 * directions. SetText stores a copy under m_lock and queues Take, which makes the window that
 * m_reader provides the selection's owner; requests from other clients then come in through Handle
 * and are answered from that copy, large texts in chunks tracked in m_transfers. Text and HasText
 * go the other way: Ask queues Fetch and waits on a shared Paste until the display thread sets its
 * event or the time runs out. Callers' threads and the display thread share just the copy and its
 * generation, both guarded by m_lock.
 */
#include "platform/ui/x11/X11Clipboard.h"

#include "platform/ui/messages/MessagePump.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/NativeText.h"
#include "platform/win/sync/Wait.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// A quarter of the largest request the server takes without the big-requests extension, which
// leaves room for the request around the property and is what other clients expect in one piece.
std::size_t ChunkBytes(xcb_connection_t* connection)
{
    // The server states its limit in units of four bytes: 65535 units are 262140 bytes, which
    // gives chunks of 65535 bytes.
    const std::size_t largestRequest = std::size_t{xcb_get_setup(connection)->maximum_request_length} * 4;
    return largestRequest / 4;
}

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string text;
    // Without the step through unsigned char, a byte such as 0xE9 could be sign-extended to a
    // negative value instead of becoming U+00E9.
    for (const char byte : latin1)
        AppendUtf8(text, static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    return text;
}

// Lossy: a character above U+00FF has no Latin-1 byte, so U+20AC becomes a question mark.
std::string Latin1Of(std::string_view utf8)
{
    std::string latin1;
    for (const wchar_t character : Utf8ToWide(utf8))
        latin1 += character <= 0xFF ? static_cast<char>(character) : '?';
    return latin1;
}

}  // namespace

// Between the pasting thread and the display thread: the text, or nothing, is there once the event
// is set.
struct X11Clipboard::Paste {
    Paste()
        : done(CreateEvent(nullptr, TRUE, FALSE, nullptr))
    {
    }
    // Runs when the last holder lets go. A caller that timed out leaves the Paste to the display
    // thread, whose late SetEvent still finds an open handle.
    ~Paste() { CloseHandle(done); }
    Paste(const Paste&) = delete;
    Paste& operator=(const Paste&) = delete;

    const HANDLE done;
    std::optional<std::string> text;
};

X11Clipboard::X11Clipboard(X11Display& display, const X11Atoms& atoms, X11SelectionReader& reader)
    : m_display(display)
    , m_atoms(atoms)
    , m_window(reader.Window())
    , m_chunk(ChunkBytes(display.Connection()))
    , m_reader(reader)
{
}

// An absent text takes the selection as well: the former owner's text is no longer on offer, and
// requests are refused because there is no copy.
void X11Clipboard::SetText(std::optional<std::string> text)
{
    unsigned generation = 0;
    {
        const std::lock_guard guard(m_lock);
        m_copy = text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
        // Raised under the same lock as the copy changes, so that Lose can tell whether the copy
        // it would drop is the one that was last taken to the display.
        generation = ++m_generation;
    }
    m_display.Queue([this, generation] { Take(generation); });
}

std::optional<std::string> X11Clipboard::Text()
{
    return Ask(false);
}

bool X11Clipboard::HasText()
{
    return Ask(true).has_value();
}

// The server says who owns the selection now: another client may have taken it a moment ago.
std::optional<std::string> X11Clipboard::Ask(bool probe)
{
    auto paste = std::make_shared<Paste>();
    m_display.Queue([this, paste, probe] { Fetch(paste, probe); });
    // Fixed once, before the loop, so that wakes for sent messages do not prolong the wait.
    const auto deadline = std::chrono::steady_clock::now() + X11SelectionReader::kLongestRead;
    for (;;) {
        // Rounded up, so that a remainder of 0.4 ms still waits 1 ms instead of counting as
        // expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        const DWORD woke =
            MsgWaitForMultipleObjects(1, &paste->done, FALSE, static_cast<DWORD>(left.count()), QS_SENDMESSAGE);
        if (woke == WAIT_OBJECT_0)
            return paste->text;
        // A wake for a sent message goes round again with the time that is left; a timeout or a
        // failed wait ends with no text.
        if (woke != WAIT_OBJECT_0 + 1)
            return std::nullopt;
    }
}

// A probe's answer is an empty text where text is offered: the owner is asked for the list of its
// conversions, not for the text.
void X11Clipboard::Fetch(const std::shared_ptr<Paste>& paste, bool probe)
{
    xcb_connection_t* const connection = m_display.Connection();
    xcb_get_selection_owner_reply_t* const owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, m_atoms.clipboard), nullptr);
    // The program's own copy is handed over directly, without a conversion through the server. If
    // it was cleared, the paste ends with no text.
    const bool ours = owner && owner->owner == m_window;
    std::free(owner);
    if (ours) {
        {
            const std::lock_guard guard(m_lock);
            if (m_copy)
                paste->text = probe ? std::string() : *m_copy;
        }
        SetEvent(paste->done);
        return;
    }
    if (probe) {
        const X11SelectionReader::Target list{m_atoms.targets, XCB_ATOM_ATOM, 32};
        m_reader.Read(X11SelectionReader::Conversion{m_atoms.clipboard, {list}, kLargestTargetList, XCB_CURRENT_TIME,
            [this, paste](std::optional<std::string> value, xcb_atom_t) {
                // The emplaced string is empty but present, which is what HasText tests for.
                if (value && OffersText(*value))
                    paste->text.emplace();
                SetEvent(paste->done);
            }});
        return;
    }
    const X11SelectionReader::Target utf8{m_atoms.utf8String, m_atoms.utf8String};
    const X11SelectionReader::Target latin1{XCB_ATOM_STRING, XCB_ATOM_STRING};
    m_reader.Read(X11SelectionReader::Conversion{m_atoms.clipboard, {utf8, latin1}, kLargestPaste, XCB_CURRENT_TIME,
        [paste](std::optional<std::string> value, xcb_atom_t target) {
            // The target says which form came: Latin-1 is converted, UTF-8 passes through, and a
            // failed read stays absent.
            paste->text = value && target == XCB_ATOM_STRING ? Latin1ToUtf8(*value) : std::move(value);
            SetEvent(paste->done);
        }});
}

bool X11Clipboard::Handle(const xcb_generic_event_t& event)
{
    // The top bit marks events that a client sent with SendEvent; it is masked off so that those
    // are handled too.
    switch (event.response_type & 0x7F) {
    case XCB_SELECTION_REQUEST: {
        const auto& request = reinterpret_cast<const xcb_selection_request_event_t&>(event);
        if (request.owner != m_window)
            return false;
        Serve(request);
        return true;
    }
    case XCB_SELECTION_CLEAR: {
        const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(event);
        if (clear.owner != m_window)
            return false;
        Lose(clear);
        return true;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        const TransferKey key{property.window, property.atom};
        // Property changes outside a running transfer are left to the handlers that come after
        // this one.
        if (!m_transfers.contains(key))
            break;
        // Writing a chunk raises a notification of its own with a new value. Only the deletion
        // shows that the client has read the chunk.
        if (property.state == XCB_PROPERTY_DELETE)
            SendChunk(key);
        return true;
    }
    default: break;
    }
    return false;
}

bool X11Clipboard::OffersText(std::string_view targets) const
{
    // The list arrives as raw bytes, so each atom is copied out rather than read in place, and an
    // incomplete atom at the end is ignored: of 10 bytes, those at 0 and 4 are looked at.
    for (std::size_t at = 0; at + sizeof(xcb_atom_t) <= targets.size(); at += sizeof(xcb_atom_t)) {
        xcb_atom_t target = XCB_NONE;
        std::memcpy(&target, targets.data() + at, sizeof target);
        // Only the forms that Fetch asks for count as text here.
        if (target == m_atoms.utf8String || target == XCB_ATOM_STRING)
            return true;
    }
    return false;
}

void X11Clipboard::Take(unsigned generation)
{
    m_taken = generation;
    // Cut to 16 bits, as events carry only the low half of a request's sequence number.
    m_takeRequest = static_cast<std::uint16_t>(
        xcb_set_selection_owner(m_display.Connection(), m_window, m_atoms.clipboard, XCB_CURRENT_TIME).sequence);
}

// Another client took the selection: the copy goes, but for a loss that the last request to take it
// overtook, or that came before a newer copy took it again.
void X11Clipboard::Lose(const xcb_selection_clear_event_t& event)
{
    // The signed 16-bit difference survives wraparound: with the request at 5, an event at 65530
    // gives -11 and is older; with the request at 65530, an event at 3 gives 9 and is newer.
    if (event.selection != m_atoms.clipboard || static_cast<std::int16_t>(event.sequence - m_takeRequest) < 0)
        return;
    const std::lock_guard guard(m_lock);
    // When SetText has stored generation 5 while 4 was the last taken, the loss concerns the old
    // copy, and the new one must stay for the Take still queued.
    if (m_generation == m_taken)
        m_copy.reset();
}

void X11Clipboard::Serve(const xcb_selection_request_event_t& request)
{
    // A client from before the conventions names no property: the target is the property then.
    const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    const bool answered = request.selection == m_atoms.clipboard && Answer(request.requestor, request.target, property);
    // A refusal is sent too, with no property, so that the requestor does not wait for an answer.
    AnswerSelectionRequest(m_display.Connection(), request, answered ? property : XCB_NONE);
}

bool X11Clipboard::Answer(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property)
{
    std::shared_ptr<const std::string> copy;
    {
        const std::lock_guard guard(m_lock);
        // Sharing the pointer keeps this text alive through a long transfer, even if SetText
        // replaces the copy meanwhile.
        copy = m_copy;
    }
    if (!copy)
        return false;
    if (target == m_atoms.targets) {
        const xcb_atom_t offered[] = {
            m_atoms.targets, m_atoms.utf8String, m_atoms.textPlainUtf8, XCB_ATOM_STRING, m_atoms.text};
        xcb_change_property(m_display.Connection(), XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
            std::size(offered), offered);
        return true;
    }
    if (target == m_atoms.utf8String || target == m_atoms.textPlainUtf8 || target == m_atoms.text) {
        // TEXT leaves the encoding to the owner, so the property's type has to name the one
        // chosen.
        Send(requestor, property, target == m_atoms.text ? m_atoms.utf8String : target, std::move(copy));
        return true;
    }
    if (target == XCB_ATOM_STRING) {
        Send(requestor, property, XCB_ATOM_STRING, std::make_shared<const std::string>(Latin1Of(*copy)));
        return true;
    }
    return false;
}

// Whole, or announced by its size and sent in chunks as the client deletes each one.
void X11Clipboard::Send(
    xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, std::shared_ptr<const std::string> data)
{
    xcb_connection_t* const connection = m_display.Connection();
    if (data->size() <= m_chunk) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
            static_cast<std::uint32_t>(data->size()), data->data());
        return;
    }
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Selected before the announcement is written, since the client's deletion of that
    // announcement is what starts the first chunk.
    xcb_change_window_attributes(connection, requestor, XCB_CW_EVENT_MASK, &events);
    const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(data->size(), UINT32_MAX));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, m_atoms.incr, 32, 1, &size);
    const TransferKey key{requestor, property};
    // A client that asks again on the same property starts over.
    m_transfers[key] = Transfer{std::move(data), type};
    // The announcement is timed like a chunk, so a client that never deletes it does not hold the
    // text for good.
    Watch(key);
}

// The next chunk, once the client took the last; the empty chunk after the text ends the stream.
void X11Clipboard::SendChunk(const TransferKey& key)
{
    Transfer& transfer = m_transfers.at(key);
    // With chunks of 65535 bytes, a text of 150000 goes out as 65535, 65535 and 18930, then 0.
    const std::size_t length = std::min(m_chunk, transfer.data->size() - transfer.sent);
    xcb_change_property(m_display.Connection(), XCB_PROP_MODE_REPLACE, key.first, key.second, transfer.type, 8,
        static_cast<std::uint32_t>(length), transfer.data->data() + transfer.sent);
    transfer.sent += length;
    if (length == 0)
        Drop(key);
    else
        Watch(key);
}

// A client that has not taken the chunk in time is given up.
void X11Clipboard::Watch(const TransferKey& key)
{
    // The number identifies this wait: once a further chunk has gone out the count differs, and
    // the older timer does nothing.
    const unsigned chunks = ++m_transfers.at(key).chunks;
    m_display.QueueAfter(kReaderPatience, [this, key, chunks] {
        const auto found = m_transfers.find(key);
        if (found != m_transfers.end() && found->second.chunks == chunks)
            Drop(key);
    });
}

// The key must not refer into m_transfers, because it is still read after the entry is erased.
void X11Clipboard::Drop(const TransferKey& key)
{
    m_transfers.erase(key);
    // One window can receive several transfers on different properties, and they share its event
    // mask, so the events are turned off only with the last of them.
    const bool streaming =
        std::ranges::any_of(m_transfers, [&](const auto& each) { return each.first.first == key.first; });
    if (!streaming) {
        const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(m_display.Connection(), key.first, XCB_CW_EVENT_MASK, &none);
    }
}

void AnswerSelectionRequest(
    xcb_connection_t* connection, const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    // With an empty event mask the server delivers the event to the client that created the
    // requestor window, whatever events it selected.
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
}
