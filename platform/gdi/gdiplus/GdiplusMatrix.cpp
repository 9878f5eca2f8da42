#include "platform/gdi/gdiplus/GdiplusMatrix.h"

#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {

// first then second.
std::array<double, 6> MatrixProduct(const std::array<double, 6>& first, const std::array<double, 6>& second)
{
    return {first[0] * second[0] + first[1] * second[2], first[0] * second[1] + first[1] * second[3],
        first[2] * second[0] + first[3] * second[2], first[2] * second[1] + first[3] * second[3],
        first[4] * second[0] + first[5] * second[2] + second[4], first[4] * second[1] + first[5] * second[3] + second[5]};
}

}  // namespace

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
    : m_e{m11, m12, m21, m22, dx, dy}
{
}

Status Matrix::GetElements(REAL* elements) const
{
    if (!elements)
        return Keep(InvalidParameter);
    for (std::size_t i = 0; i < m_e.size(); ++i)
        elements[i] = static_cast<REAL>(m_e[i]);
    return Ok;
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    m_e = {m11, m12, m21, m22, dx, dy};
    return Ok;
}

Status Matrix::Reset()
{
    m_e = {1, 0, 0, 1, 0, 0};
    return Ok;
}

Status Matrix::Combine(const std::array<double, 6>& operation, MatrixOrder order)
{
    if (order != MatrixOrderPrepend && order != MatrixOrderAppend)
        return Keep(InvalidParameter);
    m_e = order == MatrixOrderPrepend ? MatrixProduct(operation, m_e) : MatrixProduct(m_e, operation);
    return Ok;
}

Status Matrix::Multiply(const Matrix* other, MatrixOrder order)
{
    if (!other)
        return Keep(InvalidParameter);
    return Combine(other->m_e, order);
}

Status Matrix::Translate(REAL dx, REAL dy, MatrixOrder order)
{
    return Combine({1, 0, 0, 1, dx, dy}, order);
}

Status Matrix::Scale(REAL sx, REAL sy, MatrixOrder order)
{
    return Combine({sx, 0, 0, sy, 0, 0}, order);
}

Status Matrix::Rotate(REAL angle, MatrixOrder order)
{
    const double radians = angle * std::numbers::pi / 180;
    // Quarter turns stay exact, so that turned frames land on whole pixels.
    const auto exact = [](double value) { return std::abs(value) < 1e-12 ? 0.0 : value; };
    const double c = exact(std::cos(radians));
    const double s = exact(std::sin(radians));
    return Combine({c, s, -s, c, 0, 0}, order);
}

bool Matrix::IsInvertible() const
{
    const double determinant = m_e[0] * m_e[3] - m_e[1] * m_e[2];
    return std::isfinite(determinant) && std::abs(determinant) > 1e-12;
}

bool Matrix::IsIdentity() const
{
    return m_e == std::array<double, 6>{1, 0, 0, 1, 0, 0};
}

Status Matrix::Invert()
{
    if (!IsInvertible())
        return Keep(InvalidParameter);
    const double determinant = m_e[0] * m_e[3] - m_e[1] * m_e[2];
    const double a = m_e[3] / determinant;
    const double b = -m_e[1] / determinant;
    const double c = -m_e[2] / determinant;
    const double d = m_e[0] / determinant;
    m_e = {a, b, c, d, -(m_e[4] * a + m_e[5] * c), -(m_e[4] * b + m_e[5] * d)};
    return Ok;
}

void Matrix::Apply(double& x, double& y) const
{
    const double tx = m_e[0] * x + m_e[2] * y + m_e[4];
    y = m_e[1] * x + m_e[3] * y + m_e[5];
    x = tx;
}

template <class PointType, class Store>
Status Matrix::TransformEach(PointType* points, INT count, Store store) const
{
    if (!points || count <= 0)
        return Keep(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        double x = points[i].X;
        double y = points[i].Y;
        Apply(x, y);
        points[i] = store(x, y);
    }
    return Ok;
}

Status Matrix::TransformPoints(PointF* points, INT count) const
{
    return TransformEach(points, count, [](double x, double y) { return PointF(static_cast<REAL>(x), static_cast<REAL>(y)); });
}

Status Matrix::TransformPoints(Point* points, INT count) const
{
    return TransformEach(points, count,
        [](double x, double y) { return Point{static_cast<INT>(std::lround(x)), static_cast<INT>(std::lround(y))}; });
}

}  // namespace Gdiplus
