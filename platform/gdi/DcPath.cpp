#include "platform/gdi/DcPath.h"

void DcPath::MoveTo(POINT point)
{
    m_figures.push_back({point});
    m_closed.push_back(false);
    m_figureClosed = false;
}

void DcPath::CloseFigure()
{
    if (!m_figures.empty())
        m_closed.back() = true;
    m_figureClosed = true;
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
    m_closed.push_back(true);
    m_figureClosed = true;
}
