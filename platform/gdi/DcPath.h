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
    // The next line starts a new figure.
    void CloseFigure() { m_figureClosed = true; }
    void End() { m_open = false; }
    bool IsOpen() const { return m_open; }
    const std::vector<std::vector<POINT>>& Figures() const { return m_figures; }

private:
    std::vector<std::vector<POINT>> m_figures;
    bool m_figureClosed = true;
    bool m_open = true;
};
