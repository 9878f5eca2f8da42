#pragma once
// The drawing context that every owner-drawn window paints through: the window's device context, or
// a memory copy of the paint area that reaches the window in one copy when the context ends, and a
// borrowed GDI+ graphics object for the anti-aliased shapes. Its operations are thin wrappers with
// one rule of their own: in mirroring mode 1 under a right-to-left UI language every coordinate
// given is mirrored inside the bounds (GrfxMirror.h) and every rectangle answered mirrored back,
// the fills taking one more pixel so that they flip exactly. Windows pass mode 0 and rely on the
// mirrored layout of their contexts instead, which SetGraphics gives GDI+ as well. A context lives
// for one paint, on the thread that paints.

#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/gdi/gdiplus/GdiplusPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusRegion.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"

#include <memory>

class CGrfxMemDC;

class CGrfxDC {
public:
    // Without a DC the window's is taken (GetDC) and released at the end; double buffering draws into
    // a memory copy of the bounds.
    CGrfxDC(HWND window, bool doubleBuffer, CDC* dc, RECT bounds, int mirroringMode);
    // Deletes a graphics object still attached, copies the memory DC into the DC, releases a DC it took.
    virtual ~CGrfxDC();
    CGrfxDC(const CGrfxDC&) = delete;
    CGrfxDC& operator=(const CGrfxDC&) = delete;

    // Attaches the object with anti-aliased shapes and text; on a right-to-left DC its world
    // transform mirrors across the DC's surface as the DC mirrors GDI. The object attached before.
    Gdiplus::Graphics* SetGraphics(Gdiplus::Graphics* graphics);
    // Attaches the object again as it is.
    void RestoreGraphics(Gdiplus::Graphics* graphics);
    Gdiplus::Graphics* Graphics() const { return m_graphics; }

    RECT MirrorRect(RECT rect) const;
    POINT MirrorPoint(POINT point) const;
    Gdiplus::Rect MirrorGdipRect(int x, int y, int width, int height) const;

    int SaveDC();
    BOOL RestoreDC(int saved);
    // Without a DC the box is empty and the answer NULLREGION.
    int GetClipBox(RECT* box) const;
    // Through a device-coordinate region combined with RGN_AND.
    int IntersectClipRect(RECT rect);
    int SelectClipRgn(CRgn* region, int mode);
    COLORREF GetBkColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetTextColor(COLORREF colour);
    int SetBkMode(int mode);
    POINT GetViewportOrg() const;
    POINT GetWindowOrg() const;
    void SetViewportOrg(int x, int y);
    CGdiObject* SelectObject(CGdiObject* object);
    CFont* SelectFont(CFont* font);
    CPoint MoveTo(int x, int y);
    void LineTo(int x, int y);
    SIZE GetTextExtent(const wchar_t* text, int count) const;
    SIZE GetTextExtent(const CString& text) const;
    // A solid fill, which makes the colour the DC's background colour.
    void FillRect(int left, int top, int right, int bottom, COLORREF colour);
    void FillSolidRect(int x, int y, int width, int height, COLORREF colour);
    void Draw3dRect(int left, int top, int right, int bottom, COLORREF topLeft, COLORREF bottomRight);
    // Thickness one-pixel outlines inside the rectangle, each one pixel further in.
    void DrawFrame(RECT rect, COLORREF colour, int thickness);
    void Ellipse(int left, int top, int right, int bottom);
    // Mirrored, the radial points are exchanged as well, so that the pie keeps its direction.
    void Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    // The caller's points are as they were afterwards.
    void Polygon(POINT* points, int count);
    void FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    COLORREF SetPixel(int x, int y, COLORREF colour);
    // The banded gradient (GrfxGradient.h) through FillRect; the DC's background colour is kept. The
    // last colour used, 0 for an empty rectangle.
    COLORREF GradientFill(RECT rect, COLORREF from, COLORREF to, int direction, int length);

