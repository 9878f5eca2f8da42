/*
 * Turns the records of a metafile, one at a time, into drawing on a device context. Play checks a
 * record's size, has a reader copy and check its contents, and then makes the matching GDI call on
 * the context. Mapping, clip and saved levels are handled here instead, because the metafile's own
 * values have to be combined with those the context had at the start. Such changes go straight
 * into the context's state, so they are also written to its recorder when it has one. The
 * constructor saves the context and the destructor restores it, so a player has to outlive the
 * playing of its records.
 */
#include "platform/gdi/MetafilePlayer.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DevicePixels.h"
#include "platform/gdi/pixels/DibFormat.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileReading.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/gdi/Paths.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/pixels/PremultipliedOver.h"
#include "platform/gdi/pixels/RoundedQuotient.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/TextOutput.h"
#include "platform/ui/Rectangles.h"
#include "platform/win/MulDiv.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <utility>

namespace {

// Constructors push and destructors erase, so a playing started inside another one on the same
// thread stands behind it.
thread_local std::vector<MetafilePlayer*> t_playersRunning;

struct AxisMapping {
    std::int64_t windowOrigin;
    std::int64_t windowExtent;
    std::int64_t viewportOrigin;
    std::int64_t viewportExtent;
};

// page = context(rect + (metafile(logical) - frame) * rect length / frame length), as one mapping
// from the metafile's logical units: its window origin stays, the extents multiply, and the viewport
// origin takes the rest, rounded as the context rounds.
AxisMapping ComposedAxis(const AxisMapping& context, std::int64_t rectStart, std::int64_t rectLength,
    std::int64_t frameStart, std::int64_t frameLength, const AxisMapping& metafile)
{
    // With an unmapped context, a rectangle from 100 to 300, a frame from 0 to 100 and an unmapped
    // metafile, the offset is 100 * 100 = 10000, the viewport origin 10000 / 100 = 100 and the
    // extents 100 to 200, reduced to 1 to 2. Logical 10 then lands on 100 + 10 * 2 = 120. Keeping
    // the offset multiplied by frameLength leaves a single division, and so a single rounding, for
    // the origin.
    const std::int64_t offset = (rectStart - context.windowOrigin) * frameLength
                                + (metafile.viewportOrigin - frameStart) * rectLength;
    AxisMapping composed{metafile.windowOrigin, metafile.windowExtent * frameLength * context.windowExtent,
        context.viewportOrigin
            + RoundedQuotient(offset * context.viewportExtent, frameLength * context.windowExtent),
        metafile.viewportExtent * rectLength * context.viewportExtent};
    // The divisor is not negative, so an extent that mirrors the axis keeps its sign.
    const std::int64_t common = std::gcd(composed.windowExtent, composed.viewportExtent);
    composed.windowExtent /= common;
    composed.viewportExtent /= common;
    constexpr std::int64_t largest = std::numeric_limits<LONG>::max();
    // DcMapping holds the extents as LONG. Halving both together keeps their ratio, up to the bits
    // that the division drops.
    while (std::abs(composed.windowExtent) > largest || std::abs(composed.viewportExtent) > largest) {
        composed.windowExtent /= 2;
        composed.viewportExtent /= 2;
    }
    return composed;
}

AxisMapping XAxis(const DcMapping& mapping)
{
    return {mapping.windowOrigin.x, mapping.windowExtent.cx, mapping.viewportOrigin.x, mapping.viewportExtent.cx};
}

AxisMapping YAxis(const DcMapping& mapping)
{
    return {mapping.windowOrigin.y, mapping.windowExtent.cy, mapping.viewportOrigin.y, mapping.viewportExtent.cy};
}

bool PlayText(HDC dc, const ENHMETARECORD& record)
{
    const auto text = ReadText(record);
    // An empty list of advances goes on as null, which leaves the spacing to the font.
    return text
           && ExtTextOutWithAdvances(dc, text->text.ptlReference.x, text->text.ptlReference.y, text->text.fOptions,
                  &text->text.rcl, text->characters.data(), text->text.nChars,
                  text->advances.empty() ? nullptr : text->advances.data())
                  != FALSE;
}

bool PlayDib(HDC dc, const ENHMETARECORD& record)
{
    const auto dib = ReadDib(record);
    if (!dib)
        return false;
    const RECTL& to = dib->fixed.destination;
    const RECTL& from = dib->fixed.source;
    // The right and bottom fields of both rectangles hold a width and a height here, as
    // StretchDIBits takes them. The bits are still those inside the record, so the record has to
    // stay in place during the call.
    return StretchDIBits(dc, to.left, to.top, to.right, to.bottom, from.left, from.top, from.right, from.bottom,
               dib->bits, &dib->info, dib->fixed.usage, dib->fixed.rop)
           != 0;
}

bool PlayPoints(HDC dc, const ENHMETARECORD& record)
{
    const auto points = ReadPoints(record);
    if (!points)
        return false;
    const POINT* const data = points->data();
    const std::size_t count = points->size();
    switch (record.iType) {
    case EMR_POLYGON: return Polygon(dc, data, static_cast<int>(count)) != FALSE;
    case EMR_POLYLINE: return Polyline(dc, data, static_cast<int>(count)) != FALSE;
    case EMR_POLYBEZIER: return PolyBezier(dc, data, static_cast<DWORD>(count)) != FALSE;
    // Play sends four kinds here, so what remains is EMR_POLYBEZIERTO, which starts at the current
    // position.
    default: return PolyBezierTo(dc, data, static_cast<DWORD>(count)) != FALSE;
    }
}

// The object that a record names: a stock object, or one of the table.
HGDIOBJ NamedObject(DWORD name, HANDLETABLE* handles, UINT handleCount)
{
    // The high bit marks a stock object: 0x80000005 asks for stock object 5, while a plain 5 is
    // slot 5 of the table. Slot 0 names no object, and a slot not yet filled gives null, which
    // callers take as a failure.
    if (name & ENHMETA_STOCK_OBJECT)
        return GetStockObject(static_cast<int>(name & ~ENHMETA_STOCK_OBJECT));
    return name > 0 && name < handleCount ? handles->objectHandle[name] : nullptr;
}

}  // namespace

