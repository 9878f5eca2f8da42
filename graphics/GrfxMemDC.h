#pragma once
// An off-screen copy of part of a device context: drawing on it goes into a bitmap of the part's
// device size, under the target's mapping moved so that the part's logical coordinates land on the
// bitmap from (0, 0), and reaches the target in one copy when it is flushed or ends. The bitmap
// starts transparent black unless its painter covers every pixel of the part; the thread keeps it for
// its next part of the same size.

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

class CGrfxMemDC : public CDC {
public:
    // kCovered leaves the kept bitmap as the last part left it, for a painter that draws every pixel.
    enum class Ground { kCleared, kCovered };

    // The part is the rectangle, in the target's logical coordinates, cut to the target's clip box;
    // the clip box when none is given.
    CGrfxMemDC(CDC* target, const RECT* rect, Ground ground = Ground::kCleared);
    // Flushes the whole part, then deletes the context, keeping the bitmap for the thread.
    ~CGrfxMemDC() override;

    CDC* Target() const { return m_target; }
    const RECT& Part() const { return m_rect; }
    // Copies the area of the part to the same logical place of the target; (-1, -1, -1, -1) is the
    // whole part.
    void Flush(const RECT& area);

private:
    CDC* const m_target;
    RECT m_rect;
    SIZE m_size;  // of the bitmap
    CBitmap m_bitmap;
    CBitmap* m_previousBitmap = nullptr;
};
