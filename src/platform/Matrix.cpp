/*
 * Implements the affine Matrix. Translate, Scale, Rotate, RotateAt and Shear each build a small
 * matrix and pass it to Multiply. Multiply chooses the operand order and calls product, so every
 * composition is computed in double and rounded to float once. Inversion and point mapping also
 * work in double. The six floats in m_m are the only state.
 */
#include "platform/Matrix.h"

#include <cmath>
#include <numbers>

namespace platform
{

namespace
{

// a then b: the product a*b for row vectors. Computed in double and stored in float, which keeps
// the float matrix as close as possible to the exact product.
std::array<float, 6> product(const std::array<float, 6> &a, const std::array<float, 6> &b)
{
    // For prepend, Multiply passes the new matrix as a, so a point meets it before the existing
    // transform.
    const double a11 = a[0], a12 = a[1], a21 = a[2], a22 = a[3], ax = a[4], ay = a[5];
    const double b11 = b[0], b12 = b[1], b21 = b[2], b22 = b[3], bx = b[4], by = b[5];
    return {float(a11 * b11 + a12 * b21), float(a11 * b12 + a12 * b22),    float(a21 * b11 + a22 * b21),
            float(a21 * b12 + a22 * b22), float(ax * b11 + ay * b21 + bx), float(ax * b12 + ay * b22 + by)};
}

} // namespace

Matrix::Matrix(float m11, float m12, float m21, float m22, float dx, float dy) : m_m{m11, m12, m21, m22, dx, dy} {}

Matrix::Matrix(const RectF &rect, const PointF *dstplg)
{
    // A null corner array or a zero-sized rectangle leaves the identity from the member
    // initialiser.
    if (!dstplg || rect.Width == 0 || rect.Height == 0)
        return;
    const double w = rect.Width, h = rect.Height;
    // For example, rect (0,0,10,20) onto corners (5,5), (25,5), (5,45) gives m11 = 20/10 = 2, m22
    // = 40/20 = 2, m12 = m21 = 0, and dx = dy = 5.
    const double m11 = (double(dstplg[1].X) - dstplg[0].X) / w;
    const double m12 = (double(dstplg[1].Y) - dstplg[0].Y) / w;
    const double m21 = (double(dstplg[2].X) - dstplg[0].X) / h;
    const double m22 = (double(dstplg[2].Y) - dstplg[0].Y) / h;
    // The offsets are chosen so that rect's upper-left corner (X, Y) lands exactly on dstplg[0].
    const double dx = dstplg[0].X - rect.X * m11 - rect.Y * m21;
    const double dy = dstplg[0].Y - rect.X * m12 - rect.Y * m22;
    m_m = {float(m11), float(m12), float(m21), float(m22), float(dx), float(dy)};
}

void Matrix::Reset()
{
    m_m = {1, 0, 0, 1, 0, 0};
}

void Matrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy)
{
    m_m = {m11, m12, m21, m22, dx, dy};
}

void Matrix::GetElements(float *m) const
{
    for (int i = 0; i < 6; ++i)
        m[i] = m_m[i];
}

void Matrix::Multiply(const Matrix &other, MatrixOrder order)
{
    m_m = order == MatrixOrderPrepend ? product(other.m_m, m_m) : product(m_m, other.m_m);
}

void Matrix::Translate(float dx, float dy, MatrixOrder order)
{
    Multiply(Matrix(1, 0, 0, 1, dx, dy), order);
}

void Matrix::Scale(float sx, float sy, MatrixOrder order)
{
    Multiply(Matrix(sx, 0, 0, sy, 0, 0), order);
}

void Matrix::Rotate(float degrees, MatrixOrder order)
{
    const double r = double(degrees) * std::numbers::pi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    // Quarter turns stay exact, so rotating a drawing by 90 degrees four times gives it back.
    if (std::fmod(double(degrees), 90.0) == 0.0) {
        // At 90 degrees, cos(pi/2) is about 6e-17 and rounds to 0, while sin rounds to 1. Negative
        // multiples also qualify, since fmod(-90, 90) is -0.0, which compares equal to 0.0.
        c = std::round(c);
        s = std::round(s);
    }
    Multiply(Matrix(float(c), float(s), float(-s), float(c), 0, 0), order);
}

void Matrix::RotateAt(float degrees, const PointF &center, MatrixOrder order)
{
    // Appending builds the steps in point order: move the centre to the origin, rotate, then move
    // it back. The result is combined as one matrix.
    Matrix r;
    r.Translate(-center.X, -center.Y, MatrixOrderAppend);
    r.Rotate(degrees, MatrixOrderAppend);
    r.Translate(center.X, center.Y, MatrixOrderAppend);
    Multiply(r, order);
}

void Matrix::Shear(float shx, float shy, MatrixOrder order)
{
    Multiply(Matrix(1, shy, shx, 1, 0, 0), order);
}

bool Matrix::IsInvertible() const
{
    // A NaN or infinite determinant counts as singular, matching what Invert refuses.
    const double det = double(m_m[0]) * m_m[3] - double(m_m[1]) * m_m[2];
    return std::isfinite(det) && det != 0.0;
}

bool Matrix::Invert()
{
    const double a = m_m[0], b = m_m[1], c = m_m[2], d = m_m[3], x = m_m[4], y = m_m[5];
    const double det = a * d - b * c;
    if (!std::isfinite(det) || det == 0.0)
        return false;
    // This is the closed-form inverse of the row-vector affine form. The new offsets undo the old
    // translation after the inverse 2x2 part is applied.
    m_m = {float(d / det),
           float(-b / det),
           float(-c / det),
           float(a / det),
           float((c * y - d * x) / det),
           float((b * x - a * y) / det)};
    return true;
}

bool Matrix::IsIdentity() const
{
    // The comparison is exact. Any rounding left by earlier operations makes this false.
    return m_m == std::array<float, 6>{1, 0, 0, 1, 0, 0};
}

PointF Matrix::Map(const PointF &p) const
{
    return {float(double(p.X) * m_m[0] + double(p.Y) * m_m[2] + m_m[4]),
            float(double(p.X) * m_m[1] + double(p.Y) * m_m[3] + m_m[5])};
}

void Matrix::TransformPoints(PointF *pts, int count) const
{
    for (int i = 0; i < count; ++i)
        pts[i] = Map(pts[i]);
}

void Matrix::TransformVectors(PointF *pts, int count) const
{
    for (int i = 0; i < count; ++i) {
        const PointF p = pts[i];
        // The offset is left out, so directions and distances are transformed without being moved.
        pts[i] = {float(double(p.X) * m_m[0] + double(p.Y) * m_m[2]),
                  float(double(p.X) * m_m[1] + double(p.Y) * m_m[3])};
    }
}

} // namespace platform