// The members are set in the order the class declares them, and the order matters: m_context and
// m_metafile take over the arguments before Save and Header are called through them. The mapping
// and clip are copied here because later records overwrite the context's, and both are needed
// again for each new mapping or clip.
MetafilePlayer::MetafilePlayer(
    HDC dc, std::shared_ptr<DeviceContext> context, std::shared_ptr<const Metafile> metafile, const RECT& rect)
    : m_dc(dc)
    , m_context(std::move(context))
    , m_metafile(std::move(metafile))
    , m_level(m_context->Save())
    , m_contextMapping(m_context->State().mapping)
    , m_contextClip(m_context->State().clip)
    , m_rect(rect)
    , m_handles(m_metafile->Header().nHandles, nullptr)
{
    const RECTL& frame = m_metafile->Header().rclFrame;
    const DcDevice& reference = m_metafile->Reference();
    // The frame is in hundredths of a millimetre, 2540 to the inch: an edge at 5080 on a reference
    // of 96 dots per inch lies at pixel 192.
    m_frame = RECT{MulDiv(frame.left, reference.dotsPerInchX, 2540), MulDiv(frame.top, reference.dotsPerInchY, 2540),
        MulDiv(frame.right, reference.dotsPerInchX, 2540), MulDiv(frame.bottom, reference.dotsPerInchY, 2540)};
    // A frame of no pixels plays at the scale of one.
    if (m_frame.right == m_frame.left)
        m_frame.right = m_frame.left + (m_rect.right - m_rect.left);
    if (m_frame.bottom == m_frame.top)
        m_frame.bottom = m_frame.top + (m_rect.bottom - m_rect.top);
    t_playersRunning.push_back(this);
    // Save was called on the context itself, so the recorder is told separately; the destructor
    // records the restore that matches this mark.
    if (MetafileRecorder* const recorder = m_context->Recorder())
        recorder->Mark(EMR_SAVEDC);
    // This needs m_frame and m_rect complete, as both go into the composed mapping.
    ApplyMapping();
}

