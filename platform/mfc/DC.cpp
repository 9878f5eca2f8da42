/*
 * Wraps a GDI device context in an object, with m_hDC taking the output and m_hAttribDC answering
 * most queries. Attach points both at one handle and enters the object in the handle map; Detach
 * undoes this and returns the handle. Where the two differ, text alignment, mapping and layout are
 * set on both through SetOnBoth, so that measuring and converting agree with drawing. The CDC
 * destructor deletes a handle that is still attached, so the paint, client and window contexts
 * give theirs back and detach before it runs.
 */
#include "platform/mfc/DC.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/runtime/HandleMap.h"
#include "platform/mfc/Wnd.h"
#include "platform/win/MulDiv.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using DcMap = HandleMap<HDC, CDC, &CDC::m_hDC>;

// 0.01 mm to the inch.
constexpr int kHimetricPerInch = 2540;

// Orders two opposite corners into a rectangle: (10, 50) and (30, 20) give left 10, top 20, right
// 30, bottom 50.
RECT RectOfCorners(POINT first, POINT second)
{
    return RECT{std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x),
        std::max(first.y, second.y)};
}

HWND WindowHandleOf(CWnd* window)
{
    return window ? window->m_hWnd : nullptr;
}

}  // namespace

CDC::~CDC()
{
    DeleteDC();
}

CDC* CDC::FromHandle(HDC dc)
{
    CDC* const made = DcMap::FromHandle<CDC>(dc);
    // A temporary reads its attributes from the handle it wraps, as an attached object does.
    if (made != nullptr && made->m_hAttribDC == nullptr)
        made->m_hAttribDC = made->m_hDC;
    return made;
}

void CDC::DeleteTempMap()
{
    DcMap::DeleteTemporaries();
}

CBrush* CDC::GetHalftoneBrush()
{
    // Built on the first call and then shared by every caller, so no caller may delete it.
    static CBrush* const halftone = [] {
        std::array<std::uint32_t, 64> checker{};
        // Column plus row decides the colour: index 0 is black, index 1 white, and index 8, which
        // starts the second row, white again, so each row is shifted by one pixel.
        for (std::size_t index = 0; index < checker.size(); ++index)
            checker[index] = (index % 8 + index / 8) % 2 == 0 ? 0xFF000000 : 0xFFFFFFFF;
        CBitmap pattern;
        pattern.CreateBitmap(8, 8, 1, 32, checker.data());
        auto* const brush = new CBrush;
        // GDI does not need the bitmap once the pattern brush is made, so pattern may go out of
        // scope here.
        brush->CreatePatternBrush(&pattern);
        return brush;
    }();
    return halftone;
}

BOOL CDC::Attach(HDC dc)
{
    // An object holds one handle at a time. Refusing null also lets callers pass on the result of
    // a failed creation and simply get FALSE.
    if (m_hDC || !dc)
        return FALSE;
    m_hDC = dc;
    m_hAttribDC = dc;
    m_bPrinting = ::GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER;
    DcMap::Attach(dc, this);
    return TRUE;
}

// Hands the handle to the caller without deleting it, or returns null if there was none. The map
// entry goes first, while the handle is still known.
HDC CDC::Detach()
{
    const HDC dc = m_hDC;
    if (dc)
        DcMap::Detach(dc);
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    m_bPrinting = FALSE;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    // A null dc asks for a memory context compatible with the screen.
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detaching comes first, so the map no longer links this object to the handle when GDI frees
    // it and may reuse its value.
    return ::DeleteDC(Detach());
}

int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}

BOOL CDC::RestoreDC(int level)
{
    return ::RestoreDC(m_hDC, level);
}

CPen* CDC::SelectObject(CPen* pen)
{
    // Returns the pen selected before, which the caller should select again before deleting its
    // own. A null pen selects nothing and returns null; the overloads below follow the same
    // pattern.
    return pen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    return font ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject))) : nullptr;
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return object ? CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject)) : nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    // The result is the object that was replaced, not the stock object.
    return CGdiObject::FromHandle(::SelectObject(m_hDC, GetStockObject(index)));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL background)
{
    return palette ? CPalette::FromHandle(::SelectPalette(m_hDC, *palette, background)) : nullptr;
}

UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    return ::SetBkColor(m_hDC, colour);
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hAttribDC);
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return ::SetTextColor(m_hDC, colour);
}

COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hAttribDC);
}

int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}

int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hAttribDC);
}

int CDC::SetPolyFillMode(int mode)
{
    return ::SetPolyFillMode(m_hDC, mode);
}

