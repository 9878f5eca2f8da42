#include "platform/mfc/GdiObject.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/runtime/HandleMap.h"
#include "platform/win/MulDiv.h"
#include "platform/win/Resources.h"

#include <cstdlib>
#include <cwchar>

namespace {

using GdiObjectMap = HandleMap<HGDIOBJ, CGdiObject, &CGdiObject::m_hObject>;

}  // namespace

template <class Made>
Made* CGdiObject::FromHandleAs(HGDIOBJ handle)
{
    return GdiObjectMap::FromHandle<Made>(handle);
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    return FromHandleAs<CGdiObject>(handle);
}

void CGdiObject::DeleteTempMap()
{
    GdiObjectMap::DeleteTemporaries();
}

BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    if (m_hObject || !handle)
        return FALSE;
    m_hObject = handle;
    GdiObjectMap::Attach(handle, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    const HGDIOBJ handle = m_hObject;
    if (handle)
        GdiObjectMap::Detach(handle);
    m_hObject = nullptr;
    return handle;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject || !::DeleteObject(m_hObject))
        return FALSE;
    Detach();
    return TRUE;
}

int CGdiObject::GetObject(int size, LPVOID buffer) const
{
    return ::GetObject(m_hObject, size, buffer);
}

CPen::CPen(int style, int width, COLORREF colour)
{
    CreatePen(style, width, colour);
}

CPen* CPen::FromHandle(HPEN pen)
{
    return FromHandleAs<CPen>(pen);
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    return Attach(::CreatePen(style, width, colour));
}

CRgn* CRgn::FromHandle(HRGN region)
{
    return FromHandleAs<CRgn>(region);
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    return Attach(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    return Attach(::CreateRectRgnIndirect(rect));
}

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height)
{
    return Attach(::CreateRoundRectRgn(left, top, right, bottom, width, height));
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    return Attach(::CreatePolygonRgn(points, count, fillMode));
}

int CRgn::CombineRgn(const CRgn* first, const CRgn* second, int mode)
{
    return ::CombineRgn(*this, first ? static_cast<HRGN>(*first) : nullptr,
        second ? static_cast<HRGN>(*second) : nullptr, mode);
}

int CRgn::CopyRgn(const CRgn* source)
{
    return ::CombineRgn(*this, source ? static_cast<HRGN>(*source) : nullptr, nullptr, RGN_COPY);
}

int CRgn::OffsetRgn(int dx, int dy)
{
    return ::OffsetRgn(*this, dx, dy);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(*this, x, y);
}

int CRgn::GetRgnBox(LPRECT box) const
{
    return ::GetRgnBox(*this, box);
}

CBrush::CBrush(COLORREF colour)
{
    CreateSolidBrush(colour);
}

CBrush* CBrush::FromHandle(HBRUSH brush)
{
    return FromHandleAs<CBrush>(brush);
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    return Attach(::CreateSolidBrush(colour));
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return bitmap && Attach(::CreatePatternBrush(*bitmap));
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap)
{
    return FromHandleAs<CBitmap>(bitmap);
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return dc && Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    return LoadBitmap(MAKEINTRESOURCE(static_cast<WORD>(id)));
}

BOOL CBitmap::LoadBitmap(LPCTSTR name)
{
    return !m_hObject && Attach(::LoadBitmapW(nullptr, name));
}

BOOL CBitmap::LoadMappedBitmap(UINT id, UINT flags, LPCOLORMAP colourMap, int count)
{
    return !m_hObject && Attach(::CreateMappedBitmap(nullptr, static_cast<INT_PTR>(id), flags, colourMap, count));
}

int CBitmap::GetBitmap(BITMAP* bitmap) const
{
    return GetObject(sizeof(BITMAP), bitmap);
}

CFont* CFont::FromHandle(HFONT font)
{
    return FromHandleAs<CFont>(font);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font)
{
    return Attach(::CreateFontIndirectW(font));
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR face, CDC* dc)
{
    LOGFONT font;
    font.lfHeight = pointSize;
    if (face)
        std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&font, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc)
{
    if (!font)
        return FALSE;
    const HDC context = dc ? dc->m_hAttribDC : ::GetDC(nullptr);
    // Device pixels of the size, taken back to the context's logical units.
    POINT points[] = {{0, MulDiv(::GetDeviceCaps(context, LOGPIXELSY), font->lfHeight, 720)}, {0, 0}};
    ::DPtoLP(context, points, 2);
    if (!dc)
        ::ReleaseDC(nullptr, context);
    LOGFONT sized = *font;
    sized.lfHeight = -std::abs(points[0].y - points[1].y);
    return CreateFontIndirect(&sized);
}

int CFont::GetLogFont(LOGFONT* font) const
{
    return GetObject(sizeof(LOGFONT), font);
}

CPalette* CPalette::FromHandle(HPALETTE palette)
{
    return FromHandleAs<CPalette>(palette);
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette)
{
    return Attach(::CreatePalette(palette));
}