MetafilePlayer::~MetafilePlayer()
{
    std::erase(t_playersRunning, this);
    // Going back to m_level also drops the levels that the metafile saved and did not restore. It
    // comes before the deletions so that the context has its former objects selected again when
    // those of the playing go.
    m_context->Restore(m_level);
    RecordRestore(m_level);
    // MakeObject refuses index 0, so the objects made start at slot 1.
    for (std::size_t index = 1; index < m_handles.size(); ++index) {
        if (m_handles[index])
            DeleteObject(m_handles[index]);
    }
}

MetafilePlayer* MetafilePlayer::Running(HDC dc)
{
    // The search runs from the back, so of two playings into one context the inner one is found.
    const auto found = std::find_if(t_playersRunning.rbegin(), t_playersRunning.rend(),
        [dc](const MetafilePlayer* player) { return player->m_dc == dc; });
    return found != t_playersRunning.rend() ? *found : nullptr;
}

DcMapping MetafilePlayer::Composed(const DcMapping& metafile) const
{
    const AxisMapping x = ComposedAxis(XAxis(m_contextMapping), m_rect.left, m_rect.right - m_rect.left, m_frame.left,
        m_frame.right - m_frame.left, XAxis(metafile));
    const AxisMapping y = ComposedAxis(YAxis(m_contextMapping), m_rect.top, m_rect.bottom - m_rect.top, m_frame.top,
        m_frame.bottom - m_frame.top, YAxis(metafile));
    DcMapping composed;
    // The extents carry the scale from frame to rectangle, and MM_TEXT would ignore them, whatever
    // mode the metafile itself has set.
    composed.mode = MM_ANISOTROPIC;
    composed.windowOrigin = POINT{static_cast<LONG>(x.windowOrigin), static_cast<LONG>(y.windowOrigin)};
    composed.windowExtent = SIZE{static_cast<LONG>(x.windowExtent), static_cast<LONG>(y.windowExtent)};
    composed.viewportOrigin = POINT{static_cast<LONG>(x.viewportOrigin), static_cast<LONG>(y.viewportOrigin)};
    composed.viewportExtent = SIZE{static_cast<LONG>(x.viewportExtent), static_cast<LONG>(y.viewportExtent)};
    // A metafile layout of 0 leaves the context's layout in force, so a playing into a mirrored
    // context stays mirrored.
    composed.layout = metafile.layout != 0 ? metafile.layout : m_contextMapping.layout;
    return composed;
}

// Has to follow each change of m_mapping that does not come with a restore, since the context
// holds just the composed result.
void MetafilePlayer::ApplyMapping()
{
    const DcMapping mapping = Composed(m_mapping);
    m_context->State().mapping = mapping;
    if (MetafileRecorder* const recorder = m_context->Recorder()) {
        // The mode is recorded first, because extents set under MM_TEXT would be ignored when the
        // recording is played.
        recorder->Value(EMR_SETMAPMODE, MM_ANISOTROPIC);
        recorder->Point(EMR_SETWINDOWORGEX, mapping.windowOrigin);
        recorder->Point(EMR_SETWINDOWEXTEX, POINT{mapping.windowExtent.cx, mapping.windowExtent.cy});
        recorder->Point(EMR_SETVIEWPORTORGEX, mapping.viewportOrigin);
        recorder->Point(EMR_SETVIEWPORTEXTEX, POINT{mapping.viewportExtent.cx, mapping.viewportExtent.cy});
    }
}

void MetafilePlayer::RecordRestore(int level) const
{
    if (MetafileRecorder* const recorder = m_context->Recorder())
        recorder->Value(EMR_RESTOREDC, static_cast<DWORD>(level));
}

void MetafilePlayer::SetClip(std::optional<PixelRegion> device)
{
    m_context->SetClip(std::move(device));
    if (MetafileRecorder* const recorder = m_context->Recorder()) {
        // The clip is read back from the state because the argument has been moved from. No clip
        // is recorded as a null region, which under RGN_COPY removes the clip.
        const std::optional<PixelRegion>& clip = m_context->State().clip;
        recorder->ClipRegion(RGN_COPY, clip ? &*clip : nullptr);
    }
}