int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hAttribDC, index);
}

int CDC::GetClipBox(LPRECT box) const
{
    // Clipping is read from the output context because the clip methods below change it there.
    return ::GetClipBox(m_hDC, box);
}

// Sets an attribute whose setter returns the old value. The attribute context goes first and its
// old value is dropped; the caller gets the output context's.
template <class Value>
Value CDC::SetOnBoth(Value (*set)(HDC, Value), Value value)
{
    if (HasDistinctAttribDC())
        set(m_hAttribDC, value);
    return set(m_hDC, value);
}

UINT CDC::SetTextAlign(UINT align)
{
    return SetOnBoth(::SetTextAlign, align);
}

UINT CDC::GetTextAlign() const
{
    return ::GetTextAlign(m_hAttribDC);
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const
{
    return ::GetTextMetricsW(m_hAttribDC, metrics);
}

SIZE CDC::GetTextExtent(LPCTSTR text, int count) const
{
    // Starts at zero, so a failed measurement yields an empty size rather than stray values.
    SIZE size{};
    ::GetTextExtentPoint32W(m_hAttribDC, text, count, &size);
    return size;
}

SIZE CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(text, text.GetLength());
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    return ::TextOutW(m_hDC, x, y, text, count);
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return TextOut(x, y, text, text.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT advances)
{
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text, count, advances);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT advances)
{
    return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), advances);
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    return ::DrawTextW(m_hDC, text, count, rect, format);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return DrawText(text, text.GetLength(), rect, format);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous;
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    return ::Rectangle(m_hDC, left, top, right, bottom);
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    return ::Ellipse(m_hDC, left, top, right, bottom);
}

BOOL CDC::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    return ::Pie(m_hDC, left, top, right, bottom, x1, y1, x2, y2);
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    return ::Polygon(m_hDC, points, count);
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    return ::Polyline(m_hDC, points, count);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour)
{
    // Puts the edges in order, so negative widths and heights work: x 10 with width -1 gives edges
    // 10 and 9, which fill column 9. Draw3dRect relies on this.
    const RECT ordered{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
        std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)};
    ::FillSolidColour(m_hDC, &ordered, colour);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour)
{
    const RECT rect{x, y, x + width, y + height};
    FillSolidRect(&rect, colour);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    // For a 10 by 5 box at the origin, the first colour covers columns 0 to 8 of row 0 and rows 0
    // to 3 of column 0. The second covers all of column 9 and row 4, so the top right and bottom
    // left corners take the second colour.
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    FillSolidRect(x + width, y, -1, height, bottomRight);
    FillSolidRect(x, y + height, width, -1, bottomRight);
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    ::DrawFocusRect(m_hDC, rect);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    return ::SetPixel(m_hDC, x, y, colour);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF colour)
{
    return ::SetPixelV(m_hDC, x, y, colour);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    // A null source suits raster operations that read no source pixels.
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
    int sourceHeight, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, sourceWidth,
        sourceHeight, rop);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    return ::PatBlt(m_hDC, x, y, width, height, rop);
}

CPaintDC::CPaintDC(CWnd* window)
    : m_hWnd(WindowHandleOf(window))
{
    // If BeginPaint fails, Attach refuses the null handle and the object stays empty.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

// EndPaint releases the context that BeginPaint gave out, and detaching then leaves the base
// destructor nothing to delete.
CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* window)
    : m_hWnd(WindowHandleOf(window))
{
    // With no window the handle is null, and GetDC then returns a context for the whole screen.
    Attach(::GetDC(m_hWnd));
}

