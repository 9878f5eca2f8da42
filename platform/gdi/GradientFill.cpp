/*
 * Checks a gradient call, then turns each mesh into a box of device pixels and a function that
 * gives the colour at a point. Shade runs that function over the box; FillRect and FillTriangle
 * differ in the function they hand it. The vertex indexes of all meshes are checked before the
 * first one is drawn, so a refused call leaves the pixels as they were. A call that passes is
 * drawn first and then handed to the context's recorder, if it has one.
 */
#include "platform/gdi/GradientFill.h"

#include "platform/gdi/DevicePixels.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/ui/Rectangles.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace {

using Channels = std::array<double, 3>;

struct DevicePoint {
    double x = 0;
    double y = 0;
};

Channels ChannelsOf(const TRIVERTEX& vertex)
{
    // The low byte is dropped: 0xFF00 and 0xFFFF both give 255.
    return {static_cast<double>(vertex.Red >> 8), static_cast<double>(vertex.Green >> 8),
            static_cast<double>(vertex.Blue >> 8)};
}

std::uint32_t PixelOf(const Channels& channels)
{
    // Rounds to the nearest value, so 127.5 becomes 128; the clamp keeps small arithmetic errors
    // at either end from wrapping round in the byte.
    const auto byte = [](double value) { return static_cast<BYTE>(std::clamp(std::lround(value), 0L, 255L)); };
    return OpaquePixel(RGB(byte(channels[0]), byte(channels[1]), byte(channels[2])));
}