// With a rectangle 200 wide and a frame 100 wide, a length of 3 becomes 6. The product is taken in
// 64 bits, as two LONG values can overflow 32.
LONG MetafilePlayer::ScaledX(LONG length) const
{
    return static_cast<LONG>(RoundedQuotient(
        static_cast<std::int64_t>(length) * (m_rect.right - m_rect.left), m_frame.right - m_frame.left));
}

LONG MetafilePlayer::ScaledY(LONG length) const
{
    return static_cast<LONG>(RoundedQuotient(
        static_cast<std::int64_t>(length) * (m_rect.bottom - m_rect.top), m_frame.bottom - m_frame.top));
}

bool MetafilePlayer::SetMappingPoint(DWORD type, POINT point)
{
    switch (type) {
    case EMR_SETWINDOWORGEX: m_mapping.windowOrigin = point; break;
    case EMR_SETVIEWPORTORGEX: m_mapping.viewportOrigin = point; break;
    default:
        // Extents are ignored under MM_TEXT, and the record still counts as played.
        if (m_mapping.mode != MM_ANISOTROPIC)
            return true;
        // A zero extent would leave the mapping without a scale to divide by. It is refused before
        // m_mapping changes.
        if (point.x == 0 || point.y == 0)
            return false;
        (type == EMR_SETWINDOWEXTEX ? m_mapping.windowExtent : m_mapping.viewportExtent) = SIZE{point.x, point.y};
        break;
    }
    ApplyMapping();
    return true;
}

// A negative level counts back from the latest save, a positive one up from the metafile's first.
// With three saves, -1 gives 3 + 1 - 1 = 3, and the context goes back to m_level + 3; level 1 goes
// to m_level + 1 and forgets all three. Level 0 is refused, as it would be the player's own save.
bool MetafilePlayer::RestoreLevel(int level)
{
    const int saved = static_cast<int>(m_savedMappings.size());
    const int restored = level < 0 ? saved + 1 + level : level;
    // The metafile restores only what it saved itself.
    if (restored < 1 || restored > saved || !m_context->Restore(m_level + restored))
        return false;
    RecordRestore(m_level + restored);
    // The context's restore brings back the composed mapping, so ApplyMapping is not needed, but
    // m_mapping has to return to the matching state or the next mapping record would build on the
    // wrong one.
    m_mapping = m_savedMappings[static_cast<std::size_t>(restored - 1)];
    m_savedMappings.resize(static_cast<std::size_t>(restored - 1));
    return true;
}

bool MetafilePlayer::SelectClip(int mode, const std::vector<RECT>& rects)
{
    // Copying no rectangles removes the metafile's own clip, which leaves the clip the context had
    // at the start rather than none.
    if (rects.empty() && mode == RGN_COPY) {
        SetClip(m_contextClip);
        return true;
    }
    // The recording context's device pixels are the frame's.
    const DcMapping frameMapping = Composed(DcMapping());
    std::vector<RECT> onPage;
    for (const RECT& rect : rects)
        onPage.push_back(frameMapping.ToPage(rect));
    // The rectangles go from frame pixels to the page and from there to device pixels, the units
    // in which clips are kept and combined.
    const PixelRegion device = m_context->ToDevice(PixelRegion(onPage));
    auto combined = CombinedRegion(m_context->DeviceClip(), device, mode);
    if (!combined)
        return false;
    // Modes such as RGN_COPY and RGN_OR can reach past the clip the context started with, so the
    // result is cut back to it.
    if (m_contextClip)
        combined->Intersect(*m_contextClip);
    SetClip(std::move(*combined));
    return true;
}

bool MetafilePlayer::ClipToPath(int mode)
{
    // SelectClipPath works on the context's clip alone and knows nothing of the one from the
    // start, so its result is narrowed afterwards. Without a starting clip it stands as it is.
    if (SelectClipPath(m_dc, mode) == FALSE)
        return false;
    if (m_contextClip) {
        PixelRegion clip = m_context->State().clip.value_or(*m_contextClip);
        clip.Intersect(*m_contextClip);
        SetClip(std::move(clip));
    }
    return true;
}

