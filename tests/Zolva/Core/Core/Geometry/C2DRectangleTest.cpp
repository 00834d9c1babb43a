/*
 * Pins down the integer geometry types by tables of small cases: which edges belong to a
 * rectangle, how points and vectors combine, and what the rectangle operations give for negative,
 * empty and disjoint input. Operations that change a rectangle in place work on a copy or on the
 * case itself, and the result is compared as a whole.
 */
#include "Zolva/Core/Core/Geometry/C2DFloatPoint.h"
#include "Zolva/Core/Core/Geometry/C2DRectangle.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Zolva::Core;

namespace Zolva {
namespace Core {

// It has to stand in the namespace of C2DRectangle, because GoogleTest finds it by
// argument-dependent lookup when it prints a failed comparison.
void PrintTo(const C2DRectangle& r, std::ostream* os)
{
    *os << "(" << r.GetX() << ", " << r.GetY() << ", " << r.GetWidth() << ", " << r.GetHeight() << ")";
}

} // namespace Core
} // namespace Zolva

TEST(C2DPoint, IsInsideExcludesRightAndBottomEdges)
{
    // Width 5 from x 10 covers 10 to 14, so 15 is already outside.
    const C2DRectangle r(10, 10, 5, 5);
    struct Case
    {
        int x, y;
        bool inside;
    } cases[] = {{10, 10, true}, {14, 14, true}, {15, 10, false}, {10, 15, false}, {9, 12, false}, {12, 9, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, C2DPoint(c.x, c.y).IsInside(r)) << c.x << "," << c.y;
    EXPECT_FALSE(C2DPoint(0, 0).IsInside(C2DRectangle(0, 0, 0, 5)));
}

TEST(C2DPoint, VectorArithmetic)
{
    C2DPoint p(3, 4);
    C2DVector v(C2DPoint(1, 1), C2DPoint(4, -1));
    EXPECT_EQ(C2DVector(3, -2), v);
    EXPECT_EQ(C2DPoint(6, 2), p += v);
    EXPECT_EQ(C2DPoint(6, 2), p);
    // Negate changes v and also returns the new value, hence the second check on v itself.
    EXPECT_EQ(C2DVector(-3, 2), v.Negate());
    EXPECT_EQ(C2DVector(-3, 2), v);
    EXPECT_NE(C2DPoint(6, 2), C2DPoint(6, 3));
    EXPECT_NE(C2DSize(1, 2), C2DSize(2, 1));
    EXPECT_EQ(C2DFloatPoint(0.5f, 1.5f), C2DFloatPoint(0.5f, 1.5f));
    EXPECT_FALSE(C2DFloatPoint(0.5f, 1.5f) == C2DFloatPoint(0.5f, 1.25f));
}

TEST(C2DRectangle, ConstructorsAndOffset)
{
    // Both corner points belong to the rectangle: from x 2 to x 6 the width is 5, and two equal
    // points give 1 by 1.
    EXPECT_EQ(C2DRectangle(2, 3, 1, 1), C2DRectangle(C2DPoint(2, 3), C2DPoint(2, 3)));
    EXPECT_EQ(C2DRectangle(2, 3, 5, 7), C2DRectangle(C2DPoint(2, 3), C2DPoint(6, 9)));
    EXPECT_EQ(C2DRectangle(2, 3, -4, 7), C2DRectangle(C2DPoint(2, 3), C2DSize(-4, 7))); // kept as given
    C2DRectangle r(1, 1, 4, 4);
    r.Offset(C2DVector(-3, 5));
    EXPECT_EQ(C2DRectangle(-2, 6, 4, 4), r);
    EXPECT_FALSE(C2DRectangle(0, 0, 1, 1) == C2DRectangle(0, 0, 1, 2));
}

// A negative size moves the origin: x 10 with width -4 becomes x 6 with width 4, the same span.
TEST(C2DRectangle, Normalize)
{
    struct Case
    {
        C2DRectangle in, out;
    } cases[] = {
        {{10, 10, -4, 6}, {6, 10, 4, 6}},
        {{10, 10, 4, -6}, {10, 4, 4, 6}},
        {{0, 0, -1, -1}, {-1, -1, 1, 1}},
        {{3, 3, 2, 2}, {3, 3, 2, 2}},
    };
    for (Case& c : cases)
    {
        c.in.Normalize();
        EXPECT_EQ(c.out, c.in);
    }
}

TEST(C2DRectangle, IntersectionAndUnion)
{
    // A disjoint pair gives a zero size at the larger left and top, here 20, 20. An empty
    // rectangle still counts in the union through its position: 0, 0 joined with 5..10 gives
    // 0..10.
    struct Case
    {
        C2DRectangle a, b, intersection, unionOfBoth;
    } cases[] = {
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}, {0, 0, 25, 25}},
        {{0, 0, 0, 0}, {5, 5, 5, 5}, {5, 5, 0, 0}, {0, 0, 10, 10}},
        {{0, 0, 10, 10}, {5, 2, 10, 3}, {5, 2, 5, 3}, {0, 0, 15, 10}},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}, {0, 0, 10, 10}},
        {{-5, -5, 3, 3}, {0, 0, 2, 2}, {0, 0, 0, 0}, {-5, -5, 7, 7}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.intersection, c.a.GetIntersection(c.b));
        EXPECT_EQ(c.intersection, c.b.GetIntersection(c.a));
        C2DRectangle u = c.a;
        u.Union(c.b);
        EXPECT_EQ(c.unionOfBoth, u);
    }
}

TEST(C2DRectangle, SubtractRemovesOnlyWholeBands)
{
    const C2DRectangle base(10, 2, 20, 10); // x 10..30, y 2..12
    // A band goes only if other spans the whole cross direction and reaches over an edge. For the
    // top band, other ends at y 4, so y 2..12 shrinks to 4..12, height 8. When everything is
    // covered, y moves to the bottom of other, 100, and the height is 0.
    struct Case
    {
        const char* what;
        C2DRectangle other, result;
    } cases[] = {
        {"top band", {0, 0, 100, 4}, {10, 4, 20, 8}},
        {"bottom band", {0, 8, 100, 50}, {10, 2, 20, 6}},
        {"left band", {0, 0, 15, 100}, {15, 2, 15, 10}},
        {"right band", {25, 0, 50, 100}, {10, 2, 15, 10}},
        {"vertical split", {15, 0, 5, 100}, {10, 2, 20, 10}},
        {"horizontal split", {0, 5, 100, 2}, {10, 2, 20, 10}},
        {"corner", {0, 0, 15, 5}, {10, 2, 20, 10}},
        {"covered entirely", {0, 0, 100, 100}, {10, 100, 20, 0}},
        {"above, disjoint", {0, -10, 100, 5}, {10, 2, 20, 10}},
        {"below, disjoint", {0, 50, 100, 10}, {10, 2, 20, 10}},
        {"right, disjoint", {40, 0, 10, 100}, {10, 2, 20, 10}},
        {"empty other", {10, 2, 20, 0}, {10, 2, 20, 10}},
    };
    for (const Case& c : cases)
    {
        C2DRectangle r = base;
        r.Subtract(c.other);
        EXPECT_EQ(c.result, r) << c.what;
    }
}
