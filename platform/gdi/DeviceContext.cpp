#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/pixels/GlyphMask.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/StockObjects.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/Rectangles.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/MulDiv.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

namespace {

// std::fill, for a long run mostly in copies of its start, which go many pixels at a time: a screen's
// backgrounds and gradients are filled a run at a time.
void FillRun(std::span<std::uint32_t> run, std::uint32_t pixel)
{
    constexpr std::size_t kStart = 16;
    const std::size_t start = std::min(run.size(), kStart);
    std::fill_n(run.data(), start, pixel);
    for (std::size_t filled = start; filled < run.size();) {
        const std::size_t copied = std::min(filled, run.size() - filled);
        std::memcpy(run.data() + filled, run.data(), copied * sizeof(pixel));
        filled += copied;
    }
}

// The stock object, held by the context for good measure: stock objects never go.
HeldObject HeldStock(HGDIOBJ handle, const void* context)
{
    auto object = GdiHandleTable::FindAny(handle);
    object->Hold(context, false);
    return HeldObject(handle, std::move(object), context);
}

// Fills the run from the row's pixel at the column on, stepping by step (1 or -1) through the row.
void CopyRun(std::span<std::uint32_t> run, std::span<const std::uint32_t> row, int column, int step)
{
    const auto count = static_cast<std::ptrdiff_t>(run.size());
    if (step > 0)
        std::copy_n(row.begin() + column, count, run.begin());
    else
        std::reverse_copy(row.begin() + column + 1 - count, row.begin() + column + 1, run.begin());
}

}  // namespace

SIZE DcDevice::Pixels() const
{
    if (page)
        return *page;
    const RECT screen = PrimaryMonitor().screen;
    return SIZE{screen.right - screen.left, screen.bottom - screen.top};
}

SIZE DcDevice::Millimetres() const
{
    const SIZE pixels = Pixels();
    return SIZE{MulDiv(pixels.cx, 254, dotsPerInchX * 10), MulDiv(pixels.cy, 254, dotsPerInchY * 10)};
}

DeviceContext::DeviceContext(Target target)
    : DeviceContext(std::move(target), false)
{
}

DeviceContext::DeviceContext(Target target, bool memory, const DcDevice& device)
    : GdiObject(false)
    , m_target(std::move(target))
    , m_memory(memory)
    , m_device(device)
{
    DcState& state = m_states.emplace_back();
    state.pen = HeldStock(GetStockObject(BLACK_PEN), this);
    state.brush = HeldStock(GetStockObject(WHITE_BRUSH), this);
    state.palette = HeldStock(GetStockObject(DEFAULT_PALETTE), this);
    state.font = HeldStock(GetStockObject(SYSTEM_FONT), this);
    if (m_memory) {
        state.bitmap = HeldStock(Bitmap::Default(), this);
        SelectBitmapTarget();
    }
}

DeviceContext::~DeviceContext() = default;

// The constructor is private: make_shared cannot reach it.
std::shared_ptr<DeviceContext> DeviceContext::MakeMemory(const DcDevice& device)
{
    return std::shared_ptr<DeviceContext>(new DeviceContext(Target(), true, device));
}

std::shared_ptr<DeviceContext> DeviceContext::MakePage(const DcDevice& device)
{
    const SIZE page = device.page.value_or(SIZE{});
    PixelImage paper(page.cx, page.cy);
    std::fill_n(paper.Data(), static_cast<std::size_t>(paper.Width()) * static_cast<std::size_t>(paper.Height()),
        OpaquePixel(RGB(255, 255, 255)));
    Target target{std::make_shared<DrawingSurface>(std::move(paper)), POINT{},
        PixelRegion(RECT{0, 0, page.cx, page.cy}), page.cx};
    return std::shared_ptr<DeviceContext>(new DeviceContext(std::move(target), false, device));
}

std::shared_ptr<DeviceContext> DeviceContext::MakeRecording(
    const DcDevice& device, std::unique_ptr<MetafileRecorder> recorder)
{
    // Nothing to draw on, but clipped as the reference device is, so that a clip set on it is what
    // the recording keeps rather than nothing.
    Target target;
    const SIZE pixels = device.Pixels();
    target.clip = PixelRegion(RECT{0, 0, pixels.cx, pixels.cy});
    target.width = pixels.cx;
    std::shared_ptr<DeviceContext> context(new DeviceContext(std::move(target), false, device));
    context->m_recorder = std::move(recorder);
    return context;
}