    // Each does nothing without an attached graphics object; a brush fills first, a pen outlines.
    // Rectangles are drawn with smoothing off, for exact edges.
    void DrawRectangle(Gdiplus::Pen* pen, Gdiplus::Brush* brush, int x, int y, int width, int height);
    void DrawEllipse(Gdiplus::Pen* pen, Gdiplus::Brush* brush, int x, int y, int width, int height);
    void DrawArc(Gdiplus::Pen* pen, int x, int y, int width, int height, int startAngle, int sweepAngle);
    void DrawPie(Gdiplus::Pen* pen, Gdiplus::Brush* brush, int x, int y, int width, int height, int startAngle,
        int sweepAngle);
    void DrawRoundRect(Gdiplus::Pen* pen, Gdiplus::Brush* brush, int x, int y, int width, int height, int radius);
    // From a width of 20 on: the tab of AddTabPath, closed along its open side when asked.
    void DrawTab(Gdiplus::Pen* pen, Gdiplus::Brush* brush, int x, int y, int width, int height, int corners,
        bool closed);
    void DrawPath(Gdiplus::Pen* pen, Gdiplus::Brush* brush, Gdiplus::GraphicsPath* path);
    void FillRegion(Gdiplus::Brush* brush, Gdiplus::Region* region);
    void DrawImage(Gdiplus::Image* image, int x, int y);
    void DrawImage(Gdiplus::Image* image, const Gdiplus::Rect& rect);

    // The background of a highlighted, hot or selected element at the fade level (0 to 10: alpha
    // level x 25). Image style 1 fills the outline flat in the fill colour (THEME_LINK without one);
    // the others paint the glossy element, whose palette the fill only chooses: the tip border's
    // gives theme 4's, the close button's red theme 8's, any other the current theme's. A horizontal
    // element is drawn vertical in a turned frame. Without a path the outline is a rounded rectangle
    // of radius 5. The glossy look leaves no clip. Every element is the rounded one (type 6) without
    // border, shadow, soft or inverted gradient, so those arguments are not looked at.
    void PaintThemedElement(const Gdiplus::ARGB* border, const Gdiplus::ARGB* fill, Gdiplus::Rect rect, bool shadow,
        int type, bool vertical, bool soft, bool inverted, int level, Gdiplus::GraphicsPath* path);

    // A stroke about one and a half times around the ellipse of the rectangle, as a circle drawn by
    // hand, up to the percentage of its length; pens from thickness 3 on carry the inner colour
    // inside the stroke.
    void DrawCircleMark(int left, int top, int right, int bottom, int percent, int thickness, Gdiplus::ARGB colour,
        Gdiplus::ARGB innerColour);
    // The ellipse of the rectangle with a pie from twelve o'clock, clockwise, filled to the percentage.
    void DrawPercentCircle(int left, int top, int right, int bottom, int percent, Gdiplus::ARGB outlineColour,
        Gdiplus::ARGB backgroundColour, Gdiplus::ARGB fillColour);
    // A rounded frame around the rectangle, clockwise from the middle of its top edge for the
    // percentage of its length and closed at 100: thickness wide in the first colour, its middle a
    // third as wide in the second.
    void DrawProgressFrame(int left, int top, int right, int bottom, int percent, int thickness,
        Gdiplus::ARGB firstColour, Gdiplus::ARGB secondColour);
    // Three translucent waves of the height along the bottom, mirrored in a right-to-left UI; top is
    // not looked at.
    void DrawWave(int left, int top, int right, int bottom, int height, COLORREF colour, BYTE fillAlpha,
        BYTE edgeAlpha);

    // A closed rectangle whose four corners are arcs of the radius; on Wine the plain rectangle.
    static void AddRoundRectPath(Gdiplus::GraphicsPath* path, int x, int y, int width, int height, int radius);
    // A tab's outline with curved slants 10 pixels wide, open along one side: corners 2 stands on its
    // open bottom, 4 hangs from its open top; another value adds nothing. On Wine the slants are
    // straight and 5 pixels wide.
    static void AddTabPath(Gdiplus::GraphicsPath* path, int x, int y, int width, int height, int corners);

    // Where every operation draws: the memory DC when double buffered, else the DC given or taken.
    CDC* m_pDC = nullptr;

private:
    // The rectangle mirrored, one pixel further right, so that a fill of it flips exactly.
    RECT MirrorFillRect(RECT rect) const;

    RECT m_bounds;
    int m_mirroringMode = 0;
    bool m_mirror = false;
    HWND m_window = nullptr;
    std::unique_ptr<CGrfxMemDC> m_memDC;
    bool m_releaseDC = false;
    CDC m_windowDC;  // the DC taken with GetDC
    Gdiplus::Graphics* m_graphics = nullptr;
    CPen m_framePen;  // DrawFrame's last
    COLORREF m_framePenColour = 0;
};
