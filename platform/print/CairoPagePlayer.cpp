/*
 * Replays the records of an enhanced metafile page as cairo drawing. PlayAll hands each record to
 * Play, which checks its size and passes it to a method for its kind; a record that is refused is
 * counted and the page goes on. Pens, brushes, colours, the mapping and the current position live
 * in m_state, while the clip and the path live in the cairo context, so saving and restoring must
 * treat both together. The drawing methods set the cairo matrix, logical or device, before they
 * add coordinates.
 */
#include "platform/print/CairoPagePlayer.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileReading.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/TextLine.h"
#include "platform/gdi/TextOutput.h"

#include <cairo.h>

#include <array>
#include <cstring>
#include <numbers>
#include <numeric>
#include <string_view>

namespace {

constexpr int kOpaque = 2;
// TA_CENTER (6) contains the bit of TA_RIGHT (2), and TA_BASELINE (24) that of TA_BOTTOM (8). Each
// is therefore the mask of its direction, and the masked value must be compared whole, not bit by
// bit.
constexpr UINT kHorizontalAlign = TA_CENTER;
constexpr UINT kVerticalAlign = TA_BASELINE;

// An image surface holding a copy of the pixels: RGB24 for GDI's copies and patterns, which put the
// colours and leave the alpha byte unread, ARGB32 for premultiplied pixels blended over the page.
cairo_surface_t* SurfaceOf(const PixelImage& image, cairo_format_t format = CAIRO_FORMAT_RGB24)
{
    cairo_surface_t* const surface = cairo_image_surface_create(format, image.Width(), image.Height());
    // Cairo chooses the stride, which may exceed the image's row, so the rows are copied one at a
    // time.
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* const data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.Height(); ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, image.Row(y).data(), image.Row(y).size_bytes());
    // Cairo must be told that the pixels were written behind its back. The caller owns the surface
    // and destroys it.
    cairo_surface_mark_dirty(surface);
    return surface;
}

