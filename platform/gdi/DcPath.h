#pragma once
// The figures that a device context records, in page coordinates, while a path is open: lines and
// polygons go into the path instead of onto the pixels.

#include "platform/win/BaseTypes.h"

#include <span>
#include <vector>

class DcPath {
public:
    // Starts a figure at the point.
    void MoveTo(POINT point);
    // Continues the figure, or starts one at `from` after a figure was closed or none was begun.
    void LineTo(POINT from, POINT to);
    // A closed figure of its own.
    void AddPolygon(std::span<const POINT> points);
    // The figure drawn last is closed, and the next line starts a new one.
    void CloseFigure();
    void End() { m_open = false; }
    bool IsOpen() const { return m_open; }
    const std::vector<std::vector<POINT>>& Figures() const { return m_figures; }
    // Whether a stroke takes each figure back to its start.
    bool IsClosed(std::size_t figure) const { return m_closed[figure]; }

private:
    std::vector<std::vector<POINT>> m_figures;
    std::vector<bool> m_closed;
    bool m_figureClosed = true;
    bool m_open = true;
};