Channels Mixed(const Channels& from, const Channels& to, double share)
{
    Channels mixed;
    for (std::size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = from[i] + (to[i] - from[i]) * share;
    return mixed;
}

// Where the vertex lies among the context's device pixels, as an edge between them.
DevicePoint ToDevice(const DeviceContext& context, const TRIVERTEX& vertex)
{
    const POINT page = context.ToPage(POINT{vertex.x, vertex.y});
    // An edge mirrors to the width less x, without the further 1 that a pixel's index needs: in a
    // width of 100, edge 0 lands on edge 100, the far side of pixel 99.
    const double x = context.State().mapping.Mirrored() ? context.MirrorWidth() - page.x : page.x;
    return {x, static_cast<double>(page.y)};
}

// The device pixels whose page rectangle spans the points, with their colour for each pixel's centre.
template <class ColourAt>
void Shade(DeviceContext& context, const RECT& page, const ColourAt& colourAt)
{
    const RECT device = context.ToDevice(PixelRegion(page)).Box();
    if (IsRectEmpty(&device))
        return;
    // The x and y are offsets within the device rectangle, and the added half moves to the pixel's
    // centre. A pixel for which no colour comes back is left as it was.
    DrawDeviceRect(context, device, [&](std::uint32_t& pixel, LONG x, LONG y) {
        if (const std::optional<Channels> colour = colourAt(DevicePoint{device.left + x + 0.5, device.top + y + 0.5}))
            pixel = PixelOf(*colour);
    });
}

RECT PageBox(const DeviceContext& context, std::initializer_list<const TRIVERTEX*> vertices)
{
    constexpr LONG kMost = std::numeric_limits<LONG>::max();
    constexpr LONG kLeast = std::numeric_limits<LONG>::min();
    // Starts inside out, so the first vertex sets all four sides and the vertices may come in any
    // order.
    RECT box{kMost, kMost, kLeast, kLeast};
    for (const TRIVERTEX* vertex : vertices) {
        const POINT page = context.ToPage(POINT{vertex->x, vertex->y});
        box = RECT{std::min(box.left, page.x), std::min(box.top, page.y), std::max(box.right, page.x),
                   std::max(box.bottom, page.y)};
    }
    return box;
}

void FillRect(DeviceContext& context, const TRIVERTEX& first, const TRIVERTEX& second, bool horizontal)
{
    const DevicePoint from = ToDevice(context, first);
    const DevicePoint to = ToDevice(context, second);
    const double start = horizontal ? from.x : from.y;
    // Negative when the second vertex lies left of or above the first, or when mirroring swaps
    // them. The share still runs from 0 to 1: with a start of 100 and a span of -100, a centre at
    // 75.5 gives 0.245.
    const double span = (horizontal ? to.x : to.y) - start;
    const Channels fromColour = ChannelsOf(first);
    const Channels toColour = ChannelsOf(second);
    Shade(context, PageBox(context, {&first, &second}), [&](DevicePoint at) -> std::optional<Channels> {
        // A span of 0 would divide by zero, so the first colour is used. From edge 0 to edge 4 the
        // four centres give 0.125, 0.375, 0.625 and 0.875; red going from 0 to 255 starts at
        // 31.875, drawn as 32.
        const double share = span == 0 ? 0.0 : std::clamp(((horizontal ? at.x : at.y) - start) / span, 0.0, 1.0);
        return Mixed(fromColour, toColour, share);
    });
}

void FillTriangle(DeviceContext& context, const TRIVERTEX& a, const TRIVERTEX& b, const TRIVERTEX& c)
{
    const DevicePoint p = ToDevice(context, a);
    const DevicePoint q = ToDevice(context, b);
    const DevicePoint r = ToDevice(context, c);
    // Twice the triangle's area, its sign set by the order of the vertices. It is 0 when they lie
    // on one line, and the weights below divide by it.
    const double area = (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
    if (area == 0)
        return;
    const std::array<Channels, 3> colours{ChannelsOf(a), ChannelsOf(b), ChannelsOf(c)};
    Shade(context, PageBox(context, {&a, &b, &c}), [&](DevicePoint at) -> std::optional<Channels> {
        // Each weight is the share of the area that the point spans with the two other vertices,
        // so it is 1 at its own vertex, and the sign of the area cancels out. For corners (0,0),
        // (4,0) and (0,4) the area is 16, and the centre (0.5,0.5) gives u 0.75, v 0.125 and w
        // 0.125.
        const double u = ((q.x - at.x) * (r.y - at.y) - (r.x - at.x) * (q.y - at.y)) / area;
        const double v = ((r.x - at.x) * (p.y - at.y) - (p.x - at.x) * (r.y - at.y)) / area;
        const double w = 1 - u - v;
        // A negative weight means that the point is beyond one of the sides. A weight of exactly
        // 0, on a side, still draws.
        if (u < 0 || v < 0 || w < 0)
            return std::nullopt;
        Channels mixed;
        for (std::size_t i = 0; i < mixed.size(); ++i)
            mixed[i] = u * colours[0][i] + v * colours[1][i] + w * colours[2][i];
        return mixed;
    });
}

template <class Mesh, class Indexes>
bool NamesVertices(std::span<const Mesh> meshes, ULONG vertexCount, const Indexes& indexes)
{
    // The callable turns a mesh into an array of its indexes, so both mesh types share this test.
    // An index equal to the vertex count is already out of range.
    return std::ranges::all_of(meshes, [&](const Mesh& mesh) {
        return std::ranges::all_of(indexes(mesh), [vertexCount](ULONG index) { return index < vertexCount; });
    });
}

}  // namespace

BOOL GradientFill(HDC dc, const TRIVERTEX* vertices, ULONG vertexCount, const void* meshes, ULONG meshCount, ULONG mode)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    // The mode is unsigned and the triangle mode is the highest, so one comparison refuses all
    // others.
    if (vertices == nullptr || meshes == nullptr || vertexCount == 0 || meshCount == 0 || mode > GRADIENT_FILL_TRIANGLE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::span<const TRIVERTEX> points(vertices, vertexCount);
    std::span<const std::byte> recorded;
    if (mode == GRADIENT_FILL_TRIANGLE) {
        // The mode alone decides how the untyped array is read; the caller must pass meshCount
        // items of the matching type.
        const std::span<const GRADIENT_TRIANGLE> triangles(static_cast<const GRADIENT_TRIANGLE*>(meshes), meshCount);
        if (!NamesVertices(triangles, vertexCount, [](const GRADIENT_TRIANGLE& t) {
                return std::array{t.Vertex1, t.Vertex2, t.Vertex3};
            })) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // Meshes are drawn in array order, so where two overlap the later one's colours stay.
        for (const GRADIENT_TRIANGLE& triangle : triangles)
            FillTriangle(*context, points[triangle.Vertex1], points[triangle.Vertex2], points[triangle.Vertex3]);
        recorded = std::as_bytes(triangles);
    } else {
        const std::span<const GRADIENT_RECT> rects(static_cast<const GRADIENT_RECT*>(meshes), meshCount);
        if (!NamesVertices(rects, vertexCount, [](const GRADIENT_RECT& r) { return std::array{r.UpperLeft, r.LowerRight}; })) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        for (const GRADIENT_RECT& rect : rects)
            FillRect(*context, points[rect.UpperLeft], points[rect.LowerRight], mode == GRADIENT_FILL_RECT_H);
        recorded = std::as_bytes(rects);
    }
    // The recorder gets the vertices as the caller gave them, in logical coordinates, and the
    // meshes as plain bytes, which is why their count and the mode go along. Both are views of the
    // caller's arrays.
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Gradient(points, recorded, meshCount, mode);
    return TRUE;
}