void AddRect(cairo_t* cairo, const RECT& rect)
{
    cairo_rectangle(cairo, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace

// The matrix the caller set is kept as the device matrix, on which UseDevice and UseLogical build.
// The state starts with stock objects, so pen, brush and font can be used before the page selects
// any. The object table is sized by the header's handle count, and slot 0 stays unused.
CairoPagePlayer::CairoPagePlayer(cairo_t* cairo, const Metafile& page)
    : m_cairo(cairo)
    , m_page(page)
    , m_width(page.Header().szlDevice.cx)
    , m_objects(page.Header().nHandles)
{
    cairo_get_matrix(cairo, &m_device);
    m_state.pen = GdiHandleTable::Find<Pen>(GetStockObject(BLACK_PEN));
    m_state.brush = GdiHandleTable::Find<Brush>(GetStockObject(WHITE_BRUSH));
    m_state.font = GdiHandleTable::Find<Font>(GetStockObject(SYSTEM_FONT));
}

void CairoPagePlayer::PlayAll()
{
    cairo_save(m_cairo);
    for (const ENHMETARECORD* record : m_page.Records()) {
        if (!Play(*record))
            ++m_skipped;
    }
    // Saves the page left open are closed, so that the caller's state comes back.
    if (!m_saved.empty())
        Restore(1);
    cairo_restore(m_cairo);
}

void CairoPagePlayer::UseDevice()
{
    cairo_set_matrix(m_cairo, &m_device);
}

// Sets the matrix from logical units to the page, starting afresh from the device matrix. The step
// set last acts on a point first. With window origin 10, extents 2 to 1 and viewport origin 100,
// logical 15 becomes (15 - 10) * 2 + 100 = 110; on a mirrored page 1000 wide it then lands at 890.
void CairoPagePlayer::UseLogical()
{
    const DcMapping& mapping = m_state.mapping;
    UseDevice();
    // Device pixel x shows at width - 1 - x: its left edge at width - x.
    if (mapping.Mirrored()) {
        cairo_translate(m_cairo, m_width, 0);
        cairo_scale(m_cairo, -1, 1);
    }
    cairo_translate(m_cairo, mapping.viewportOrigin.x, mapping.viewportOrigin.y);
    cairo_scale(m_cairo, static_cast<double>(mapping.viewportExtent.cx) / mapping.windowExtent.cx,
        static_cast<double>(mapping.viewportExtent.cy) / mapping.windowExtent.cy);
    cairo_translate(m_cairo, -mapping.windowOrigin.x, -mapping.windowOrigin.y);
}

// Turns the mirroring back within one box, so that text or a bitmap keeps its place but reads the
// right way round. Each point goes to 2 * x + width minus itself: for x = 10 and width = 20, 10
// and 30 change places and the box covers itself.
void CairoPagePlayer::Unmirror(double x, double width)
{
    if (!m_state.mapping.Mirrored())
        return;
    cairo_translate(m_cairo, 2 * x + width, 0);
    cairo_scale(m_cairo, -1, 1);
}

void CairoPagePlayer::SetColour(COLORREF colour)
{
    cairo_set_source_rgb(m_cairo, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

void CairoPagePlayer::SetFillRule()
{
    cairo_set_fill_rule(m_cairo, m_state.fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

void CairoPagePlayer::FillWithBrush()
{
    SetFillRule();
    // A brush that paints nothing leaves the path standing, so it is dropped below; otherwise it
    // would join the next figure.
    if (SetBrush(*m_state.brush))
        cairo_fill(m_cairo);
    cairo_new_path(m_cairo);
}

// Makes the brush the cairo source and answers whether there is anything to paint with: false for
// a brush with neither a colour nor a pattern. The caller must have set its matrix already,
// because the pattern is aligned by it.
bool CairoPagePlayer::SetBrush(const Brush& brush)
{
    if (const auto colour = brush.Colour()) {
        SetColour(*colour);
        return true;
    }
    if (brush.Pattern().Width() == 0)
        return false;
    // Patterns line up with the device's pixels, whatever the mapping.
    cairo_surface_t* const surface = SurfaceOf(brush.Pattern());
    cairo_pattern_t* const pattern = cairo_pattern_create_for_surface(surface);
    // The pattern holds its own reference to the surface, as the context later does to the
    // pattern, so both can be let go here at once.
    cairo_surface_destroy(surface);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t toDevice;
    cairo_get_matrix(m_cairo, &toDevice);
    // A cairo pattern matrix leads from user space to the pattern. Given the current matrix, it
    // turns logical coordinates into device ones, which cancels the mapping's scale and offset for
    // the tiles.
    cairo_pattern_set_matrix(pattern, &toDevice);
    cairo_set_source(m_cairo, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

void CairoPagePlayer::StrokeWithPen()
{
    const Pen& pen = *m_state.pen;
    if (!pen.Draws()) {
        cairo_new_path(m_cairo);
        return;
    }
    SetColour(pen.Colour());
    // The width is in units of the matrix in force at the stroke, so the line grows with the
    // mapping.
    cairo_set_line_width(m_cairo, pen.Width());
    cairo_stroke(m_cairo);
}

double CairoPagePlayer::PenCentre() const
{
    // GDI's pen of width w covers the pixels from w / 2 before the point, rounded down.
    const int width = m_state.pen->Width();
    // The second division is an integer one, so widths 1 and 3 give 0.5 and width 2 gives 0. Added
    // to a point, it puts an odd line's centre in the middle of a pixel.
    return width / 2.0 - width / 2;
}

// Finds an object by the name a record uses: a stock object when the flag bit is set, else a slot
// of the page's table. Slot 0, a number past the table and a slot not yet filled all give null.
std::shared_ptr<const GdiObject> CairoPagePlayer::Named(DWORD name) const
{
    if (name & ENHMETA_STOCK_OBJECT)
        return GdiHandleTable::FindAny(GetStockObject(static_cast<int>(name & ~ENHMETA_STOCK_OBJECT)));
    return name > 0 && name < m_objects.size() ? m_objects[name] : nullptr;
}

bool CairoPagePlayer::MakeObject(const ENHMETARECORD& record)
{
    const auto index = ReadRecord<MetaValue>(record);
    if (!index || index->value == 0 || index->value >= m_objects.size())
        return false;
    std::shared_ptr<const GdiObject> made;
    switch (record.iType) {
    case EMR_CREATEPEN:
        // Other pen styles are refused. A width of 0, GDI's thinnest line, becomes 1.
        if (const auto pen = ReadRecord<MetaCreatePen>(record); pen && (pen->pen.lopnStyle == PS_SOLID || pen->pen.lopnStyle == PS_NULL))
            made = std::make_shared<Pen>(static_cast<int>(pen->pen.lopnStyle), std::max<LONG>(pen->pen.lopnWidth.x, 1),
                pen->pen.lopnColor, false);
        break;
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEDIBPATTERNBRUSHPT: made = ReadBrush(record); break;
    case EMR_EXTCREATEFONTINDIRECTW:
        if (auto font = ReadRecord<MetaCreateFont>(record)) {
            // The name comes from the record and may fill the whole array, so its end is set here.
            font->font.lfFaceName[LF_FACESIZE - 1] = L'\0';
            made = std::make_shared<Font>(font->font, false);
        }
        break;
    default: break;
    }
    if (!made)
        return false;
    // A slot may be filled again. An object still selected lives on, since the state shares its
    // ownership.
    m_objects[index->value] = std::move(made);
    return true;
}

// A negative level counts back from the newest save, a positive one from the oldest. With three
// saves, -1 gives 3 + 1 - 1 = 3 and undoes one, while 1 undoes all three. Level 0 and levels
// beyond the saves are refused with nothing changed.
bool CairoPagePlayer::Restore(int level)
{
    const int saved = static_cast<int>(m_saved.size());
    const int restored = level < 0 ? saved + 1 + level : level;
    if (restored < 1 || restored > saved)
        return false;
    while (static_cast<int>(m_saved.size()) >= restored) {
        m_state = m_saved.back();
        m_saved.pop_back();
        // One for each cairo_save made with EMR_SAVEDC, so that the clip returns together with the
        // state.
        cairo_restore(m_cairo);
    }
    return true;
}

bool CairoPagePlayer::PlayText(const ENHMETARECORD& record)
{
    const auto recorded = ReadText(record);
    if (!recorded)
        return false;
    const EMRTEXT& text = recorded->text;
    const RECT box{text.rcl.left, text.rcl.top, text.rcl.right, text.rcl.bottom};
    UseLogical();
    // The opaque box is filled in logical coordinates, before the text's own move and rotation, so
    // it stays upright under slanted text.
    if (text.fOptions & ETO_OPAQUE) {
        AddRect(m_cairo, box);
        SetColour(m_state.backColour);
        cairo_fill(m_cairo);
    }
    const ResolvedFont& font = m_state.font->Resolved();
    const std::wstring shown = font.Displayed(std::wstring_view(recorded->characters.data(), recorded->characters.size()));
    TextLine::Options options;
    options.rightToLeft = (m_state.textAlign & TA_RTLREADING) != 0;
    const auto line = TextLine::Of(font, shown, options);
    const std::span<const int> advances(recorded->advances);
    // Recorded advances override the font's own width, so alignment and background follow the
    // spacing the page was made with.
    const int width = advances.empty() ? line->Width() : std::accumulate(advances.begin(), advances.end(), 0);
    const TEXTMETRICW& metrics = font.Metrics();
    double left = 0;
    switch (m_state.textAlign & kHorizontalAlign) {
    case TA_RIGHT: left = -width; break;
    case TA_CENTER: left = -width / 2.0; break;
    default: break;
    }
    double top = 0;
    // The top of the line relative to the reference point. With an ascent of 12 and a height of 15
    // it is -12 for baseline, -15 for bottom and 0 for top alignment.
    switch (m_state.textAlign & kVerticalAlign) {
    case TA_BASELINE: top = -metrics.tmAscent; break;
    case TA_BOTTOM: top = -metrics.tmHeight; break;
    default: break;
    }
    cairo_save(m_cairo);
    // The clip is set before the rotation, for the same upright box; the cairo_restore at the end
    // lifts it.
    if (text.fOptions & ETO_CLIPPED) {
        AddRect(m_cairo, box);
        cairo_clip(m_cairo);
    }
    cairo_translate(m_cairo, text.ptlReference.x, text.ptlReference.y);
    // The sign is turned because cairo's positive angles run clockwise where y points down.
    cairo_rotate(m_cairo, -font.Angle() * std::numbers::pi / 180.0);
    if (m_state.backMode == kOpaque) {
        cairo_rectangle(m_cairo, left, top, width, metrics.tmHeight);
        SetColour(m_state.backColour);
        cairo_fill(m_cairo);
    }
    SetColour(m_state.textColour);
    // Follows the move and the rotation, because left and width are measured from the reference
    // point along the text line.
    Unmirror(left, width);
    // Advances are passed on only when there is one for each position of the line; otherwise the
    // line is painted with its own.
    line->Paint(m_cairo, left, top + metrics.tmAscent, line->Length() == advances.size() ? advances : std::span<const int>());
    cairo_restore(m_cairo);
    return true;
}

bool CairoPagePlayer::PlayDib(const ENHMETARECORD& record)
{
    const auto dib = ReadDib(record);
    if (!dib || dib->fixed.rop != SRCCOPY)
        return false;
    auto pixels = ReadDibPixels(dib->info.bmiHeader, dib->bits);
    // In these two rectangles right and bottom hold the width and height, not the far edges. A
    // source size of 0 is refused because it divides below.
    const RECTL& to = dib->fixed.destination;
    const RECTL& from = dib->fixed.source;
    if (!pixels || from.right == 0 || from.bottom == 0)
        return false;
    cairo_surface_t* const surface = SurfaceOf(*pixels);
    UseLogical();
    cairo_save(m_cairo);
    cairo_rectangle(m_cairo, to.left, to.top, to.right, to.bottom);
    // cairo_paint covers everything the clip lets through, so the clip confines it to the
    // destination and hides the parts of the bitmap outside the source rectangle.
    cairo_clip(m_cairo);
    if (m_state.mapping.PreservesBitmaps())
        Unmirror(to.left, to.right);
    cairo_translate(m_cairo, to.left, to.top);
    // Scales source pixels to the destination: 100 pixels shown 200 wide give a factor of 2. The
    // source's corner is then shifted to the origin, so it falls on the destination's corner.
    cairo_scale(m_cairo, static_cast<double>(to.right) / from.right, static_cast<double>(to.bottom) / from.bottom);
    cairo_set_source_surface(m_cairo, surface, -from.left, -from.top);
    // GDI stretches by taking the source pixel under each destination pixel's centre.
    cairo_pattern_set_filter(cairo_get_source(m_cairo), CAIRO_FILTER_NEAREST);
    cairo_paint(m_cairo);
    cairo_restore(m_cairo);
    cairo_surface_destroy(surface);
    return true;
}

// Adds one figure to the cairo path under the current matrix. There must be at least one point,
// and for curves a multiple of three after the start, since each curve takes two control points
// and an end. The offset shifts the drawing only; the position is kept without it.
void CairoPagePlayer::AddFigure(DWORD type, const std::vector<POINT>& points, double offset)
{
    std::size_t next = 0;
    if (type != EMR_POLYBEZIERTO) {
        cairo_move_to(m_cairo, points.front().x + offset, points.front().y + offset);
        // This kind carries no start of its own. In an open path it continues from the last point
        // there, and otherwise it begins at the current position.
        next = 1;
    } else if (m_path != PathState::Open || !cairo_has_current_point(m_cairo)) {
        cairo_move_to(m_cairo, m_state.position.x + offset, m_state.position.y + offset);
    }
    const bool curves = type == EMR_POLYBEZIER || type == EMR_POLYBEZIERTO;
    for (; next < points.size(); next += curves ? 3 : 1) {
        if (curves)
            cairo_curve_to(m_cairo, points[next].x + offset, points[next].y + offset, points[next + 1].x + offset,
                points[next + 1].y + offset, points[next + 2].x + offset, points[next + 2].y + offset);
        else
            cairo_line_to(m_cairo, points[next].x + offset, points[next].y + offset);
    }
    if (type == EMR_POLYGON)
        cairo_close_path(m_cairo);
    if (type == EMR_POLYBEZIERTO)
        m_state.position = points.back();
}

bool CairoPagePlayer::PlayPoints(const ENHMETARECORD& record)
{
    const auto points = ReadPoints(record);
    if (!points)
        return false;
    UseLogical();
    // Between EMR_BEGINPATH and EMR_ENDPATH figures are only collected, without the pen's offset,
    // which DrawPath adds when it strokes.
    if (m_path == PathState::Open) {
        AddFigure(record.iType, *points, 0);
        return true;
    }
    // The polygon is built twice: filling consumes the path, and the outline needs the pen's
    // offset where the inside must not have it.
    if (record.iType == EMR_POLYGON) {
        AddFigure(record.iType, *points, 0);
        FillWithBrush();
    }
    AddFigure(record.iType, *points, PenCentre());
    StrokeWithPen();
    return true;
}

// Paints the path that EMR_ENDPATH finished, which can be used once: the state returns to None
// even when the brush or pen draws nothing. A path still open, or none, is refused.
bool CairoPagePlayer::DrawPath(bool fill, bool stroke)
{
    if (m_path != PathState::Ended)
        return false;
    m_path = PathState::None;
    UseLogical();
    // The fill uses up the context's path, so a copy serves both steps. The copy is in logical
    // coordinates, so it must be taken and added back under the same matrix.
    cairo_path_t* const path = cairo_copy_path(m_cairo);
    cairo_new_path(m_cairo);
    if (fill) {
        cairo_append_path(m_cairo, path);
        FillWithBrush();
    }
    if (stroke) {
        // The outline runs through the pixels the points name, as GDI's does.
        cairo_save(m_cairo);
        cairo_translate(m_cairo, PenCentre(), PenCentre());
        cairo_append_path(m_cairo, path);
        // Ends the shift before the stroke. The path survives, since cairo does not count it in
        // the state it saves and restores.
        cairo_restore(m_cairo);
        StrokeWithPen();
    }
    cairo_path_destroy(path);
    return true;
}

bool CairoPagePlayer::PlayBlend(const ENHMETARECORD& record)
{
    const auto blend = ReadBlend(record);
    if (!blend)
        return false;
    cairo_surface_t* const surface = SurfaceOf(blend->pixels, CAIRO_FORMAT_ARGB32);
    // The place is in device pixels and is read through the matrix in force when the source is
    // set, so the matrix comes first.
    UseDevice();
    cairo_set_source_surface(m_cairo, surface, blend->at.x, blend->at.y);
    cairo_pattern_set_filter(cairo_get_source(m_cairo), CAIRO_FILTER_NEAREST);
    cairo_paint(m_cairo);
    cairo_surface_destroy(surface);
    return true;
}

bool CairoPagePlayer::PlayVectors(const ENHMETARECORD& record)
{
    const auto vectors = ReadVectors(record, m_vectors);
    if (!vectors)
        return false;
    UseDevice();
    // The context takes its own reference to the drawn surface, so the result may go out of scope
    // on return.
    cairo_set_source_surface(m_cairo, vectors->drawn.get(), vectors->area.left, vectors->area.top);
    cairo_paint(m_cairo);
    return true;
}

bool CairoPagePlayer::PlayGradient(const ENHMETARECORD& record)
{
    const auto gradient = ReadGradient(record);
    if (!gradient)
        return false;
    UseLogical();
    const auto addStop = [](cairo_pattern_t* pattern, double offset, const TRIVERTEX& vertex) {
        // Colours have 16 bits with the value in the high byte: 0xFF00 gives 255 and so exactly
        // 1.0, where dividing by 65535 would fall short of it.
        cairo_pattern_add_color_stop_rgb(pattern, offset, (vertex.Red >> 8) / 255.0, (vertex.Green >> 8) / 255.0,
            (vertex.Blue >> 8) / 255.0);
    };
    const std::vector<TRIVERTEX>& vertices = gradient->vertices;
    const bool horizontal = gradient->mode == GRADIENT_FILL_RECT_H;
    for (const GRADIENT_RECT& rect : gradient->rects) {
        const TRIVERTEX& from = vertices[rect.UpperLeft];
        const TRIVERTEX& to = vertices[rect.LowerRight];
        // The colour line runs along one axis only, from the first corner to the opposite one, so
        // each band across it has a single colour.
        cairo_pattern_t* const pattern = horizontal ? cairo_pattern_create_linear(from.x, 0, to.x, 0)
                                                    : cairo_pattern_create_linear(0, from.y, 0, to.y);
        addStop(pattern, 0, from);
        addStop(pattern, 1, to);
        cairo_set_source(m_cairo, pattern);
        cairo_rectangle(m_cairo, from.x, from.y, to.x - from.x, to.y - from.y);
        cairo_fill(m_cairo);
        cairo_pattern_destroy(pattern);
    }
    for (const GRADIENT_TRIANGLE& triangle : gradient->triangles) {
        // A mesh patch with three corners blends the three colours over the triangle. The path
        // added afterwards is what limits the painting to it.
        cairo_pattern_t* const mesh = cairo_pattern_create_mesh();
        cairo_mesh_pattern_begin_patch(mesh);
        const std::array corners{&vertices[triangle.Vertex1], &vertices[triangle.Vertex2], &vertices[triangle.Vertex3]};
        cairo_mesh_pattern_move_to(mesh, corners[0]->x, corners[0]->y);
        for (const TRIVERTEX* corner : {corners[1], corners[2]})
            cairo_mesh_pattern_line_to(mesh, corner->x, corner->y);
        for (unsigned corner = 0; corner < corners.size(); ++corner)
            cairo_mesh_pattern_set_corner_color_rgb(mesh, corner, (corners[corner]->Red >> 8) / 255.0,
                (corners[corner]->Green >> 8) / 255.0, (corners[corner]->Blue >> 8) / 255.0);
        cairo_mesh_pattern_end_patch(mesh);
        cairo_set_source(m_cairo, mesh);
        cairo_move_to(m_cairo, corners[0]->x, corners[0]->y);
        for (const TRIVERTEX* corner : {corners[1], corners[2]})
            cairo_line_to(m_cairo, corner->x, corner->y);
        cairo_close_path(m_cairo);
        cairo_fill(m_cairo);
        cairo_pattern_destroy(mesh);
    }
    return true;
}

bool CairoPagePlayer::PlayClip(const ENHMETARECORD& record)
{
    const auto clip = ReadRecord<MetaClipRegion>(record);
    const auto rects = clip ? ReadItems<RECT>(record, sizeof *clip, clip->count) : std::nullopt;
    if (!rects || (clip->mode != RGN_COPY && clip->mode != RGN_AND))
        return false;
    // RGN_COPY replaces the clip, so the old one is lifted first; RGN_AND narrows what is there.
    // With no rectangles, RGN_COPY therefore leaves the page unclipped, and RGN_AND is refused.
    if (clip->mode == RGN_COPY)
        cairo_reset_clip(m_cairo);
    if (rects->empty())
        return clip->mode == RGN_COPY;
    // The region's rectangles are device pixels, so the mapping must not touch them.
    UseDevice();
    for (const RECT& rect : *rects)
        AddRect(m_cairo, rect);
    cairo_clip(m_cairo);
    return true;
}

bool CairoPagePlayer::PlayPoint(const ENHMETARECORD& record)
{
    const auto point = ReadRecord<MetaPoint>(record);
    if (!point)
        return false;
    const POINT at{point->point.x, point->point.y};
    DcMapping& mapping = m_state.mapping;
    switch (record.iType) {
    case EMR_MOVETOEX:
        m_state.position = at;
        if (m_path == PathState::Open) {
            UseLogical();
            cairo_move_to(m_cairo, at.x, at.y);
        }
        return true;
    case EMR_LINETO:
        UseLogical();
        if (m_path == PathState::Open) {
            // The first line after EMR_BEGINPATH has nothing to continue from, so it starts at the
            // position last set.
            if (!cairo_has_current_point(m_cairo))
                cairo_move_to(m_cairo, m_state.position.x, m_state.position.y);
            cairo_line_to(m_cairo, at.x, at.y);
            m_state.position = at;
            return true;
        }
        cairo_move_to(m_cairo, m_state.position.x + PenCentre(), m_state.position.y + PenCentre());
        cairo_line_to(m_cairo, at.x + PenCentre(), at.y + PenCentre());
        StrokeWithPen();
        m_state.position = at;
        return true;
    case EMR_SETWINDOWORGEX: mapping.windowOrigin = at; return true;
    case EMR_SETVIEWPORTORGEX: mapping.viewportOrigin = at; return true;
    default:
        // Extents count only in MM_ANISOTROPIC. In MM_TEXT they stay 1 to 1, and the record is
        // accepted without effect.
        if (mapping.mode != MM_ANISOTROPIC)
            return true;
        // UseLogical divides by the window's extent and scales by the viewport's, so neither may
        // be 0.
        if (at.x == 0 || at.y == 0)
            return false;
        (record.iType == EMR_SETWINDOWEXTEX ? mapping.windowExtent : mapping.viewportExtent) = SIZE{at.x, at.y};
        return true;
    }
}

bool CairoPagePlayer::PlayRect(const ENHMETARECORD& record)
{
    const auto shape = ReadRecord<MetaRect>(record);
    if (!shape)
        return false;
    const RECT rect{shape->rect.left, shape->rect.top, shape->rect.right, shape->rect.bottom};
    UseLogical();
    switch (record.iType) {
    case EMR_INTERSECTCLIPRECT:
        AddRect(m_cairo, rect);
        cairo_clip(m_cairo);
        return true;
    case EMR_BITBLT:
        // (x, y, width, height): only the brush's copy has a meaning on paper.
        if (shape->rop != PATCOPY)
            return false;
        cairo_rectangle(m_cairo, rect.left, rect.top, rect.right, rect.bottom);
        if (SetBrush(*m_state.brush))
            cairo_fill(m_cairo);
        cairo_new_path(m_cairo);
        return true;
    default: {
        AddRect(m_cairo, rect);
        if (SetBrush(*m_state.brush))
            cairo_fill_preserve(m_cairo);
        // The path is dropped because the outline is a different rectangle from the one just
        // filled.
        cairo_new_path(m_cairo);
        // The outline runs through the rectangle's last pixels, right and bottom excluded, as GDI's does.
        const double centre = PenCentre();
        // With a pen 1 wide, a rectangle from 10 to 20 is outlined from 10.5 to 10.5 + 9 = 19.5,
        // which covers pixels 10 and 19 and leaves 20 untouched.
        cairo_rectangle(m_cairo, rect.left + centre, rect.top + centre, rect.right - rect.left - 1,
            rect.bottom - rect.top - 1);
        StrokeWithPen();
        return true;
    }
    }
}

bool CairoPagePlayer::PlayValue(const ENHMETARECORD& record)
{
    const auto value = ReadRecord<MetaValue>(record);
    if (!value)
        return false;
    switch (record.iType) {
    case EMR_SETBKCOLOR: m_state.backColour = value->value; return true;
    case EMR_SETTEXTCOLOR: m_state.textColour = value->value; return true;
    case EMR_SETBKMODE: m_state.backMode = static_cast<int>(value->value); return true;
    case EMR_SETTEXTALIGN: m_state.textAlign = value->value; return true;
    case EMR_SELECTCLIPPATH:
        if (m_path != PathState::Ended || (value->value != RGN_AND && value->value != RGN_COPY))
            return false;
        m_path = PathState::None;
        if (value->value == RGN_COPY)
            cairo_reset_clip(m_cairo);
        // The fill mode decides what counts as inside the path. No matrix is set here, because
        // cairo already holds the path in its own device coordinates.
        SetFillRule();
        cairo_clip(m_cairo);
        return true;
    case EMR_SETPOLYFILLMODE:
        if (value->value != ALTERNATE && value->value != WINDING)
            return false;
        m_state.fillMode = static_cast<int>(value->value);
        return true;
    case EMR_SETLAYOUT:
        if ((value->value & ~(LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED)) != 0)
            return false;
        m_state.mapping.layout = value->value;
        return true;
    // The cast brings back the sign: a relative level of -1 is stored as 0xFFFFFFFF.
    case EMR_RESTOREDC: return Restore(static_cast<int>(value->value));
    case EMR_SETMAPMODE:
        if (value->value != MM_TEXT && value->value != MM_ANISOTROPIC)
            return false;
        m_state.mapping.mode = static_cast<int>(value->value);
        // UseLogical applies the extents without looking at the mode, so MM_TEXT has to put them
        // back to 1 to 1.
        if (m_state.mapping.mode == MM_TEXT) {
            m_state.mapping.windowExtent = SIZE{1, 1};
            m_state.mapping.viewportExtent = SIZE{1, 1};
        }
        return true;
    case EMR_SELECTOBJECT: {
        // The record does not say what kind of object it selects, so the casts find out. An
        // unknown name gives null, fails all three and leaves the state as it was.
        const auto object = Named(value->value);
        if (auto pen = std::dynamic_pointer_cast<const Pen>(object))
            m_state.pen = std::move(pen);
        else if (auto brush = std::dynamic_pointer_cast<const Brush>(object))
            m_state.brush = std::move(brush);
        else if (auto font = std::dynamic_pointer_cast<const Font>(object))
            m_state.font = std::move(font);
        else
            return false;
        return true;
    }
    default: return false;
    }
}

bool CairoPagePlayer::Play(const ENHMETARECORD& record)
{
    // The size must cover at least the common header and be a whole number of DWORDs.
    if (record.nSize < sizeof(EMR) || record.nSize % sizeof(DWORD) != 0)
        return false;
    // The record must also end within the bytes that remain from its start; a remainder of 0 sets
    // no limit.
    if (const std::size_t left = m_page.BytesFrom(&record); left > 0 && record.nSize > left)
        return false;
    switch (record.iType) {
    case EMR_HEADER:
    case EMR_EOF: return true;
    case EMR_SAVEDC:
        // The two saves are made as a pair, since the clip is kept by cairo alone. Restore undoes
        // them together.
        m_saved.push_back(m_state);
        cairo_save(m_cairo);
        return true;
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_EXTCREATEFONTINDIRECTW: return MakeObject(record);
    case EMR_EXTTEXTOUTW: return PlayText(record);
    case EMR_STRETCHDIBITS: return PlayDib(record);
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIERTO: return PlayPoints(record);
    case EMR_BEGINPATH:
        // Whatever an earlier path left unused is dropped, so the new one starts empty.
        cairo_new_path(m_cairo);
        m_path = PathState::Open;
        return true;
    case EMR_ENDPATH:
    case EMR_CLOSEFIGURE:
        if (m_path != PathState::Open)
            return false;
        if (record.iType == EMR_ENDPATH)
            m_path = PathState::Ended;
        else
            cairo_close_path(m_cairo);
        return true;
    case EMR_FILLPATH: return DrawPath(true, false);
    case EMR_STROKEPATH: return DrawPath(false, true);
    case EMR_STROKEANDFILLPATH: return DrawPath(true, true);
    case EMR_ALPHABLEND: return PlayBlend(record);
    case EMR_VECTORDRAWING: return PlayVectors(record);
    case EMR_GRADIENTFILL: return PlayGradient(record);
    case EMR_EXTSELECTCLIPRGN: return PlayClip(record);
    case EMR_FILLRGN: {
        const auto fill = ReadRecord<MetaFillRect>(record);
        // The brush is named by the record itself; the one selected in the state is neither used
        // nor changed.
        const auto brush = fill ? std::dynamic_pointer_cast<const Brush>(Named(fill->brush)) : nullptr;
        if (!brush)
            return false;
        UseLogical();
        AddRect(m_cairo, RECT{fill->rect.left, fill->rect.top, fill->rect.right, fill->rect.bottom});
        if (SetBrush(*brush))
            cairo_fill(m_cairo);
        cairo_new_path(m_cairo);
        return true;
    }
    case EMR_RECTANGLE:
    case EMR_INTERSECTCLIPRECT:
    case EMR_BITBLT: return PlayRect(record);
    case EMR_MOVETOEX:
    case EMR_LINETO:
    case EMR_SETWINDOWORGEX:
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_SETVIEWPORTEXTEX: return PlayPoint(record);
    // Kinds not listed above go here as well. PlayValue refuses those it does not know, and
    // PlayAll counts them as skipped.
    default: return PlayValue(record);
    }
}
