/*
 * Checks HIShape geometry on a shape made of two separate rectangles, then on a copy cut by a
 * window, and last on two overlapping rectangles.
 */
#include <Carbon/HIShape.h>

#include <gtest/gtest.h>

TEST(HIShape, UnionIntersectOffsetAndBounds)
{
    HIRect a = CGRectMake(0, 0, 10, 10);
    HIRect b = CGRectMake(20, 0, 10, 10);
    HIMutableShapeRef shape = HIShapeCreateMutableWithRect(&a);
    EXPECT_TRUE(HIShapeIsRectangular(shape));
    HIShapeUnionWithRect(shape, &b);
    EXPECT_FALSE(HIShapeIsRectangular(shape));
    HIRect bounds;
    EXPECT_TRUE(CGRectEqualToRect(CGRectMake(0, 0, 30, 10), *HIShapeGetBounds(shape, &bounds)));
    // The gap spans x 12 to 17, between the parts ending at 10 and starting at 20: within the
    // bounds, yet outside the shape.
    const HIRect gap = CGRectMake(12, 0, 5, 10);
    EXPECT_FALSE(HIShapeIntersectsRect(shape, &gap));
    const HIPoint inside = CGPointMake(25, 5);
    EXPECT_TRUE(HIShapeContainsPoint(shape, &inside));

    HIShapeRef window = HIShapeCreateWithRect(&gap);
    HIMutableShapeRef copy = HIShapeCreateMutableCopy(shape);
    // The copy is both input and result; the original must stay untouched.
    EXPECT_EQ(noErr, HIShapeIntersect(copy, window, copy));
    EXPECT_TRUE(HIShapeIsEmpty(copy));
    EXPECT_FALSE(HIShapeIsEmpty(shape));

    HIShapeOffset(shape, 5, -5);
    EXPECT_TRUE(CGRectEqualToRect(CGRectMake(5, -5, 30, 10), *HIShapeGetBounds(shape, &bounds)));
    // Overlapping rectangles that fill their bounds form a rectangle.
    HIRect left = CGRectMake(0, 0, 6, 4), right = CGRectMake(4, 0, 6, 4);
    // Left covers x 0 to 6 and right 4 to 10, so together they fill 0 to 10.
    HIMutableShapeRef joined = HIShapeCreateMutableWithRect(&left);
    HIShapeUnionWithRect(joined, &right);
    EXPECT_TRUE(HIShapeIsRectangular(joined));
    EXPECT_EQ(paramErr, HIShapeUnionWithRect(nullptr, &left));

    CFRelease(joined);
    CFRelease(copy);
    CFRelease(window);
    CFRelease(shape);
}
