#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/ui/Rectangles.h"
#include "platform/win/ErrorCodes.h"

#include <cairo.h>

#include <cassert>
#include <utility>

namespace {

// A cairo context over an image, for the time of one drawing.
class ImageCanvas {
public:
    explicit ImageCanvas(PixelImage& image)
        : m_surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.Data()),
              CAIRO_FORMAT_ARGB32, image.Width(), image.Height(), image.Width() * 4))
        , m_context(cairo_create(m_surface))
    {
        // The image's rows follow each other without a gap, as cairo lays out ARGB32 rows.
        assert(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.Width()) == image.Width() * 4);
    }
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;
    ~ImageCanvas()
    {
        cairo_destroy(m_context);
        cairo_surface_finish(m_surface);
        cairo_surface_destroy(m_surface);
    }

    cairo_t* Context() const { return m_context; }

private:
    cairo_surface_t* const m_surface;
    cairo_t* const m_context;
};

}  // namespace

DeviceContext::DeviceContext(Target target)
    : GdiObject(false)
    , m_target(std::move(target))
{
}

void DeviceContext::Fill(const RECT& rect, COLORREF colour)
{
    if (!m_target.surface)
        return;
    PixelRegion area(rect);
    area.Offset(m_target.origin.x, m_target.origin.y);
    area.Intersect(m_target.clip);
    if (area.Empty())
        return;
    m_target.surface->Draw([&](PixelImage& image) {
        // The surface may have shrunk since the context was made.
        area.Intersect(RECT{0, 0, image.Width(), image.Height()});
        if (area.Empty())
            return;
        const ImageCanvas canvas(image);
        cairo_t* const context = canvas.Context();
        cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(context, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
        for (const RECT& part : area.Rects())
            cairo_rectangle(context, part.left, part.top, part.right - part.left, part.bottom - part.top);
        cairo_fill(context);
    });
    const RECT drawn = area.Box();
    UnionRect(&m_drawn, &m_drawn, &drawn);
}

int DeviceContext::ClipBox(RECT& box) const
{
    box = m_target.clip.Box();
    if (IsRectEmpty(&box))
        return NULLREGION;
    OffsetRect(&box, -m_target.origin.x, -m_target.origin.y);
    return m_target.clip.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT DeviceContext::TakeDrawnArea()
{
    return std::exchange(m_drawn, RECT{});
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    const auto context = GdiHandleTable::Find<DeviceContext>(dc);
    const auto resolved = Brush::Resolve(brush);
    if (!context || !resolved || !rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (const auto colour = resolved->Colour())
        context->Fill(*rect, *colour);
    return 1;
}

int GetClipBox(HDC dc, LPRECT box)
{
    const auto context = GdiHandleTable::Find<DeviceContext>(dc);
    if (!context || !box) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    return context->ClipBox(*box);
}
