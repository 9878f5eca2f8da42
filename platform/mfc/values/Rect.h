/*
 * Gives the plain records constructors, comparisons and operators while adding no data members.
 * The overloads narrow down to a few workers: points move through Offset with two ints, and
 * rectangles change through OffsetRect and the four-edge InflateRect, which both end in SetRect.
 * Compound operators change the object in place, and the rectangle's binary operators apply them
 * to a copy. Edges are not put in order on the way, so a rectangle can become inverted and stays
 * so until NormalizeRect is called.
 */
#pragma once
// The framework's point, size and rectangle: POINT, SIZE and RECT with their arithmetic, so that
// each passes wherever its record does. A rectangle holds the points from its left and top edges
// up to, not including, its right and bottom edges (Rectangles.h).

#include "platform/win/BaseTypes.h"

// Declared ahead because subtracting two points returns a size, while CSize itself needs CPoint
// complete.
class CSize;

class CPoint : public POINT {
public:
    constexpr CPoint() = default;
    constexpr CPoint(int x, int y) : POINT{x, y} {}
    // Implicit, so a plain POINT can be given where a CPoint is expected; the conversion from SIZE
    // below must be spelled out.
    constexpr CPoint(POINT point) : POINT(point) {}
    constexpr explicit CPoint(SIZE size) : POINT{size.cx, size.cy} {}

    constexpr void SetPoint(int newX, int newY)
    {
        x = newX;
        y = newY;
    }
    constexpr void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    constexpr void Offset(POINT by) { Offset(by.x, by.y); }
    constexpr void Offset(SIZE by) { Offset(by.cx, by.cy); }