std::shared_ptr<DeviceContext> DeviceContext::Of(HDC dc)
{
    auto context = GdiHandleTable::Find<DeviceContext>(dc);
    if (!context)
        SetLastError(ERROR_INVALID_HANDLE);
    return context;
}

const Pen& DeviceContext::CurrentPen() const
{
    return State().pen.As<Pen>();
}

const Brush& DeviceContext::CurrentBrush() const
{
    return State().brush.As<Brush>();
}

const Font& DeviceContext::CurrentFont() const
{
    return State().font.As<Font>();
}

HGDIOBJ DeviceContext::Select(HGDIOBJ handle)
{
    auto object = GdiHandleTable::FindAny(handle);
    if (!object)
        return nullptr;
    DcState& state = State();
    HeldObject* slot = nullptr;
    switch (object->Kind()) {
    case GdiObjectKind::Pen: slot = &state.pen; break;
    case GdiObjectKind::Brush: slot = &state.brush; break;
    case GdiObjectKind::Palette: slot = &state.palette; break;
    case GdiObjectKind::Font: slot = &state.font; break;
    case GdiObjectKind::Bitmap: slot = m_memory ? &state.bitmap : nullptr; break;
    case GdiObjectKind::DeviceContext:
    case GdiObjectKind::Region:
    case GdiObjectKind::EnhMetaFile: break;
    }
    const bool bitmap = object->Kind() == GdiObjectKind::Bitmap;
    if (!slot || !object->Hold(this, bitmap))
        return nullptr;
    const HGDIOBJ previous = slot->Handle();
    *slot = HeldObject(handle, std::move(object), this);
    if (bitmap)
        SelectBitmapTarget();
    return previous;
}

int DeviceContext::Save()
{
    m_states.push_back(State());
    return static_cast<int>(m_states.size()) - 1;
}

bool DeviceContext::Restore(int level)
{
    const int saved = static_cast<int>(m_states.size()) - 1;
    const int restored = level < 0 ? saved + 1 + level : level;
    if (restored < 1 || restored > saved)
        return false;
    m_states.erase(m_states.begin() + restored, m_states.end());
    if (m_memory)
        SelectBitmapTarget();
    return true;
}

void DeviceContext::SelectBitmapTarget()
{
    const Bitmap& bitmap = State().bitmap.As<Bitmap>();
    const SIZE size = bitmap.Size();
    m_target = Target{bitmap.Surface(), POINT{}, PixelRegion(RECT{0, 0, size.cx, size.cy}), size.cx};
}

PixelRegion DeviceContext::SurfaceArea(const PixelRegion& page) const
{
    if (!m_target.surface)
        return PixelRegion();
    PixelRegion inSurface = ToDevice(page);
    inSurface.Intersect(DeviceClip());
    inSurface.Offset(m_target.origin.x, m_target.origin.y);
    return inSurface;
}

template <class RunChanger>
void DeviceContext::ChangeRunsOf(PixelImage& image, PixelRegion& inSurface, RunChanger&& change) const
{
    // The surface may have shrunk since the context was made.
    inSurface.Intersect(RECT{0, 0, image.Width(), image.Height()});
    const POINT origin = m_target.origin;
    const bool mirrored = State().mapping.Mirrored();
    const LONG width = m_target.width;
    for (const RECT& part : inSurface.Rects()) {
        const int device = part.left - origin.x;
        const int x = mirrored ? width - 1 - device : device;
        for (int y = part.top; y < part.bottom; ++y) {
            const auto run = image.Row(y).subspan(
                static_cast<std::size_t>(part.left), static_cast<std::size_t>(part.right - part.left));
            change(run, x, y - origin.y, mirrored ? -1 : 1);
        }
    }
}

template <class RunChanger>
void DeviceContext::ChangeRuns(const PixelRegion& area, RunChanger&& change)
{
    PixelRegion inSurface = SurfaceArea(area);
    if (inSurface.Empty())
        return;
    m_target.surface->Draw([&](PixelImage& image) { ChangeRunsOf(image, inSurface, change); });
    const RECT drawn = inSurface.Box();
    UnionRect(&m_drawn, &m_drawn, &drawn);
}