bool MetafilePlayer::MakeObject(const ENHMETARECORD& record, HANDLETABLE* handles, UINT handleCount)
{
    // The record kinds handled here begin with the table index, so it can be read before the kind
    // is known. It is checked against the table before anything is made, so a bad index leaves no
    // object behind.
    const auto index = ReadRecord<MetaValue>(record);
    if (!index || index->value == 0 || index->value >= handleCount)
        return false;
    HGDIOBJ made = nullptr;
    switch (record.iType) {
    case EMR_CREATEPEN: {
        const auto pen = ReadRecord<MetaCreatePen>(record);
        if (!pen)
            return false;
        const LONG width = pen->pen.lopnWidth.x;
        // Widths of 0 and 1 pass unscaled, so a thin line stays thin in a large rectangle; at
        // double scale a width of 3 becomes 6.
        made = CreatePen(static_cast<int>(pen->pen.lopnStyle), width > 1 ? ScaledX(width) : width, pen->pen.lopnColor);
        break;
    }
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
        auto brush = ReadBrush(record);
        if (!brush)
            return false;
        made = GdiHandleTable::Open(std::move(brush));
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        const auto font = ReadRecord<MetaCreateFont>(record);
        if (!font)
            return false;
        LOGFONTW scaled = font->font;
        // The name in the record may fill the whole array, so its last character is made the
        // terminator.
        scaled.lfFaceName[LF_FACESIZE - 1] = L'\0';
        // Scaling keeps 0 as 0, which lets the font mapper choose, and a negative height, which
        // means the character height, stays negative.
        scaled.lfHeight = ScaledY(scaled.lfHeight);
        scaled.lfWidth = ScaledX(scaled.lfWidth);
        made = CreateFontIndirectW(&scaled);
        break;
    }
    default: return false;
    }
    if (!made)
        return false;
    HGDIOBJ& slot = handles->objectHandle[index->value];
    // The former object of the slot is deleted once the new one exists, so a failed creation
    // leaves the slot as it was.
    if (slot)
        DeleteObject(slot);
    slot = made;
    return true;
}

RECT MetafilePlayer::DeviceOf(const RECT& recorded) const
{
    // Taking the box of the mapped region gives ordered edges under a mirrored layout too.
    return m_context->ToDevice(PixelRegion(Composed(DcMapping()).ToPage(recorded))).Box();
}

void MetafilePlayer::BlendOver(const RECT& device, const PixelImage& pixels)
{
    const LONG width = device.right - device.left;
    const LONG height = device.bottom - device.top;
    DrawDeviceRect(*m_context, device, [&](std::uint32_t& under, LONG x, LONG y) {
        // Doubling keeps the half pixel of the centre in whole numbers. For 2 pixels stretched
        // over 4, x from 0 to 3 gives 2/8, 6/8, 10/8 and 14/8, so columns 0, 0, 1, 1. As x stays
        // below width, the result stays below the image's width.
        const LONG fromX = (2 * x + 1) * pixels.Width() / (2 * width);
        const LONG fromY = (2 * y + 1) * pixels.Height() / (2 * height);
        under = PremultipliedOver(pixels.At(fromX, fromY), under);
    });
}

bool MetafilePlayer::Blend(const ENHMETARECORD& record)
{
    const auto blend = ReadBlend(record);
    if (!blend)
        return false;
    const PixelImage& pixels = blend->pixels;
    const RECT device =
        DeviceOf(RECT{blend->at.x, blend->at.y, blend->at.x + pixels.Width(), blend->at.y + pixels.Height()});
    // A picture shrunk to nothing is a success with nothing to draw; the test also keeps BlendOver
    // from dividing by a width or height of 0.
    if (!IsRectEmpty(&device))
        BlendOver(device, pixels);
    return true;
}

