#pragma once
// A sender of a window's results: the e-mail outbox, the Telegram sender or the uploader of the
// publishing layer. While one sends, the window's main frame holds it in its slot, and the window
// does not close; the layer sets and clears the slot as the sending starts and ends. Until that
// layer comes no sender is ever at work.

#include "platform/win/BaseTypes.h"

class CVantorFrameSender {
public:
    // The slots, in the order in which a close asks them.
    enum Slot { kEmail, kTelegram, kUploader, kSlotCount };

    // The operations of WM_APP_THREAD_CALL by which a sender takes and leaves its slot of the main
    // frame, on the frame's thread: a record's first slot points at the Slot, its second at the sender.
    // The frame leaves a slot that names another sender as it is.
    static constexpr WPARAM kSenderStartedOperation = 42;
    static constexpr WPARAM kSenderEndedOperation = 43;

    virtual void BringProgressToTop() = 0;
    // On the frame's thread as a run ends, before its sender goes: windows that call back let go.
    virtual void OnRunEnded() {}

protected:
    ~CVantorFrameSender() = default;
};
