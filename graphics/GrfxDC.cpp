/*
 * Drawing goes to one target, m_pDC, which the constructor chooses and the destructor sends to the
 * window. The GDI calls mirror their coordinates on the way there when m_mirror is set, while the
 * GDI+ shapes pass theirs on as given to m_graphics, whose transform SetGraphics sets for a
 * right-to-left DC. Shapes therefore need SetGraphics or RestoreGraphics first and are skipped
 * until then. Round rectangles and tabs are built as paths by the two static functions and end in
 * DrawPath.
 */
#include "graphics/GrfxDC.h"

#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxGradient.h"
#include "graphics/GrfxMemDC.h"
#include "graphics/GrfxMirror.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/gdiplus/GdiplusMatrix.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/ui/painting/Painting.h"
#include "vocabulary/ProgramLanguage.h"

#include <utility>

// Whether to mirror is settled here once, so a later change of the UI language does not reach a
// context that already exists.
CGrfxDC::CGrfxDC(HWND window, bool doubleBuffer, CDC* dc, RECT bounds, int mirroringMode)
    : m_pDC(dc)
    , m_bounds(bounds)
    , m_window(window)
{
    // m_releaseDC records that the DC was taken here, so that the destructor leaves a caller's DC
    // alone. If GetDC fails, m_pDC stays null and no memory DC is made.
    if (!m_pDC && m_window && m_windowDC.Attach(::GetDC(m_window))) {
        m_pDC = &m_windowDC;
        m_releaseDC = true;
    }
    if (doubleBuffer && m_pDC) {
        m_memDC = std::make_unique<CGrfxMemDC>(m_pDC, &m_bounds);
        m_pDC = m_memDC.get();
    }
    m_mirroringMode = mirroringMode;
    m_mirror = m_mirroringMode == 1 && g_bRightToLeft;
}

CGrfxDC::~CGrfxDC()
{
    // The graphics object goes first: it may draw into the memory DC, so it has to be finished
    // before that DC is copied and destroyed.
    delete std::exchange(m_graphics, nullptr);
    if (m_memDC) {
        // The target is put back before the reset, so that m_pDC does not point at a destroyed
        // memory DC.
        m_pDC = m_memDC->Target();
        m_memDC.reset();
    }
    // Comes after the memory copy, which still draws into this DC. Detaching keeps the destructor
    // of m_windowDC from deleting a handle that GetDC lent and ReleaseDC must return.
    if (m_releaseDC)
        ::ReleaseDC(m_window, m_windowDC.Detach());
}

// Hands the previous object back undeleted. A caller that borrowed the slot passes it to
// RestoreGraphics afterwards; otherwise the destructor deletes whatever is attached last. Null
// only detaches.
Gdiplus::Graphics* CGrfxDC::SetGraphics(Gdiplus::Graphics* graphics)
{
    Gdiplus::Graphics* const previous = std::exchange(m_graphics, graphics);
    if (!m_graphics)
        return previous;
    m_graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    m_graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    if (m_pDC && (m_pDC->GetLayout() & LAYOUT_RTL)) {
        // Across the whole surface, as the layout mirrors it, not the clip box, which may hold part of it:
        // logical x lies at device width - x - shift, and GDI+ adds the shift itself.
        CPoint firstDevicePixel(0, 0);
        m_pDC->DPtoLP(&firstDevicePixel);
        const int shift = m_pDC->GetViewportOrg().x - m_pDC->GetWindowOrg().x;
        // On a surface 200 wide with a shift of 10, device pixel 0 is logical 189, so the offset
        // is 189 + 1 - 10 = 180. Logical 30 becomes 150, GDI+ adds 10, and the result 160 is 200 -
        // 30 - 10, where GDI puts it too.
        const Gdiplus::Matrix mirror(-1, 0, 0, 1, static_cast<Gdiplus::REAL>(firstDevicePixel.x + 1 - shift), 0);
        m_graphics->SetTransform(&mirror);
    }
    return previous;
}

// The object replaced is dropped without being deleted, so its owner must still hold it. Smoothing
// and transform are not set again, which would lose what the returning object had.
void CGrfxDC::RestoreGraphics(Gdiplus::Graphics* graphics)
{
    m_graphics = graphics;
}