template <class Changer>
void DeviceContext::ChangePixels(const PixelRegion& area, Changer&& change)
{
    ChangeRuns(area, [&](std::span<std::uint32_t> run, int x, int y, int step) {
        for (std::uint32_t& pixel : run) {
            change(pixel, x, y);
            x += step;
        }
    });
}

void DeviceContext::DrawDevicePixels(const std::function<void(PixelImage&, POINT, const PixelRegion&)>& draw)
{
    if (!m_target.surface)
        return;
    PixelRegion inSurface = DeviceClip();
    inSurface.Offset(m_target.origin.x, m_target.origin.y);
    m_target.surface->Draw([&](PixelImage& image) {
        inSurface.Intersect(RECT{0, 0, image.Width(), image.Height()});
        if (!inSurface.Empty())
            draw(image, m_target.origin, inSurface);
    });
    const RECT drawn = inSurface.Box();
    UnionRect(&m_drawn, &m_drawn, &drawn);
}

void DeviceContext::Fill(const PixelRegion& area, COLORREF colour)
{
    ChangeRuns(area, [pixel = OpaquePixel(colour)](std::span<std::uint32_t> run, int, int, int) { FillRun(run, pixel); });
}

void DeviceContext::Paint(const PixelRegion& area, const Brush& brush)
{
    if (const std::optional<COLORREF> colour = brush.Colour())
        Fill(area, *colour);
    else if (brush.Paints())
        ChangePixels(area, [&brush](std::uint32_t& target, int x, int y) { target = brush.PixelAt(x, y); });
}

void DeviceContext::Invert(const PixelRegion& area, const Brush& brush)
{
    if (brush.Paints()) {
        ChangePixels(
            area, [&brush](std::uint32_t& target, int x, int y) { target ^= brush.PixelAt(x, y) & 0x00FFFFFF; });
    }
}

void DeviceContext::Copy(const PixelRegion& area, const PixelImage& image, POINT at)
{
    if (State().mapping.Mirrored() && State().mapping.PreservesBitmaps()) {
        // Flipped twice, by the image and by the layout, the bitmap shows as it is.
        const int last = at.x + image.Width() - 1;
        ChangeRuns(area.Mirrored(2 * at.x + image.Width()), [&](std::span<std::uint32_t> run, int x, int y, int step) {
            CopyRun(run, image.Row(y - at.y), last - x, -step);
        });
        return;
    }
    ChangeRuns(area, [&](std::span<std::uint32_t> run, int x, int y, int step) {
        CopyRun(run, image.Row(y - at.y), x - at.x, step);
    });
}

bool DeviceContext::CopyFrom(const DeviceContext& source, const RECT& from, POINT to)
{
    const std::shared_ptr<DrawingSurface>& sourceSurface = source.m_target.surface;
    if (!m_target.surface || !sourceSurface || sourceSurface == m_target.surface || source.State().mapping.Mirrored())
        return false;
    const int width = from.right - from.left;
    PixelRegion area(RECT{to.x, to.y, to.x + width, to.y + from.bottom - from.top});
    // Page pixel (x, y) of the area takes pixel (first + step * x, y + shift) of the source's surface.
    int first = from.left + source.m_target.origin.x - to.x;
    int step = 1;
    if (State().mapping.Mirrored() && State().mapping.PreservesBitmaps()) {
        // As Copy does: flipped twice, the pixels show as they are.
        area = area.Mirrored(2 * to.x + width);
        first = from.left + source.m_target.origin.x + to.x + width - 1;
        step = -1;
    }
    const int shift = from.top + source.m_target.origin.y - to.y;
    PixelRegion inSurface = SurfaceArea(area);
    if (inSurface.Empty())
        return true;
    m_target.surface->DrawFrom(*sourceSurface, [&](PixelImage& image, const PixelImage& sourceImage) {
        // Only the pixels that the source's surface has.
        const int left = step > 0 ? -first : first - sourceImage.Width() + 1;
        inSurface.Intersect(
            SurfaceArea(PixelRegion(RECT{left, -shift, left + sourceImage.Width(), sourceImage.Height() - shift})));
        ChangeRunsOf(image, inSurface, [&](std::span<std::uint32_t> run, int x, int y, int runStep) {
            CopyRun(run, sourceImage.Row(y + shift), first + step * x, step * runStep);
        });
    });
    const RECT drawn = inSurface.Box();
    UnionRect(&m_drawn, &m_drawn, &drawn);
    return true;
}

