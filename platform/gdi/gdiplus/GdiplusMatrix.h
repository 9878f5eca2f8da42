#pragma once
// An affine transform of the plane: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy. Prepending an
// operation applies it before the transform, appending applies it after.

#include "platform/gdi/gdiplus/GdiplusTypes.h"

#include <array>

namespace Gdiplus {

class Matrix : public StatusKeeper {
public:
    Matrix() = default;
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);

    Matrix* Clone() const { return new Matrix(*this); }
    // m11, m12, m21, m22, dx, dy.
    Status GetElements(REAL* elements) const;
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    REAL OffsetX() const { return static_cast<REAL>(m_e[4]); }
    REAL OffsetY() const { return static_cast<REAL>(m_e[5]); }

    Status Reset();
    Status Multiply(const Matrix* other, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    // Clockwise on the screen, whose y runs down, for a positive angle in degrees.
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    // InvalidParameter for a transform that cannot be undone.
    Status Invert();
    bool IsInvertible() const;
    bool IsIdentity() const;

    Status TransformPoints(PointF* points, INT count = 1) const;
    Status TransformPoints(Point* points, INT count = 1) const;

    // In double precision, for the drawing itself.
    void Apply(double& x, double& y) const;
    const std::array<double, 6>& Elements() const { return m_e; }

    friend bool operator==(const Matrix& a, const Matrix& b) { return a.m_e == b.m_e; }

private:
    Status Combine(const std::array<double, 6>& operation, MatrixOrder order);
    template <class PointType, class Store>
    Status TransformEach(PointType* points, INT count, Store store) const;

    std::array<double, 6> m_e{1, 0, 0, 1, 0, 0};
};

}  // namespace Gdiplus
