#include "platform/gdi/DcPath.h"

void DcPath::MoveTo(POINT point)
{
    m_figures.push_back({point});
    m_figureClosed = false;
}

void DcPath::LineTo(POINT from, POINT to)
{
    if (m_figureClosed)
        MoveTo(from);
    m_figures.back().push_back(to);
}

void DcPath::AddPolygon(std::span<const POINT> points)
{
    m_figures.emplace_back(points.begin(), points.end());
    m_figureClosed = true;
}