PixelRegion DeviceContext::ToPage(const PixelRegion& logical) const
{
    std::vector<RECT> rects = logical.Rects();
    for (RECT& rect : rects)
        rect = ToPage(rect);
    return PixelRegion(rects);
}

PixelRegion DeviceContext::ToDevice(const PixelRegion& page) const
{
    return State().mapping.Mirrored() ? page.Mirrored(m_target.width) : page;
}

PixelRegion DeviceContext::DeviceClip() const
{
    PixelRegion clip = m_target.clip;
    clip.Offset(-m_target.origin.x, -m_target.origin.y);
    if (State().clip)
        clip.Intersect(*State().clip);
    return clip;
}

void DeviceContext::Blend(const PixelRegion& area, const GlyphMask& mask, POINT at, COLORREF colour)
{
    const bool mirrored = State().mapping.Mirrored();
    const std::uint32_t pixel = OpaquePixel(colour);
    // The glyphs are not mirrored: the mask's columns run along the surface's either way.
    ChangeRuns(area, [&](std::span<std::uint32_t> run, int x, int y, int) {
        const int column = mirrored ? mask.Width() - 1 - (x - at.x) : x - at.x;
        const auto coverages = mask.Row(y - at.y).subspan(static_cast<std::size_t>(column), run.size());
        auto coverage = coverages.begin();
        for (std::uint32_t& target : run) {
            if (const int covered = *coverage++; covered != 0) {
                std::uint32_t blended = 0xFF000000u;
                for (const int shift : {0, 8, 16}) {
                    const int under = static_cast<int>((target >> shift) & 0xFF);
                    const int over = static_cast<int>((pixel >> shift) & 0xFF);
                    blended |= static_cast<std::uint32_t>(under + ((over - under) * covered + 127) / 255) << shift;
                }
                target = blended;
            }
        }
    });
}

std::optional<std::uint32_t> DeviceContext::PixelAt(POINT page) const
{
    if (!m_target.surface)
        return std::nullopt;
    const SIZE size = m_target.surface->Size();
    PixelRegion inClip = ToDevice(PixelRegion(RECT{page.x, page.y, page.x + 1, page.y + 1}));
    inClip.Intersect(DeviceClip());
    inClip.Offset(m_target.origin.x, m_target.origin.y);
    inClip.Intersect(RECT{0, 0, size.cx, size.cy});
    if (inClip.Empty())
        return std::nullopt;
    return m_target.surface->Copy(inClip.Box()).At(0, 0);
}

DeviceContext::Pixels DeviceContext::Read(const RECT& page) const
{
    Pixels pixels{PixelImage(page.right - page.left, page.bottom - page.top), RECT{}};
    if (!m_target.surface)
        return pixels;
    const bool mirrored = State().mapping.Mirrored();
    RECT inSurface = ToDevice(PixelRegion(page)).Box();
    if (IsRectEmpty(&inSurface))
        return pixels;
    OffsetRect(&inSurface, m_target.origin.x, m_target.origin.y);
    const SIZE size = m_target.surface->Size();
    const RECT bounds{0, 0, size.cx, size.cy};
    pixels.image = m_target.surface->Copy(inSurface);
    if (mirrored)
        pixels.image = pixels.image.Flipped();
    if (IntersectRect(&pixels.valid, &inSurface, &bounds)) {
        OffsetRect(&pixels.valid, -m_target.origin.x, -m_target.origin.y);
        pixels.valid = ToDevice(PixelRegion(pixels.valid)).Box();
    }
    return pixels;
}

int DeviceContext::ClipBox(RECT& box) const
{
    const PixelRegion page = ToDevice(DeviceClip());
    box = page.Box();
    if (IsRectEmpty(&box))
        return NULLREGION;
    box = State().mapping.FromPage(box);
    return RegionKind(page);
}

RECT DeviceContext::TakeDrawnArea()
{
    return std::exchange(m_drawn, RECT{});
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
