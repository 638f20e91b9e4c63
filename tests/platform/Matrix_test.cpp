/*
 * Checks Matrix composition and mapping. Each parameterised case applies Translate(10, 0), then a
 * second operation in prepend or append order, and compares where (1, 1) lands. The plain tests
 * pin the default order, rotation about a centre, exact quarter turns, inversion, translation-free
 * vector mapping and the rectangle-to-parallelogram constructor. Equality checks compare exact
 * float elements, so any rounding left by a rotation fails them.
 */
#include "platform/Matrix.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{

enum class Op { Translate, Scale, Rotate };

// One parameter row. The generator lambda in INSTANTIATE_TEST_SUITE_P returns name as the test's
// suffix, so each name must be unique and usable as a gtest name.
struct OrderCase {
    const char *name;
    Op second;
    MatrixOrder order;
    PointF expected; // image of (1, 1) after Translate(10, 0) and then the second operation
};

class MatrixOrderTest : public ::testing::TestWithParam<OrderCase>
{
};

} // namespace

// Prepend (the default) applies the newer operation to points first; append applies it last.
TEST_P(MatrixOrderTest, SecondOperationComposesInTheGivenOrder)
{
    const OrderCase &c = GetParam();
    Matrix m;
    m.Translate(10, 0);
    switch (c.second) {
    case Op::Translate:
        m.Translate(0, 5, c.order);
        break;
    case Op::Scale:
        m.Scale(2, 3, c.order);
        break;
    case Op::Rotate:
        m.Rotate(90, c.order);
        break;
    }
    PointF p(1, 1);
    m.TransformPoints(&p);
    EXPECT_NEAR(p.X, c.expected.X, 1e-5);
    EXPECT_NEAR(p.Y, c.expected.Y, 1e-5);
}

// Traced from (1, 1): ScalePrepend scales first to (2, 3), then translates to (12, 3). ScaleAppend
// translates first to (11, 1), then scales to (22, 3). RotatePrepend turns to (-1, 1), then moves
// to (9, 1). RotateAppend moves to (11, 1), then turns to (-1, 11). Two translations commute, so
// one row covers both orders.
INSTANTIATE_TEST_SUITE_P(Matrix, MatrixOrderTest,
                         ::testing::Values(OrderCase{"ScalePrepend", Op::Scale, MatrixOrderPrepend, {12, 3}},
                                           OrderCase{"ScaleAppend", Op::Scale, MatrixOrderAppend, {22, 3}},
                                           // rotation by 90 turns (x, y) into (-y, x): clockwise on screen
                                           OrderCase{"RotatePrepend", Op::Rotate, MatrixOrderPrepend, {9, 1}},
                                           OrderCase{"RotateAppend", Op::Rotate, MatrixOrderAppend, {-1, 11}},
                                           OrderCase{
                                               "TranslateEitherOrder", Op::Translate, MatrixOrderAppend, {11, 6}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Matrix, DefaultOrderIsPrepend)
{
    Matrix implicit, explicitPrepend;
    implicit.Translate(3, 4);
    implicit.Rotate(30);
    implicit.Scale(2, 0.5f);
    explicitPrepend.Translate(3, 4, MatrixOrderPrepend);
    explicitPrepend.Rotate(30, MatrixOrderPrepend);
    explicitPrepend.Scale(2, 0.5f, MatrixOrderPrepend);
    EXPECT_EQ(implicit, explicitPrepend);
}

// The object transforms are built by appending translate, operation, translate back about a centre.
TEST(Matrix, AppendedRotationAboutACentreKeepsTheCentre)
{
    Matrix m;
    m.Translate(-50, -20, MatrixOrderAppend);
    m.Rotate(37, MatrixOrderAppend);
    m.Translate(50, 20, MatrixOrderAppend);
    // The centre is moved to the origin, turned and moved back, so it must map to itself. A point
    // away from the centre must then land where RotateAt puts it.
    const PointF c = m.Map(PointF(50, 20));
    EXPECT_NEAR(c.X, 50, 1e-4);
    EXPECT_NEAR(c.Y, 20, 1e-4);
    Matrix at;
    at.RotateAt(37, PointF(50, 20));
    const PointF a = m.Map(PointF(80, 0)), b = at.Map(PointF(80, 0));
    EXPECT_NEAR(a.X, b.X, 1e-4);
    EXPECT_NEAR(a.Y, b.Y, 1e-4);
}

TEST(Matrix, QuarterTurnsAreExact)
{
    Matrix m;
    for (int i = 0; i < 4; ++i)
        m.Rotate(90, MatrixOrderAppend);
    // This check, and the exact element comparison below, pass only if 90- and 180-degree
    // rotations leave no rounding residue in the elements.
    EXPECT_TRUE(m.IsIdentity());
    Matrix half;
    half.Rotate(180);
    EXPECT_EQ(half.Elements(), (std::array<float, 6>{-1, 0, 0, -1, 0, 0}));
}

TEST(Matrix, InvertUndoesTheTransformAndRefusesSingularMatrices)
{
    // The linear part has determinant 2 * 3 - 1 * (-1) = 7, so an inverse exists, and mapping
    // forward then back must return the point.
    Matrix m(2, 1, -1, 3, 7, -4);
    Matrix inv = m;
    ASSERT_TRUE(inv.Invert());
    const PointF p = inv.Map(m.Map(PointF(12.5f, -3)));
    EXPECT_NEAR(p.X, 12.5f, 1e-4);
    EXPECT_NEAR(p.Y, -3, 1e-4);

    // Here 1 * 4 - 2 * 2 = 0, so the matrix is singular: Invert must return false and leave the
    // six elements as they were.
    Matrix singular(1, 2, 2, 4, 5, 6);
    EXPECT_FALSE(singular.IsInvertible());
    EXPECT_FALSE(singular.Invert());
    EXPECT_EQ(singular, Matrix(1, 2, 2, 4, 5, 6)) << "a failed inversion leaves the matrix as it was";
}

TEST(Matrix, VectorsIgnoreTheTranslation)
{
    const Matrix m(2, 0, 0, 3, 100, 200);
    PointF v(1, 1);
    m.TransformVectors(&v);
    EXPECT_EQ(v, PointF(2, 3));
}

TEST(Matrix, ParallelogramConstructorMapsTheRectangleCorners)
{
    const RectF rect(10, 20, 100, 50);
    const PointF dst[3] = {{0, 0}, {200, 10}, {-20, 100}};
    // The rectangle's top-left, top-right and bottom-left corners go to dst[0], dst[1] and dst[2].
    // The fourth corner follows as dst[1] + dst[2] - dst[0] = (180, 110).
    const Matrix m(rect, dst);
    const PointF corners[4] = {{10, 20}, {110, 20}, {10, 70}, {110, 70}};
    const PointF expected[4] = {{0, 0}, {200, 10}, {-20, 100}, {180, 110}};
    for (int i = 0; i < 4; ++i) {
        const PointF p = m.Map(corners[i]);
        EXPECT_NEAR(p.X, expected[i].X, 1e-3) << i;
        EXPECT_NEAR(p.Y, expected[i].Y, 1e-3) << i;
    }
}
