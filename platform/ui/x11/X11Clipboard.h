#pragma once
// The display's CLIPBOARD for the back end's text. A copy in the program keeps the text and takes the
// selection for the reader's window (X11SelectionReader.h), which serves other clients from that
// copy (as UTF-8, Latin-1 with "?" for other characters, or the list of those conversions), in INCR
// chunks when the text is larger than a quarter of the largest request; a client that stops reading
// chunks is dropped after five seconds. The copy is the paste while the process owns the selection; once
// another client takes it, a paste reads that client's text, as UTF-8 or else Latin-1 and at most
// kLargestPaste of it. A paste asks the display thread either way, while the pasting thread waits,
// serving the messages sent to it.

#include "platform/ui/x11/X11Atoms.h"
#include "platform/ui/x11/X11Display.h"
#include "platform/ui/x11/X11SelectionReader.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class X11Clipboard {
public:
    static constexpr std::chrono::milliseconds kReaderPatience{5000};
    static constexpr std::size_t kLargestPaste = std::size_t{64} << 20;
    static constexpr std::size_t kLargestTargetList = 64 * 1024;

    X11Clipboard(X11Display& display, const X11Atoms& atoms, X11SelectionReader& reader);

    // From any thread. Nothing empties the clipboard, which the process still takes.
    void SetText(std::optional<std::string> text);
    std::optional<std::string> Text();
    // Whether a paste would find text, asked without reading it.
    bool HasText();

    // On the display thread: true for an event of the selection.
    bool Handle(const xcb_generic_event_t& event);

private:
    // An INCR stream to a client, by its window and property.
    struct Transfer {
        std::shared_ptr<const std::string> data;
        xcb_atom_t type = XCB_NONE;
        std::size_t sent = 0;
        unsigned chunks = 0;  // so that a timeout set for an earlier chunk misses
    };
    using TransferKey = std::pair<xcb_window_t, xcb_atom_t>;
    struct Paste;

    std::optional<std::string> Ask(bool probe);
    void Fetch(const std::shared_ptr<Paste>& paste, bool probe);
    bool OffersText(std::string_view targets) const;
    void Take(unsigned generation);
    void Lose(const xcb_selection_clear_event_t& event);
    void Serve(const xcb_selection_request_event_t& request);
    bool Answer(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property);
    void Send(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, std::shared_ptr<const std::string> data);
    void SendChunk(const TransferKey& key);
    void Watch(const TransferKey& key);
    void Drop(const TransferKey& key);

    X11Display& m_display;
    const X11Atoms& m_atoms;
    const xcb_window_t m_window;  // the reader's
    const std::size_t m_chunk;  // the largest property written at once

    std::mutex m_lock;
    std::shared_ptr<const std::string> m_copy;
    unsigned m_generation = 0;  // counts the copies taken, so that the loss of an earlier one misses

    // The display thread's.
    unsigned m_taken = 0;              // the generation the selection was last taken for
    std::uint16_t m_takeRequest = 0;   // the sequence of that request
    std::map<TransferKey, Transfer> m_transfers;
    X11SelectionReader& m_reader;
};

// An owner's answer to a request for a selection: the property that holds the value now, or XCB_NONE
// for a refusal.
void AnswerSelectionRequest(
    xcb_connection_t* connection, const xcb_selection_request_event_t& request, xcb_atom_t property);
