#include "platform/mfc/GdiObject.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/HandleMap.h"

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

int CBitmap::GetBitmap(BITMAP* bitmap) const
{
    return GetObject(sizeof(BITMAP), bitmap);
}

CPalette* CPalette::FromHandle(HPALETTE palette)
{
    return FromHandleAs<CPalette>(palette);
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette)
{
    return Attach(::CreatePalette(palette));
}
