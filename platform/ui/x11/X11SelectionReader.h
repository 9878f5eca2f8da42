#pragma once
// Pastes from another client's CLIPBOARD, on the display thread: the owner is asked for UTF-8 text,
// then for Latin-1, and its answer is read whole or in INCR chunks into a window of the display
// thread. What the owner hands over is outside input and bounded: a reply of another type, a text
// above kLargestPaste, or an INCR stream that passes the size it announced (kLargestPaste when it
// announced none) is refused whole, and an owner that has not finished after two seconds is given
// up. Pastes are read one after the other.

#include "platform/ui/x11/X11Atoms.h"
#include "platform/ui/x11/X11Display.h"
#include "platform/win/BaseTypes.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

class X11SelectionReader {
public:
    static constexpr std::size_t kLargestPaste = std::size_t{64} << 20;
    static constexpr std::chrono::milliseconds kPatience{2000};

    // Between the pasting thread and the display thread: the text, or nothing, is there once the
    // event is set.
    struct Paste {
        Paste();
        ~Paste();
        Paste(const Paste&) = delete;
        Paste& operator=(const Paste&) = delete;

        const HANDLE done;
        std::optional<std::string> text;
    };

    // Into the window, which reports its property changes.
    X11SelectionReader(X11Display& display, const X11Atoms& atoms, xcb_window_t window);

    // On the display thread from here on.
    void Read(std::shared_ptr<Paste> paste);
    // The owner's answers: true for an event about the paste window.
    bool Handle(const xcb_generic_event_t& event);

private:
    void Ask(xcb_atom_t target);
    void Answered(const xcb_selection_notify_event_t& event);
    void ChunkArrived();
    void Finish(std::optional<std::string> text);

    X11Display& m_display;
    const X11Atoms& m_atoms;
    const xcb_window_t m_window;

    std::deque<std::shared_ptr<Paste>> m_waiting;  // the first is being read
    unsigned m_reading = 0;                        // counts the pastes begun, so that a late timeout misses
    xcb_atom_t m_target = XCB_NONE;
    bool m_incremental = false;
    std::size_t m_announced = 0;
    std::string m_received;
};
