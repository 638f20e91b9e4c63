#pragma once

#include "platform/Enums.h"
#include "platform/Geometry.h"

#include <array>

namespace platform
{

// 3x2 affine transform acting on row vectors: x' = x*m11 + y*m21 + dx, y' = x*m12 + y*m22 + dy.
// As in GDI+, Translate/Scale/Rotate/Multiply prepend by default: the new operation is applied to
// points before the ones already in the matrix.
class Matrix
{
public:
    Matrix() = default;
    Matrix(float m11, float m12, float m21, float m22, float dx, float dy);
    // The transform that maps rect onto the parallelogram whose upper-left, upper-right and
    // lower-left corners are dstplg[0..2].
    Matrix(const RectF &rect, const PointF *dstplg);

    void Reset();
    void SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
    void GetElements(float *m) const;
    std::array<float, 6> Elements() const { return m_m; }
    float OffsetX() const { return m_m[4]; }
    float OffsetY() const { return m_m[5]; }

    void Translate(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    void Scale(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    // Positive angles turn clockwise on a y-down screen.
    void Rotate(float degrees, MatrixOrder order = MatrixOrderPrepend);
    void RotateAt(float degrees, const PointF &center, MatrixOrder order = MatrixOrderPrepend);
    void Shear(float shx, float shy, MatrixOrder order = MatrixOrderPrepend);
    void Multiply(const Matrix &other, MatrixOrder order = MatrixOrderPrepend);

    // False (matrix unchanged) when the matrix is singular.
    bool Invert();
    bool IsInvertible() const;
    bool IsIdentity() const;

    void TransformPoints(PointF *pts, int count = 1) const;
    // Applies only the 2x2 part.
    void TransformVectors(PointF *pts, int count = 1) const;
    PointF Map(const PointF &p) const;

    bool Equals(const Matrix &o) const { return m_m == o.m_m; }
    bool operator==(const Matrix &o) const { return Equals(o); }

private:
    std::array<float, 6> m_m{1, 0, 0, 1, 0, 0};
};

} // namespace platform
