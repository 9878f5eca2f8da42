#pragma once
// Reads selections that other clients own, on the display thread: the owner is asked for each
// target in turn until one answers, and its answer is read whole or in INCR chunks into a hidden
// window of the display thread, which also owns the process's selections. What an owner hands over
// is outside input and bounded: a reply of a type or format other than the target's, a value above the
// conversion's largest, or an INCR stream that passes the size it announced (the largest when it
// announced none) is refused whole, and an owner that sends nothing for two seconds, or has not
// finished after thirty, is given up: a large paste on a slow machine takes longer than two seconds,
// while a stream of a byte every second would hold the pasting thread for weeks. Conversions are read
// one after the other.

#include "platform/ui/x11/X11Atoms.h"
#include "platform/ui/x11/X11Display.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class X11SelectionReader {
public:
    static constexpr std::chrono::milliseconds kPatience{2000};
    static constexpr std::chrono::milliseconds kLongestRead{30000};

    // A target and the type and format that its value comes in.
    struct Target {
        xcb_atom_t name = XCB_NONE;
        xcb_atom_t type = XCB_NONE;
        std::uint8_t format = 8;
    };
    struct Conversion {
        xcb_atom_t selection = XCB_NONE;
        std::vector<Target> targets;  // the preferred first
        std::size_t largest = 0;          // in bytes
        xcb_timestamp_t time = XCB_CURRENT_TIME;
        // With the value and the target it came as, or nothing.
        std::function<void(std::optional<std::string> value, xcb_atom_t target)> done;
    };

    // Makes the window, before the display thread starts.
    X11SelectionReader(X11Display& display, const X11Atoms& atoms);

    xcb_window_t Window() const { return m_window; }

    // On the display thread from here on.
    void Read(Conversion conversion);
    // The owners' answers: true for an event about the window's conversions.
    bool Handle(const xcb_generic_event_t& event);

private:
    void Ask(std::size_t target);
    void AwaitOwner();
    void Answered(const xcb_selection_notify_event_t& event);
    void ChunkArrived();
    void Finish(std::optional<std::string> value);

    X11Display& m_display;
    const X11Atoms& m_atoms;
    const xcb_window_t m_window;

    std::deque<Conversion> m_waiting;  // the first is being read
    unsigned m_awaited = 0;            // counts the waits for the owner, so that a late timeout misses
    std::chrono::steady_clock::time_point m_givenUpAt;  // of the first
    std::size_t m_target = 0;          // of the first's targets
    bool m_incremental = false;
    std::size_t m_announced = 0;
    std::string m_received;
};