// Serves both directions: GetClipBox uses the same flip to turn a rectangle of the DC back into
// the caller's coordinates.
RECT CGrfxDC::MirrorRect(RECT rect) const
{
    return m_mirror ? MirrorRectInBounds(rect, m_bounds, true) : rect;
}

POINT CGrfxDC::MirrorPoint(POINT point) const
{
    return m_mirror ? MirrorPointInBounds(point, m_bounds, true) : point;
}

// Flips the edges and rebuilds the size from them, since GDI+ wants a width and a height. The
// shape methods below do not call it.
Gdiplus::Rect CGrfxDC::MirrorGdipRect(int x, int y, int width, int height) const
{
    const RECT mirrored = MirrorRect(RECT{x, y, x + width, y + height});
    return Gdiplus::Rect{mirrored.left, mirrored.top, mirrored.right - mirrored.left, mirrored.bottom - mirrored.top};
}

// A fill leaves out its right edge, and after a flip the edge left out is the other one, hence the
// step of one. In bounds from 0 to 100 the pixels 0 to 9 belong on 90 to 99, which a fill needs as
// 90 to 100.
RECT CGrfxDC::MirrorFillRect(RECT rect) const
{
    RECT mirrored = MirrorRect(rect);
    if (m_mirror) {
        ++mirrored.left;
        ++mirrored.right;
    }
    return mirrored;
}

int CGrfxDC::SaveDC()
{
    return m_pDC->SaveDC();
}

BOOL CGrfxDC::RestoreDC(int saved)
{
    return m_pDC->RestoreDC(saved);
}

int CGrfxDC::GetClipBox(RECT* box) const
{
    if (!m_pDC) {
        *box = RECT{};
        return NULLREGION;
    }
    const int kind = m_pDC->GetClipBox(box);
    *box = MirrorRect(*box);
    return kind;
}

int CGrfxDC::IntersectClipRect(RECT rect)
{
    RECT device = MirrorRect(rect);
    // Clip regions are in device units, so the rectangle is mirrored in logical units first and
    // converted after. The DC keeps its own copy of the region, and the local one may go at the
    // end.
    m_pDC->LPtoDP(&device);
    CRgn region;
    region.CreateRectRgnIndirect(&device);
    return m_pDC->SelectClipRgn(&region, RGN_AND);
}

// The region is taken as it stands, in device units and not mirrored.
int CGrfxDC::SelectClipRgn(CRgn* region, int mode)
{
    return m_pDC->SelectClipRgn(region, mode);
}

COLORREF CGrfxDC::GetBkColor() const
{
    return m_pDC->GetBkColor();
}

COLORREF CGrfxDC::SetBkColor(COLORREF colour)
{
    return m_pDC->SetBkColor(colour);
}

COLORREF CGrfxDC::GetTextColor() const
{
    return m_pDC->GetTextColor();
}

COLORREF CGrfxDC::SetTextColor(COLORREF colour)
{
    return m_pDC->SetTextColor(colour);
}

int CGrfxDC::SetBkMode(int mode)
{
    return m_pDC->SetBkMode(mode);
}

POINT CGrfxDC::GetViewportOrg() const
{
    return m_pDC->GetViewportOrg();
}

POINT CGrfxDC::GetWindowOrg() const
{
    return m_pDC->GetWindowOrg();
}

void CGrfxDC::SetViewportOrg(int x, int y)
{
    m_pDC->SetViewportOrg(x, y);
}

CGdiObject* CGrfxDC::SelectObject(CGdiObject* object)
{
    return m_pDC->SelectObject(object);
}

CFont* CGrfxDC::SelectFont(CFont* font)
{
    return m_pDC->SelectObject(font);
}

// The position answered is the DC's own, not mirrored back.
CPoint CGrfxDC::MoveTo(int x, int y)
{
    const POINT to = MirrorPoint(POINT{x, y});
    return m_pDC->MoveTo(to.x, to.y);
}

