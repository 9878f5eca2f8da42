#pragma once
// The pixels of one top-level window, with the lock that every drawing into them and every look at
// them holds: the windows inside a top-level window may belong to other threads, each drawing with
// device contexts of its own.

#include "platform/gdi/pixels/PixelImage.h"

#include <mutex>

class DrawingSurface {
public:
    DrawingSurface(int width, int height);
    explicit DrawingSurface(PixelImage image);

    // Keeps the pixels that the old and new sizes share; new ones start transparent black.
    void Resize(int width, int height);
    SIZE Size() const;
    // Runs draw(image) under the lock.
    template <class Drawing>
    void Draw(Drawing&& draw)
    {
        const std::lock_guard guard(m_lock);
        draw(m_image);
    }
    // Runs draw(image, the source's image) under both locks; the source is another surface.
    template <class Drawing>
    void DrawFrom(const DrawingSurface& source, Drawing&& draw)
    {
        const std::scoped_lock guard(m_lock, source.m_lock);
        draw(m_image, static_cast<const PixelImage&>(source.m_image));
    }
    // As PixelImage::Copy, under the lock.
    PixelImage Copy(const RECT& rect) const;

private:
    mutable std::mutex m_lock;
    PixelImage m_image;
};
