#include "graphics/GrfxMemDC.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/Rectangles.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The bitmap of the thread's last part, kept for the next part of its size: a window painted frame
// after frame would otherwise make a bitmap of its size, and have its memory paged in, every time.
class KeptBitmap {
public:
    KeptBitmap() = default;
    ~KeptBitmap()
    {
        if (m_bitmap)
            DeleteObject(m_bitmap);
    }
    KeptBitmap(const KeptBitmap&) = delete;
    KeptBitmap& operator=(const KeptBitmap&) = delete;

    // The kept bitmap when it has the size, cleared to transparent black as a new one starts when asked,
    // and no longer kept; null otherwise.
    HBITMAP Take(SIZE size, bool clear)
    {
        if (!m_bitmap || size.cx != m_size.cx || size.cy != m_size.cy)
            return nullptr;
        if (clear) {
            GdiHandleTable::Find<Bitmap>(m_bitmap)->Surface()->Draw([](PixelImage& image) {
                for (int y = 0; y < image.Height(); ++y)
                    std::ranges::fill(image.Row(y), 0u);
            });
        }
        return std::exchange(m_bitmap, nullptr);
    }
    // Keeps the bitmap in place of the one kept before.
    void Keep(HBITMAP bitmap, SIZE size)
    {
        if (m_bitmap)
            DeleteObject(m_bitmap);
        m_bitmap = bitmap;
        m_size = size;
    }

private:
    HBITMAP m_bitmap = nullptr;
    SIZE m_size{};
};

thread_local KeptBitmap t_keptBitmap;

}  // namespace

CGrfxMemDC::CGrfxMemDC(CDC* target, const RECT* rect, Ground ground)
    : m_target(target)
{
    RECT clip;
    m_target->GetClipBox(&clip);
    if (!rect || !IntersectRect(&m_rect, rect, &clip))
        m_rect = rect ? RECT{} : clip;
    CreateCompatibleDC(m_target);
    POINT corners[] = {{m_rect.left, m_rect.top}, {m_rect.right, m_rect.bottom}};
    m_target->LPtoDP(corners, 2);
    m_size = SIZE{std::abs(corners[1].x - corners[0].x), corners[1].y - corners[0].y};
    if (const HBITMAP kept = t_keptBitmap.Take(m_size, ground == Ground::kCleared))
        m_bitmap.Attach(kept);
    else
        m_bitmap.CreateCompatibleBitmap(m_target, m_size.cx, m_size.cy);
    m_previousBitmap = SelectObject(&m_bitmap);
    SetMapMode(m_target->GetMapMode());
    SetViewportOrg(-m_rect.left, -m_rect.top);
}

CGrfxMemDC::~CGrfxMemDC()
{
    Flush(RECT{-1, -1, -1, -1});
    SelectObject(m_previousBitmap);
    // An empty part has the stock bitmap, which is nobody's to keep.
    if (m_size.cx > 0 && m_size.cy > 0)
        t_keptBitmap.Keep(static_cast<HBITMAP>(m_bitmap.Detach()), m_size);
    else
        m_bitmap.DeleteObject();
    DeleteDC();
}

void CGrfxMemDC::Flush(const RECT& area)
{
    RECT copied = m_rect;
    if (area.left != -1 || area.top != -1 || area.right != -1 || area.bottom != -1) {
        if (!IntersectRect(&copied, &area, &m_rect))
            return;
    }
    if (IsRectEmpty(&copied))
        return;
    m_target->BitBlt(copied.left, copied.top, copied.right - copied.left, copied.bottom - copied.top, this,
        copied.left, copied.top, SRCCOPY);
}