void CGrfxDC::LineTo(int x, int y)
{
    const POINT to = MirrorPoint(POINT{x, y});
    m_pDC->LineTo(to.x, to.y);
}

SIZE CGrfxDC::GetTextExtent(const wchar_t* text, int count) const
{
    return m_pDC->GetTextExtent(text, count);
}

SIZE CGrfxDC::GetTextExtent(const CString& text) const
{
    return m_pDC->GetTextExtent(text);
}

void CGrfxDC::FillRect(int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT rect = MirrorFillRect(RECT{left, top, right, bottom});
    m_pDC->FillSolidRect(&rect, colour);
}

// Only turns the size into edges; FillRect does the mirroring, and doing it here as well would
// flip the rectangle back.
void CGrfxDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour)
{
    FillRect(x, y, x + width, y + height, colour);
}

void CGrfxDC::Draw3dRect(int left, int top, int right, int bottom, COLORREF topLeft, COLORREF bottomRight)
{
    const RECT rect = MirrorRect(RECT{left, top, right, bottom});
    m_pDC->Draw3dRect(&rect, topLeft, bottomRight);
}

void CGrfxDC::DrawFrame(RECT rect, COLORREF colour, int thickness)
{
    // Grids frame every cell in one colour: the pen is made again only for another.
    if (!m_framePen.GetSafeHandle() || colour != m_framePenColour) {
        // The old pen can be deleted because it is never left selected: each call puts the DC's
        // previous pen back at its end.
        m_framePen.DeleteObject();
        m_framePen.CreatePen(PS_SOLID, 1, colour);
        m_framePenColour = colour;
    }
    // By handle: the framework's objects of the previous pen are not needed.
    const HGDIOBJ previous = ::SelectObject(m_pDC->GetSafeHdc(), m_framePen.GetSafeHandle());
    // Lines run on the pixels named, while the rectangle excludes its right and bottom edges. From
    // 0 to 10 with thickness 2, the rings lie on 0 to 9 and on 1 to 8.
    --rect.right;
    --rect.bottom;
    for (int ring = 0; ring < thickness; ++ring) {
        // LineTo leaves out its last pixel, but the next line starts on it, and the fourth ends on
        // the pixel where the first began, so no corner is missing.
        MoveTo(rect.left, rect.top);
        LineTo(rect.left, rect.bottom);
        LineTo(rect.right, rect.bottom);
        LineTo(rect.right, rect.top);
        LineTo(rect.left, rect.top);
        ++rect.left;
        ++rect.top;
        --rect.right;
        --rect.bottom;
    }
    ::SelectObject(m_pDC->GetSafeHdc(), previous);
}

// GDI leaves the right and bottom edges of the box out, as a fill does, hence the fill's
// mirroring.
void CGrfxDC::Ellipse(int left, int top, int right, int bottom)
{
    const RECT rect = MirrorFillRect(RECT{left, top, right, bottom});
    m_pDC->Ellipse(rect.left, rect.top, rect.right, rect.bottom);
}

void CGrfxDC::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    const RECT rect = MirrorFillRect(RECT{left, top, right, bottom});
    POINT first = MirrorPoint(POINT{x1, y1});
    POINT second = MirrorPoint(POINT{x2, y2});
    // GDI draws counterclockwise from the first radial to the second by default, and a flip
    // reverses that sense. A quarter from three to twelve o'clock would become the three quarters
    // from nine to twelve; exchanged, it runs from twelve to nine.
    if (m_mirror)
        std::swap(first, second);
    m_pDC->Pie(rect.left, rect.top, rect.right, rect.bottom, first.x, first.y, second.x, second.y);
}

void CGrfxDC::Polygon(POINT* points, int count)
{
    // Mirrored in the caller's own array, which must be writable. The second loop undoes it, since
    // flipping a point twice gives the point again.
    for (int index = 0; index < count; ++index)
        points[index] = MirrorPoint(points[index]);
    m_pDC->Polygon(points, count);
    for (int index = 0; index < count; ++index)
        points[index] = MirrorPoint(points[index]);
}

// The region is not mirrored, so it has to be built where the frame is to appear.
void CGrfxDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    m_pDC->FrameRgn(region, brush, width, height);
}

