#pragma once
// Another client that owns CLIPBOARD while it lives, on a connection and a thread of its own, and
// answers requests for UTF-8 text the way it was made to: not at all, or as a hostile owner would.
// Once it has gone the selection has no owner.

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace x11::test {

class SelectionOwner {
public:
    enum class Way {
        Silent,           // never answers
        WrongType,        // answers with a property of another type
        EndlessStream,    // announces the largest paste in INCR chunks of 8 MiB and never ends them
        PassesAnnounced,  // announces two chunks of 8 MiB and sends more
        SlowStream,       // sends kSlowChunks chunks of kSlowChunkBytes, each kSlowChunkDelay after the last
    };
    static constexpr int kSlowChunks = 3;
    static constexpr std::size_t kSlowChunkBytes = 1000;
    static constexpr std::chrono::milliseconds kSlowChunkDelay{900};

    explicit SelectionOwner(Way way);
    ~SelectionOwner();
    SelectionOwner(const SelectionOwner&) = delete;
    SelectionOwner& operator=(const SelectionOwner&) = delete;

    // The INCR chunks it has written.
    int Chunks() const { return m_chunks; }

private:
    void Run();
    void Answer(const xcb_selection_request_event_t& request);
    void SendChunk(const xcb_property_notify_event_t& deleted);

    const Way m_way;
    xcb_connection_t* const m_connection;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE;
    xcb_atom_t m_utf8 = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    xcb_window_t m_requestor = XCB_NONE;
    xcb_atom_t m_property = XCB_NONE;
    std::atomic<int> m_chunks = 0;
    std::atomic<bool> m_ending = false;
    std::thread m_thread;
};

// Leaves CLIPBOARD without an owner.
void DisownClipboard();
// The window that owns CLIPBOARD now.
xcb_window_t ClipboardOwner();

}  // namespace x11::test
