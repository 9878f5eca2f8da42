#pragma once
// The framework's device contexts. A CDC owns the memory context it makes and deletes it when it
// goes; CPaintDC, CClientDC and CWindowDC hold a window's context for their life and give it back.
// Drawing goes to m_hDC; attributes are read from m_hAttribDC, the same context except when a
// caller sets them apart. The mapping and the layout are set on both, so that conversions, which
// the attribute context makes, agree with the drawing.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/runtime/Object.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/painting/Painting.h"

class CWnd;

class CDC : public CObject {
public:
    CDC() = default;
    // Deletes a context that it still holds.
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    static CDC* FromHandle(HDC dc);
    // Deletes the calling thread's temporary objects; their contexts stay.
    static void DeleteTempMap();
    // The 8 x 8 checker of black and white that trackers invert with, made once for the process.
    static CBrush* GetHalftoneBrush();

    // A printer's context attached sets the printing flag.
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL IsPrinting() const { return m_bPrinting; }

    int SaveDC();
    BOOL RestoreDC(int level);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CBitmap* SelectObject(CBitmap* bitmap);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CPalette* SelectPalette(CPalette* palette, BOOL background);
    UINT RealizePalette();

    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetPolyFillMode(int mode);
    int GetDeviceCaps(int index) const;
    int GetClipBox(LPRECT box) const;

    // Text goes to the drawing context; measuring and metrics are the attribute context's.
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const;
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;
    SIZE GetTextExtent(LPCTSTR text, int count) const;
    SIZE GetTextExtent(const CString& text) const;
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT advances);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT advances);
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);

    // Each setter answers the value before, from the drawing context.
    int SetMapMode(int mode);
    int GetMapMode() const;
    POINT SetViewportOrg(int x, int y);
    POINT OffsetViewportOrg(int dx, int dy);
    POINT GetViewportOrg() const;
    SIZE SetViewportExt(int x, int y);
    SIZE GetViewportExt() const;
    POINT SetWindowOrg(int x, int y);
    POINT OffsetWindowOrg(int dx, int dy);
    POINT GetWindowOrg() const;
    SIZE SetWindowExt(int x, int y);
    SIZE GetWindowExt() const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    // Both corners, the rectangle put in order afterwards as the mapping may turn it.
    void LPtoDP(LPRECT rect) const;
    void DPtoLP(LPRECT rect) const;
    // Device pixels and 0.01 mm, through the attribute context's resolution.
    void DPtoHIMETRIC(LPSIZE size) const;
    void HIMETRICtoDP(LPSIZE size) const;
    DWORD SetLayout(DWORD layout);
    DWORD GetLayout() const;

    // A null region lifts the clip.
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(LPCRECT rect);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);

    // The position before.
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    BOOL Polygon(const POINT* points, int count);
    BOOL Polyline(const POINT* points, int count);
    void FillRect(LPCRECT rect, CBrush* brush);
    void FrameRect(LPCRECT rect, CBrush* brush);
    // Fills with the colour, which becomes the background colour.
    void FillSolidRect(LPCRECT rect, COLORREF colour);
    void FillSolidRect(int x, int y, int width, int height, COLORREF colour);
    // A frame one pixel wide inside the rectangle: the top and left sides in one colour, the
    // right and bottom sides, with the corners they end in, in the other.
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(LPCRECT rect);
    COLORREF SetPixel(int x, int y, COLORREF colour);
    BOOL SetPixelV(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
        int sourceHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

private:
    // Calls set(context, x, y, previous) on the drawing context and on a distinct attribute
    // context; the drawing context's previous value.
    template <class Value>
    Value SetOnBoth(BOOL (*set)(HDC, int, int, Value*), int x, int y);
    // Likewise for a setter of one value that answers the previous one.
    template <class Value>
    Value SetOnBoth(Value (*set)(HDC, Value), Value value);
    bool HasDistinctAttribDC() const { return m_hAttribDC && m_hAttribDC != m_hDC; }

public:

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;
};

// BeginPaint for its life, EndPaint when it goes.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

// The client area's context for its life; a null window gives the screen's.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// The whole window's context, frame included, for its life.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* window);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