COLORREF CGrfxDC::SetPixel(int x, int y, COLORREF colour)
{
    const POINT at = MirrorPoint(POINT{x, y});
    return m_pDC->SetPixel(at.x, at.y, colour);
}

COLORREF CGrfxDC::GradientFill(RECT rect, COLORREF from, COLORREF to, int direction, int length)
{
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return 0;
    // Each band is a solid fill that replaces the background colour, so it is saved before the
    // first and set back after the last.
    const COLORREF background = GetBkColor();
    // The bands are cut from the unmirrored rectangle and mirrored one by one in FillRect, so the
    // order of the colours flips with them.
    const COLORREF last = FillGradientBands(rect, from, to, direction, length,
        [this](const RECT& band, COLORREF colour) { FillRect(band.left, band.top, band.right, band.bottom, colour); });
    SetBkColor(background);
    return last;
}

void CGrfxDC::DrawRectangle(Gdiplus::Pen* pen, Gdiplus::Brush* brush, int x, int y, int width, int height)
{
    if (!m_graphics)
        return;
    m_graphics->SetSmoothingMode(Gdiplus::SmoothingModeNone);
    if (brush)
        m_graphics->FillRectangle(brush, x, y, width, height);
    // GDI+ puts the outline's far edges at x + width and y + height, one pixel past the fill: at x
    // 0 and width 10 the fill covers 0 to 9 and a thin pen draws on 0 and 10.
    if (pen)
        m_graphics->DrawRectangle(pen, x, y, width, height);
    // Returns to the mode SetGraphics sets, not to the one found, so an object attached with
    // another mode leaves here anti-aliased.
    m_graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
}

void CGrfxDC::DrawEllipse(Gdiplus::Pen* pen, Gdiplus::Brush* brush, int x, int y, int width, int height)
{
    if (!m_graphics)
        return;
    if (brush)
        m_graphics->FillEllipse(brush, x, y, width, height);
    if (pen)
        m_graphics->DrawEllipse(pen, x, y, width, height);
}

// GDI+ counts degrees clockwise from three o'clock; a negative sweep runs counterclockwise, as
// DrawCircleMark uses it.
void CGrfxDC::DrawArc(Gdiplus::Pen* pen, int x, int y, int width, int height, int startAngle, int sweepAngle)
{
    if (m_graphics && pen) {
        m_graphics->DrawArc(pen, x, y, width, height, static_cast<Gdiplus::REAL>(startAngle),
            static_cast<Gdiplus::REAL>(sweepAngle));
    }
}

void CGrfxDC::DrawPie(
    Gdiplus::Pen* pen, Gdiplus::Brush* brush, int x, int y, int width, int height, int startAngle, int sweepAngle)
{
    if (!m_graphics)
        return;
    const Gdiplus::Rect rect{x, y, width, height};
    const auto start = static_cast<Gdiplus::REAL>(startAngle);
    const auto sweep = static_cast<Gdiplus::REAL>(sweepAngle);
    if (brush)
        m_graphics->FillPie(brush, rect, start, sweep);
    if (pen)
        m_graphics->DrawPie(pen, rect, start, sweep);
}

void CGrfxDC::DrawRoundRect(Gdiplus::Pen* pen, Gdiplus::Brush* brush, int x, int y, int width, int height, int radius)
{
    if (!m_graphics)
        return;
    Gdiplus::GraphicsPath path;
    AddRoundRectPath(&path, x, y, width, height, radius);
    DrawPath(pen, brush, &path);
}

void CGrfxDC::DrawTab(
    Gdiplus::Pen* pen, Gdiplus::Brush* brush, int x, int y, int width, int height, int corners, bool closed)
{
    // Each slant takes 10 pixels, so at 20 the flat side shrinks to a point and below that it
    // would run backward.
    if (!m_graphics || width < 20)
        return;
    Gdiplus::GraphicsPath path;
    AddTabPath(&path, x, y, width, height, corners);
    // The added line starts where AddTabPath ended: bottom left for 2, top right for 4. GDI+ fills
    // an open figure as if closed, so this matters only to the pen.
    if (closed && corners == 2)
        path.AddLine(x, y + height, x + width, y + height);
    else if (closed && corners == 4)
        path.AddLine(x + width, y, x, y);
    DrawPath(pen, brush, &path);
}

