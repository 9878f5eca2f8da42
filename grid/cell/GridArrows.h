#pragma once
// Arrows that show moves between cell ranges of a grid: each runs from one range to another and
// curves to one side. The grid keeps one set of them over its body; the same set can be laid out as a
// small schematic thumbnail of boxes for the start and end cells, with a free cell for a label.

#include "foundation/data/DataColors.h"
#include "grid/cell/GridCellRange.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusPath.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/Rect.h"

class CGrfxDC;
class CGridBase;

struct CGridArrowStyle {
    int m_nBodyWidth = 10;  // half the body's width where it meets the head
    int m_nBarbLength = 20;
    double m_dBarbAngle = 0.8726646259971648;  // 50 degrees
    int m_nHeadLength = 30;  // from the tip back to the middle of the head's base
    double m_dHeadAngle = 2.705260340591211;  // 155 degrees, the base seen from the tip
    int m_nCarried = 255;  // copies carry it along; drawing does not read it
    int m_bShadow = 1;
    int m_nShadowLayers = 7;

    // This style for an arrow of the length, between the centres of its ends: longer arrows are
    // thicker, up to a limit.
    CGridArrowStyle SizedFor(int length) const;
};

class CGridArrow {
public:
    CGridArrow() = default;
    CGridArrow(const CGridCellRange& from, const CGridCellRange& to, const CDataColorsList& fromColours,
               const CDataColorsList& toColours, bool fromHeader);
    CGridArrow(const CGridArrow& other);
    CGridArrow& operator=(const CGridArrow& other);
    virtual ~CGridArrow() = default;

    // Adds the outline of the arrow from the start to the path: a body curving to its side and a barbed
    // head; extra widens the curve, as the shadow's layers do. With fill it is painted as well.
    void BuildPath(Gdiplus::GraphicsPath& path, Gdiplus::Graphics& graphics, CPoint start, int length, double angle,
                   const CGridArrowStyle& style, bool fill, int extra) const;
    // The shadow's layers, then the arrow.
    void DrawFrom(Gdiplus::Graphics& graphics, CPoint start, int length, double angle,
                  const CGridArrowStyle& style) const;
    void DrawBetween(Gdiplus::Graphics& graphics, CPoint from, CPoint to, const CGridArrowStyle& style) const;
    // Between the centres.
    void DrawBetweenRects(Gdiplus::Graphics& graphics, const CRect& from, const CRect& to,
                          const CGridArrowStyle& style) const;

    bool m_bBend = true;  // curves to the one side when set, to the other when clear
    // Without a valid start range: from the top of the body above the target, else from the window's
    // right edge.
    bool m_bFromHeader = false;
    CGridCellRange m_from;
    CGridCellRange m_to;
    // The thumbnail's box colours; the first of the start's also colours the arrow.
    CDataColorsList m_fromColours;
    CDataColorsList m_toColours;
    // In the grid's client pixels, as last placed.
    CRect m_fromRect{0, 0, 0, 0};
    CRect m_toRect{0, 0, 0, 0};
    // In the thumbnail, as last laid out.
    CRect m_fromBox{0, 0, 0, 0};
    CRect m_toBox{0, 0, 0, 0};
};

class CGridArrows {
public:
    // Null for arrows that are only laid out as thumbnails.
    explicit CGridArrows(CGridBase* grid) : m_pGrid(grid) {}
    CGridArrows(const CGridArrows&) = delete;
    // Takes the other's grid, thumbnail settings, last rectangles and copies of its arrows; the style
    // and the label cell stay.
    CGridArrows& operator=(const CGridArrows& other);
    virtual ~CGridArrows() = default;

    // Places the arrows in the grid's client pixels, with the extra sizes of the last lines when asked,
    // and draws them clipped to a rectangle unless it is empty. False, drawing nothing, without the
    // grid's window.
    bool Draw(CGrfxDC& dc, bool withExtra, const CRect& clip);
    // Chooses the side of each arrow so that a chain of arrows, one ending where the next starts,
    // curves consistently, and a closed chain one way throughout.
    void ComputeBends();
    // The arrows drawn small into the target between boxes for their ends, each box in strips of the
    // colours of its end; the layout is made again when the target changed. Nothing before the arrows
    // were placed in a client area, nor into an empty target.
    void DrawThumbnail(CGrfxDC& dc, const CRect& target);
    // A rectangle of the client area K scaled into the target T, mirrored in a right-to-left layout;
    // never narrower than one pixel.
    static CRect MapToThumbnail(const CRect& rect, const CRect& client, const CRect& target);
    // The arrows' boxes in the target, on a grid of the distinct edges of their mapped rectangles, and
    // the first cell of that grid that no box covers. Nothing before the arrows were placed in a client
    // area, into an empty target, nor when the edges give no cell.
    void LayoutThumbnail(const CRect& target);

    CGridBase* m_pGrid;
    CList<CGridArrow> m_arrows;  // in drawing order
    CGridArrowStyle m_style;
    bool m_bFillThumbnail = false;
    COLORREF m_thumbnailBackground = 255;
    CRect m_lastClient{0, 0, 0, 0};
    CRect m_lastThumbnail{0, 0, 0, 0};
    CRect m_labelCell{0, 0, 0, 0};
};
