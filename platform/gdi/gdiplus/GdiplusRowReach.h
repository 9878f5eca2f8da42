#pragma once
// How far across each row of pixels a filled path may reach: the shape within a row lies between its
// outline's leftmost and rightmost points in that row, so that a long slanted shape's bounds need
// not be looked at whole.

#include "platform/gdi/gdiplus/GdiplusMatrix.h"
#include "platform/gdi/gdiplus/GdiplusPath.h"

#include <utility>
#include <vector>

namespace Gdiplus {

class RowReach {
public:
    // For the rows from top to bottom, bottom excluded, of the path through the transform.
    RowReach(const GraphicsPath& path, const Matrix& world, int top, int bottom);

    // The first and last column of the row that the path may cover, a pixel more each side for
    // smoothing; first after last where it covers none.
    std::pair<int, int> Columns(int row) const;

private:
    // The outline passes through the box, in pixels.
    void Add(double left, double top, double right, double bottom);
    void AddLine(const PointF& from, const PointF& to);
    // A curve lies within the box of its control points, which halving brings close to it.
    void AddCurve(const PointF (&points)[4], int halvings);

    int m_top;
    std::vector<std::pair<int, int>> m_columns;
};

}  // namespace Gdiplus
