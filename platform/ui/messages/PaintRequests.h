#pragma once
// The paint requests of a thread, kept by its message queue under the dispatcher lock. A window's
// request holds the part of its client area that waits to be painted (in client coordinates),
// whether its background waits to be erased and whether its frame waits to be painted; it lasts
// while a part or the frame waits.

#include "platform/gdi/pixels/PixelRegion.h"
#include "platform/ui/messages/MessageFilter.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <vector>

enum class EraseRequest { Keep, Set, Clear };

struct UpdateState {
    PixelRegion area;
    bool erase = false;
    bool frame = false;
};

class PaintRequests {
public:
    // depth: how many windows the window is inside. A request is made only for a part or a frame;
    // erasing alone changes a request that is there.
    void Add(HWND window, unsigned depth, const PixelRegion& area, EraseRequest erase, bool frame);
    // Validates the part, or with none the whole request; true when that took a frame that waited.
    bool Validate(HWND window, const PixelRegion* area);
    // Takes the request whole, or its erasing and frame only, leaving the part to paint; the part
    // comes back either way.
    UpdateState Take(HWND window, bool whole);
    // The bounds of the part that waits (empty when only the frame or erasing does); nothing
    // without a request.
    std::optional<RECT> Box(HWND window) const;
    // The window whose request WM_PAINT goes to next among those the filter takes: the shallowest,
    // so that a window paints before the windows inside it, then the oldest.
    std::optional<HWND> First(const MessageFilter& filter) const;
    bool Empty() const { return m_requests.empty(); }

private:
    struct Request {
        HWND window;
        unsigned depth;
        UpdateState state;
    };

    std::vector<Request>::iterator Of(HWND window);
    void RemoveWhenDone(std::vector<Request>::iterator request);

    std::vector<Request> m_requests;
};