void CGrfxDC::DrawPath(Gdiplus::Pen* pen, Gdiplus::Brush* brush, Gdiplus::GraphicsPath* path)
{
    if (!m_graphics)
        return;
    if (brush)
        m_graphics->FillPath(brush, path);
    if (pen)
        m_graphics->DrawPath(pen, path);
}

void CGrfxDC::FillRegion(Gdiplus::Brush* brush, Gdiplus::Region* region)
{
    if (m_graphics)
        m_graphics->FillRegion(brush, region);
}

// Drawn at the image's physical size, which depends on its resolution; the overload with a
// rectangle scales it to fit. A mirroring transform flips the picture as well.
void CGrfxDC::DrawImage(Gdiplus::Image* image, int x, int y)
{
    if (m_graphics)
        m_graphics->DrawImage(image, x, y);
}

void CGrfxDC::DrawImage(Gdiplus::Image* image, const Gdiplus::Rect& rect)
{
    if (m_graphics)
        m_graphics->DrawImage(image, rect);
}

void CGrfxDC::AddRoundRectPath(Gdiplus::GraphicsPath* path, int x, int y, int width, int height, int radius)
{
    if (RunningOnWine) {
        path->AddRectangle(Gdiplus::Rect{x, y, width, height});
        return;
    }
    const int left = x;
    const int top = y;
    // The last pixel, not the edge past it, so that a thin outline stays inside: x 0 and width 20
    // give 19, and with radius 5 the bottom line runs from 5 to 14.
    const int right = x + width - 1;
    const int bottom = y + height - 1;
    const int diameter = 2 * radius;
    path->AddLine(left, top + radius, left, bottom - radius);
    // The outline runs counterclockwise from the left side. This arc goes from 180 degrees, the
    // left, to 90, the bottom, where the next line starts; the other corners follow in the same
    // way.
    path->AddArc(left, bottom - diameter, diameter, diameter, 180, -90);
    path->AddLine(left + radius, bottom, right - radius, bottom);
    path->AddArc(right - diameter, bottom - diameter, diameter, diameter, 90, -90);
    path->AddLine(right, bottom - radius, right, top + radius);
    path->AddArc(right - diameter, top, diameter, diameter, 0, -90);
    path->AddLine(right - radius, top, left + radius, top);
    path->AddArc(left, top, diameter, diameter, 270, -90);
    path->CloseFigure();
}

void CGrfxDC::AddTabPath(Gdiplus::GraphicsPath* path, int x, int y, int width, int height, int corners)
{
    const int right = x + width;
    const int bottom = y + height;
    if (corners == 2) {
        if (RunningOnWine) {
            const Gdiplus::Point outline[] = {{right, bottom}, {right - 5, y}, {x + 5, y}, {x, bottom}};
            path->AddLines(outline, 4);
            return;
        }
        // Both shapes run counterclockwise and must end on the open side, because DrawTab goes on
        // from the last point. The control points lean 3 pixels past either end of the slant,
        // which bends it into an S. For x 0 and width 100 the flat top runs from 90 to 10.
        path->AddBezier(right, bottom, right - 3, bottom - 3, right + 3, y + 3, right - 10, y);
        path->AddLine(right - 10, y, x + 10, y);
        path->AddBezier(x + 10, y, x - 3, y + 3, x + 3, bottom - 3, x, bottom);
    } else if (corners == 4) {
        if (RunningOnWine) {
            const Gdiplus::Point outline[] = {{x, y}, {x + 5, bottom}, {right - 5, bottom}, {right, y}};
            path->AddLines(outline, 4);
            return;
        }
        path->AddBezier(x, y, x + 3, y + 3, x - 3, bottom - 3, x + 10, bottom);
        path->AddLine(x + 10, bottom, right - 10, bottom);
        path->AddBezier(right - 10, bottom, right + 3, bottom - 3, right - 3, y + 3, right, y);
    }
}
