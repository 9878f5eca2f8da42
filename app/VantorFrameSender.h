#pragma once
// A sender of a window's results: the e-mail outbox, the Telegram sender or the uploader of the
// publishing layer. While one sends, the window's main frame holds it in its slot, and the window
// does not close; the layer sets and clears the slot as the sending starts and ends. Until that
// layer comes no sender is ever at work.

class CVantorFrameSender {
public:
    // The slots, in the order in which a close asks them.
    enum Slot { kEmail, kTelegram, kUploader, kSlotCount };

    virtual void BringProgressToTop() = 0;

protected:
    ~CVantorFrameSender() = default;
};
