#pragma once
// The message through which a worker asks a window to run one of its operations on the window's own
// thread: wParam is the operation code (numbered per receiving window class), lParam the record below.
//
// Sent (the usual way): the sender builds a record that owns nothing on its stack, points the slots
// at its own variables and the result at its result variable, and sends. Posted: the sender builds an
// owning record on the heap, stores the values into its cells and posts; the receiver deletes the
// record after handling it when it owns its slots.

#include "platform/ui/messages/WindowMessages.h"
#include "platform/win/BaseTypes.h"

#include <array>
#include <memory>

inline constexpr UINT WM_APP_THREAD_CALL = WM_USER + 1;

class CUtilWorkingThreadMessageData {
public:
    static constexpr int kSlots = 10;

    // An owning record gets that many 4-byte cells (at most kSlots, zeroed) in its first slots.
    CUtilWorkingThreadMessageData(bool ownsSlots, int cells);
    virtual ~CUtilWorkingThreadMessageData() = default;
    CUtilWorkingThreadMessageData(const CUtilWorkingThreadMessageData&) = delete;
    CUtilWorkingThreadMessageData& operator=(const CUtilWorkingThreadMessageData&) = delete;

    bool OwnsSlots() const { return m_ownsSlots; }

    std::array<void*, kSlots> m_slots{};  // argument k in slot k - 1
    void* m_result = nullptr;              // where the receiver writes its result, or null

private:
    const bool m_ownsSlots;
    std::array<std::unique_ptr<int>, kSlots> m_cells;
};