bool MetafilePlayer::Vectors(const ENHMETARECORD& record)
{
    // The script is read before the landing place is known to have pixels, so that m_vectors is
    // fed the drawing even when nothing of it shows.
    const auto vectors = ReadVectors(record, m_vectors);
    if (!vectors)
        return false;
    const RECT device = DeviceOf(vectors->area);
    if (IsRectEmpty(&device))
        return true;
    const auto paint = [&](cairo_t* cairo) {
        // ReadVectors accepts just positive sizes, so neither divisor is 0. An area 100 wide on a
        // device rectangle 200 wide is drawn at scale 2, from vectors and not from stretched
        // pixels.
        cairo_scale(cairo, static_cast<double>(device.right - device.left) / (vectors->area.right - vectors->area.left),
            static_cast<double>(device.bottom - device.top) / (vectors->area.bottom - vectors->area.top));
        cairo_set_source_surface(cairo, vectors->drawn.get(), 0, 0);
        cairo_paint(cairo);
    };
    // A recording context, which has no pixels, keeps the drawing as vectors of its own.
    if (MetafileRecorder* const recorder = m_context->Recorder()) {
        recorder->Vectors(device, paint);
        return true;
    }
    PixelImage pixels(device.right - device.left, device.bottom - device.top);
    // The surface draws straight into the memory of pixels, so it is finished before they are read
    // and destroyed before they go. Its ARGB32 format is premultiplied, which is what BlendOver
    // expects.
    cairo_surface_t* const surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.Data()), CAIRO_FORMAT_ARGB32, pixels.Width(), pixels.Height(), pixels.Width() * 4);
    cairo_t* const cairo = cairo_create(surface);
    paint(cairo);
    cairo_destroy(cairo);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    BlendOver(device, pixels);
    return true;
}