// Detach runs as the argument, before ReleaseDC, so the handle is released exactly once and the
// base destructor finds none.
CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* window)
    : m_hWnd(WindowHandleOf(window))
{
    // Unlike CClientDC, this covers the whole window, including its title bar, borders and scroll
    // bars.
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

// The counterpart for setters that take two numbers and report the old value through a pointer.
// The output context's old value is returned, or zeros if the call does not fill it in; the
// attribute context's is not asked for.
template <class Value>
Value CDC::SetOnBoth(BOOL (*set)(HDC, int, int, Value*), int x, int y)
{
    Value previous{};
    set(m_hDC, x, y, &previous);
    if (HasDistinctAttribDC())
        set(m_hAttribDC, x, y, nullptr);
    return previous;
}

int CDC::SetMapMode(int mode)
{
    return SetOnBoth(::SetMapMode, mode);
}

int CDC::GetMapMode() const
{
    return ::GetMapMode(m_hAttribDC);
}

POINT CDC::SetViewportOrg(int x, int y)
{
    return SetOnBoth<POINT>(::SetViewportOrgEx, x, y);
}

POINT CDC::OffsetViewportOrg(int dx, int dy)
{
    // Each context moves from its own origin, so any difference between the two origins stays.
    return SetOnBoth<POINT>(::OffsetViewportOrgEx, dx, dy);
}

POINT CDC::GetViewportOrg() const
{
    POINT origin{};
    ::GetViewportOrgEx(m_hAttribDC, &origin);
    return origin;
}

SIZE CDC::SetViewportExt(int x, int y)
{
    return SetOnBoth<SIZE>(::SetViewportExtEx, x, y);
}

SIZE CDC::GetViewportExt() const
{
    SIZE extent{};
    ::GetViewportExtEx(m_hAttribDC, &extent);
    return extent;
}

POINT CDC::SetWindowOrg(int x, int y)
{
    return SetOnBoth<POINT>(::SetWindowOrgEx, x, y);
}

POINT CDC::OffsetWindowOrg(int dx, int dy)
{
    return SetOnBoth<POINT>(::OffsetWindowOrgEx, dx, dy);
}

POINT CDC::GetWindowOrg() const
{
    POINT origin{};
    ::GetWindowOrgEx(m_hAttribDC, &origin);
    return origin;
}

SIZE CDC::SetWindowExt(int x, int y)
{
    // In MM_ISOTROPIC the window extent should be set before the viewport extent, since GDI
    // adjusts the latter to keep the units square. Fixed mapping modes ignore both.
    return SetOnBoth<SIZE>(::SetWindowExtEx, x, y);
}

SIZE CDC::GetWindowExt() const
{
    SIZE extent{};
    ::GetWindowExtEx(m_hAttribDC, &extent);
    return extent;
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    ::LPtoDP(m_hAttribDC, points, count);
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    ::DPtoLP(m_hAttribDC, points, count);
}

void CDC::LPtoDP(LPRECT rect) const
{
    // Only two opposite corners are converted. A mapping whose axis runs the other way can swap
    // them, so RectOfCorners puts them back in order before the caller's rectangle is written.
    POINT corners[] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    ::LPtoDP(m_hAttribDC, corners, 2);
    *rect = RectOfCorners(corners[0], corners[1]);
}

void CDC::DPtoLP(LPRECT rect) const
{
    POINT corners[] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    ::DPtoLP(m_hAttribDC, corners, 2);
    *rect = RectOfCorners(corners[0], corners[1]);
}

void CDC::DPtoHIMETRIC(LPSIZE size) const
{
    // The size is taken as device pixels, whatever the mapping mode. MulDiv multiplies before
    // dividing, in wider arithmetic, and rounds: at 96 pixels to the inch, 10 pixels are 264.58,
    // so 265.
    size->cx = MulDiv(size->cx, kHimetricPerInch, ::GetDeviceCaps(m_hAttribDC, LOGPIXELSX));
    size->cy = MulDiv(size->cy, kHimetricPerInch, ::GetDeviceCaps(m_hAttribDC, LOGPIXELSY));
}

void CDC::HIMETRICtoDP(LPSIZE size) const
{
    // The inverse, also rounded: 265 at 96 pixels to the inch is 10.02, so 10 again.
    size->cx = MulDiv(size->cx, ::GetDeviceCaps(m_hAttribDC, LOGPIXELSX), kHimetricPerInch);
    size->cy = MulDiv(size->cy, ::GetDeviceCaps(m_hAttribDC, LOGPIXELSY), kHimetricPerInch);
}

DWORD CDC::SetLayout(DWORD layout)
{
    return SetOnBoth(::SetLayout, layout);
}

DWORD CDC::GetLayout() const
{
    return ::GetLayout(m_hAttribDC);
}

int CDC::SelectClipRgn(CRgn* region)
{
    // A null region removes the clip region, so drawing is no longer limited by it.
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr);
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    // A null region is accepted only with RGN_COPY, where it resets the clipping; the other modes
    // need a region to combine.
    return ::ExtSelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr, mode);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    // This can only narrow the clipping, so a caller who needs the wider area back should call
    // SaveDC first and RestoreDC afterwards.
    return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}

int CDC::IntersectClipRect(LPCRECT rect)
{
    return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
}

int CDC::ExcludeClipRect(LPCRECT rect)
{
    return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    // Both region and brush are dereferenced and must not be null, whereas FillRect turns a
    // missing brush into a null handle.
    return ::FillRgn(m_hDC, *region, *brush);
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    return ::FrameRgn(m_hDC, *region, *brush, width, height);
}
