#pragma once
// The framework's GDI objects: an object owns the handle it makes or is attached to and deletes
// it when it goes; FromHandle gives the object of a handle, a temporary one of the calling thread
// for a handle that no object owns.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/images/BitmapResource.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/Palette.h"
#include "platform/mfc/runtime/Object.h"

class CBitmap;
class CDC;

class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    static CGdiObject* FromHandle(HGDIOBJ handle);
    // Deletes the calling thread's temporary objects; their handles stay.
    static void DeleteTempMap();

    // FALSE when the object has a handle already or the handle is null.
    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    // Deletes the handle; FALSE without one or when GDI refuses (a context holds it), the handle
    // then staying.
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    int GetObject(int size, LPVOID buffer) const;

    HGDIOBJ m_hObject = nullptr;

protected:
    template <class Made>
    static Made* FromHandleAs(HGDIOBJ handle);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // Without a handle when the pen cannot be made.
    CPen(int style, int width, COLORREF colour);

    static CPen* FromHandle(HPEN pen);
    BOOL CreatePen(int style, int width, COLORREF colour);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour);

    static CBrush* FromHandle(HBRUSH brush);
    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreatePatternBrush(CBitmap* bitmap);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CRgn : public CGdiObject {
public:
    static CRgn* FromHandle(HRGN region);
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // This region becomes first combined with second; the kind of the result, or ERROR.
    int CombineRgn(const CRgn* first, const CRgn* second, int mode);
    // This region becomes a copy of the other.
    int CopyRgn(const CRgn* source);
    int OffsetRgn(int dx, int dy);
    BOOL PtInRegion(int x, int y) const;
    int GetRgnBox(LPRECT box) const;
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP bitmap);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // The program's bitmap resource of the id or name (LoadBitmapW); FALSE when the object has a handle
    // already or the resource gives no bitmap.
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCTSTR name);
    // The resource with the listed colours replaced (CreateMappedBitmap).
    BOOL LoadMappedBitmap(UINT id, UINT flags = 0, LPCOLORMAP colourMap = nullptr, int count = 0);
    int GetBitmap(BITMAP* bitmap) const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT font);
    BOOL CreateFontIndirect(const LOGFONT* font);
    // A size in tenths of a point, made a character height through the context's LOGPIXELSY and
    // mapping (the screen's without a context: 96 dots per inch).
    BOOL CreatePointFont(int pointSize, LPCTSTR face, CDC* dc = nullptr);
    // As CreatePointFont, the description's height being the size in tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CPalette : public CGdiObject {
public:
    static CPalette* FromHandle(HPALETTE palette);
    BOOL CreatePalette(const LOGPALETTE* palette);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};