// The table comes from the caller and need not be the player's own; records that make, select or
// fill with an object use the one given here. Sizes are checked first, since the readers judge
// what a record holds by its nSize.
bool MetafilePlayer::Play(const ENHMETARECORD& record, HANDLETABLE* handles, UINT handleCount)
{
    if (record.nSize < sizeof(EMR) || record.nSize % sizeof(DWORD) != 0)
        return false;
    // A record of this metafile ends inside it.
    if (const std::size_t left = m_metafile->BytesFrom(&record); left > 0 && record.nSize > left)
        return false;
    switch (record.iType) {
    case EMR_HEADER:
    case EMR_EOF: return true;
    case EMR_SAVEDC:
        m_context->Save();
        if (MetafileRecorder* const recorder = m_context->Recorder())
            recorder->Mark(EMR_SAVEDC);
        // One mapping is pushed for each save of the context, which is what lets RestoreLevel use
        // the same number for both.
        m_savedMappings.push_back(m_mapping);
        return true;
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_EXTCREATEFONTINDIRECTW: return MakeObject(record, handles, handleCount);
    case EMR_EXTTEXTOUTW: return PlayText(m_dc, record);
    case EMR_STRETCHDIBITS: return PlayDib(m_dc, record);
    case EMR_ALPHABLEND: return Blend(record);
    case EMR_VECTORDRAWING: return Vectors(record);
    case EMR_GRADIENTFILL: {
        const auto gradient = ReadGradient(record);
        if (!gradient)
            return false;
        const bool triangles = gradient->mode == GRADIENT_FILL_TRIANGLE;
        return GradientFill(m_dc, gradient->vertices.data(), static_cast<ULONG>(gradient->vertices.size()),
                   triangles ? static_cast<const void*>(gradient->triangles.data()) : gradient->rects.data(),
                   static_cast<ULONG>(triangles ? gradient->triangles.size() : gradient->rects.size()), gradient->mode)
               != FALSE;
    }
    case EMR_BEGINPATH: return BeginPath(m_dc) != FALSE;
    case EMR_ENDPATH: return EndPath(m_dc) != FALSE;
    case EMR_CLOSEFIGURE: return CloseFigure(m_dc) != FALSE;
    case EMR_FILLPATH: return FillPath(m_dc) != FALSE;
    case EMR_STROKEPATH: return StrokePath(m_dc) != FALSE;
    case EMR_STROKEANDFILLPATH: return StrokeAndFillPath(m_dc) != FALSE;
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIERTO: return PlayPoints(m_dc, record);
    case EMR_EXTSELECTCLIPRGN: {
        const auto clip = ReadRecord<MetaClipRegion>(record);
        // An unreadable fixed part and a list shorter than its count both end as no rectangles at
        // all, which fails, unlike a count of 0, which SelectClip accepts under RGN_COPY.
        const auto rects = clip ? ReadItems<RECT>(record, sizeof *clip, clip->count) : std::nullopt;
        return rects && SelectClip(static_cast<int>(clip->mode), *rects);
    }
    case EMR_FILLRGN: {
        const auto fill = ReadRecord<MetaFillRect>(record);
        const HGDIOBJ brush = fill ? NamedObject(fill->brush, handles, handleCount) : nullptr;
        return brush && FillRect(m_dc, &fill->rect, static_cast<HBRUSH>(brush)) != 0;
    }
    case EMR_RECTANGLE:
    case EMR_INTERSECTCLIPRECT:
    case EMR_BITBLT: {
        const auto shape = ReadRecord<MetaRect>(record);
        if (!shape)
            return false;
        const RECTL& rect = shape->rect;
        if (record.iType == EMR_RECTANGLE)
            return Rectangle(m_dc, rect.left, rect.top, rect.right, rect.bottom) != FALSE;
        if (record.iType == EMR_INTERSECTCLIPRECT)
            return IntersectClipRect(m_dc, rect.left, rect.top, rect.right, rect.bottom) != ERROR;
        // For this kind right and bottom are passed as width and height, while the two calls above
        // take them as edges.
        return PatBlt(m_dc, rect.left, rect.top, rect.right, rect.bottom, shape->rop) != FALSE;
    }
    case EMR_MOVETOEX:
    case EMR_LINETO:
    case EMR_SETWINDOWORGEX:
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_SETVIEWPORTEXTEX: {
        const auto point = ReadRecord<MetaPoint>(record);
        if (!point)
            return false;
        if (record.iType == EMR_MOVETOEX)
            return MoveToEx(m_dc, point->point.x, point->point.y, nullptr) != FALSE;
        if (record.iType == EMR_LINETO)
            return LineTo(m_dc, point->point.x, point->point.y) != FALSE;
        return SetMappingPoint(record.iType, point->point);
    }
    default: break;
    }
    // The kinds left carry a single value, so it is read once for the switch below; an unknown
    // kind fails either way.
    const auto value = ReadRecord<MetaValue>(record);
    if (!value)
        return false;
    switch (record.iType) {
    case EMR_SETBKCOLOR: return SetBkColor(m_dc, value->value) != CLR_INVALID;
    case EMR_SETTEXTCOLOR: return SetTextColor(m_dc, value->value) != CLR_INVALID;
    case EMR_SETBKMODE: return SetBkMode(m_dc, static_cast<int>(value->value)) != 0;
    case EMR_SETPOLYFILLMODE: return SetPolyFillMode(m_dc, static_cast<int>(value->value)) != 0;
    case EMR_SELECTCLIPPATH: return ClipToPath(static_cast<int>(value->value));
    case EMR_SETLAYOUT:
        // Other bits are refused before the layout changes. A value of 0 is accepted and falls
        // back to the context's layout in Composed.
        if ((value->value & ~(LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED)) != 0)
            return false;
        m_mapping.layout = value->value;
        ApplyMapping();
        return true;
    case EMR_SETTEXTALIGN: return SetTextAlign(m_dc, value->value) != GDI_ERROR;
    case EMR_RESTOREDC: return RestoreLevel(static_cast<int>(value->value));
    case EMR_SELECTOBJECT: {
        const HGDIOBJ object = NamedObject(value->value, handles, handleCount);
        return object && SelectObject(m_dc, object) != nullptr;
    }
    case EMR_SETMAPMODE:
        if (value->value != MM_TEXT && value->value != MM_ANISOTROPIC)
            return false;
        m_mapping.mode = static_cast<int>(value->value);
        // MM_TEXT resets the extents but keeps the origins. A change to MM_ANISOTROPIC keeps the
        // extents as they are until records set them.
        if (m_mapping.mode == MM_TEXT) {
            m_mapping.windowExtent = SIZE{1, 1};
            m_mapping.viewportExtent = SIZE{1, 1};
        }
        ApplyMapping();
        return true;
    default: return false;
    }
}