    constexpr bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
    // Exact, so that C++20's reversed forms of the comparison above do not make it ambiguous.
    constexpr bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }

    // The comma runs the offset first and then yields this object, which a void Offset could not
    // return.
    constexpr CPoint& operator+=(SIZE by) { return Offset(by), *this; }
    constexpr CPoint& operator-=(SIZE by) { return Offset(-by.cx, -by.cy), *this; }
    constexpr CPoint& operator+=(POINT by) { return Offset(by), *this; }
    constexpr CPoint& operator-=(POINT by) { return Offset(-by.x, -by.y), *this; }
    constexpr CPoint operator+(SIZE by) const { return CPoint(x + by.cx, y + by.cy); }
    constexpr CPoint operator-(SIZE by) const { return CPoint(x - by.cx, y - by.cy); }
    constexpr CPoint operator+(POINT by) const { return CPoint(x + by.x, y + by.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
    // The distance from the other point to this one.
    constexpr CSize operator-(POINT other) const;
};

class CSize : public SIZE {
public:
    constexpr CSize() = default;
    constexpr CSize(int cx, int cy) : SIZE{cx, cy} {}
    constexpr CSize(SIZE size) : SIZE(size) {}
    constexpr explicit CSize(POINT point) : SIZE{point.x, point.y} {}

    constexpr bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
    // Needed for the same reason as the exact comparison in CPoint.
    constexpr bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }

    constexpr CSize& operator+=(SIZE by) { return cx += by.cx, cy += by.cy, *this; }
    constexpr CSize& operator-=(SIZE by) { return cx -= by.cx, cy -= by.cy, *this; }
    constexpr CSize operator+(SIZE by) const { return CSize(cx + by.cx, cy + by.cy); }
    constexpr CSize operator-(SIZE by) const { return CSize(cx - by.cx, cy - by.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
    constexpr CPoint operator+(POINT point) const { return CPoint(point.x + cx, point.y + cy); }
};

// Defined only here because CSize must be complete to be returned. (10, 20) minus (4, 5) gives the
// size (6, 15).
constexpr CSize CPoint::operator-(POINT other) const
{
    return CSize(x - other.x, y - other.y);
}

class CRect : public RECT {
public:
    constexpr CRect() = default;
    // Edges are stored as given, even when left exceeds right or top exceeds bottom.
    constexpr CRect(int left, int top, int right, int bottom) : RECT{left, top, right, bottom} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}
    // Reads through the pointer at once, so it must not be null; CopyRect relies on this
    // constructor too.
    constexpr CRect(LPCRECT rect) : RECT(*rect) {}
    // The size is added to the corner: (10, 20) with size (30, 40) gives right 40 and bottom 60.
    constexpr CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative for an inverted rectangle, as is Height; call NormalizeRect first where a true
    // extent is needed.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    // The corners are copies: a change to one leaves the rectangle as it is.
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half towards zero: edges 0 and 3 give 1, edges -3 and 0 give -1.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Holds no point: not wider or not higher than nothing, inverted ones included.
    constexpr BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than empty: (5, 5, 5, 5) is empty but not null.
    constexpr BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // With left 0 and right 10, x may be 0 to 9 but not 10, so rectangles sharing an edge never
    // both claim a point. An inverted rectangle contains none.
    constexpr BOOL PtInRect(POINT point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    // Compares edges, not the area covered, so two empty rectangles at different places are
    // unequal.
    constexpr BOOL EqualRect(LPCRECT other) const
    {
        return left == other->left && top == other->top && right == other->right && bottom == other->bottom;
    }
    constexpr bool operator==(const RECT& other) const { return EqualRect(&other); }
    constexpr bool operator==(const CRect& other) const { return EqualRect(&other); }

    constexpr void SetRect(int newLeft, int newTop, int newRight, int newBottom)
    {
        *this = CRect(newLeft, newTop, newRight, newBottom);
    }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void CopyRect(LPCRECT source) { *this = CRect(source); }

    // Each edge moves out by its own amount; Deflate moves them in.
    constexpr void InflateRect(int byLeft, int byTop, int byRight, int byBottom)
    {
        // The new edges are all computed before SetRect stores one. (10, 10, 20, 20) inflated by
        // 2, 3, 4, 5 becomes (8, 7, 24, 25).
        SetRect(left - byLeft, top - byTop, right + byRight, bottom + byBottom);
    }
    // Each amount applies on both sides, so the width grows by twice dx and the height by twice
    // dy.
    constexpr void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    constexpr void InflateRect(SIZE by) { InflateRect(by.cx, by.cy); }
    // The argument is not an area here: its four members are the amounts for the matching edges.
    constexpr void InflateRect(LPCRECT by) { InflateRect(by->left, by->top, by->right, by->bottom); }
    constexpr void DeflateRect(int byLeft, int byTop, int byRight, int byBottom)
    {
        // Nothing stops the edges from crossing: left 0 and right 4 deflated by 3 on each side
        // become 3 and 1, an inverted rectangle.
        InflateRect(-byLeft, -byTop, -byRight, -byBottom);
    }
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    constexpr void DeflateRect(SIZE by) { InflateRect(-by.cx, -by.cy); }
    constexpr void DeflateRect(LPCRECT by) { DeflateRect(by->left, by->top, by->right, by->bottom); }

    constexpr void OffsetRect(int dx, int dy) { SetRect(left + dx, top + dy, right + dx, bottom + dy); }
    constexpr void OffsetRect(POINT by) { OffsetRect(by.x, by.y); }
    constexpr void OffsetRect(SIZE by) { OffsetRect(by.cx, by.cy); }
    // Shifts both vertical edges by the same difference, which keeps the width: left 10 moved to
    // 25 adds 15 to left and right.
    constexpr void MoveToX(int x) { OffsetRect(x - left, 0); }
    constexpr void MoveToY(int y) { OffsetRect(0, y - top); }
    constexpr void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    constexpr void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
    // Exchanges the edges of an inverted rectangle, so that left <= right and top <= bottom.
    void NormalizeRect();

    // As IntersectRect and UnionRect of Rectangles.h: an empty result is all zero, and the union
    // leaves empty rectangles out.
    BOOL IntersectRect(LPCRECT first, LPCRECT second);
    BOOL UnionRect(LPCRECT first, LPCRECT second);

    // Lets the rectangle be passed directly where a RECT pointer is wanted. A const rectangle
    // offers only the LPCRECT form, so it cannot be written through.
    constexpr operator LPRECT() { return this; }
    constexpr operator LPCRECT() const { return this; }

    constexpr CRect& operator+=(POINT by) { return OffsetRect(by), *this; }
    constexpr CRect& operator+=(SIZE by) { return OffsetRect(by), *this; }
    constexpr CRect& operator-=(POINT by) { return OffsetRect(-by.x, -by.y), *this; }
    constexpr CRect& operator-=(SIZE by) { return OffsetRect(-by.cx, -by.cy), *this; }
    // Adding a rectangle moves the edges outwards by its members, whereas adding a point or size
    // shifts the whole rectangle.
    constexpr CRect& operator+=(LPCRECT by) { return InflateRect(by), *this; }
    constexpr CRect& operator-=(LPCRECT by) { return DeflateRect(by), *this; }
    // This rectangle is both the first source and the destination. The BOOL answer is dropped, so
    // a caller who needs to know whether anything is left asks IsRectEmpty afterwards.
    CRect& operator&=(const RECT& other) { return IntersectRect(this, &other), *this; }
    CRect& operator|=(const RECT& other) { return UnionRect(this, &other), *this; }

    // The compound operator returns a reference to the temporary copy, and returning by value
    // copies it out before the temporary ends; a reference return type would dangle.
    constexpr CRect operator+(POINT by) const { return CRect(*this) += by; }
    constexpr CRect operator+(SIZE by) const { return CRect(*this) += by; }
    constexpr CRect operator-(POINT by) const { return CRect(*this) -= by; }
    constexpr CRect operator-(SIZE by) const { return CRect(*this) -= by; }
    constexpr CRect operator+(LPCRECT by) const { return CRect(*this) += by; }
    constexpr CRect operator-(LPCRECT by) const { return CRect(*this) -= by; }
    CRect operator&(const RECT& other) const { return CRect(*this) &= other; }
    CRect operator|(const RECT& other) const { return CRect(*this) |= other; }
};
