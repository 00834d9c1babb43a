/*
 * Checks CSimple2DRegion by changing a region through union, intersection and offset and reading
 * it back with IsEmpty, GetBounds and GetIntersectionBounds. Rectangles are given as left, top,
 * width and height, so two adjacent numbers are a size, not a corner. The last two tests add
 * clones, regions without a shape and a shape that belongs to the caller.
 */
#include "Zolva/Graphics/Regions/CSimple2DRegion.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva;
using Zolva::Core::C2DRectangle;
using Zolva::Graphics::CSimple2DRegion;
using Zolva::Graphics::ISimple2DRegion;

TEST(CSimple2DRegion, Union_FromTheEmptyStartRectangle)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 0, 0));
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(C2DRectangle(), region.GetBounds());
    region.UnionWithRectangle(C2DRectangle(10, 20, 30, 40));
    EXPECT_FALSE(region.IsEmpty());
    EXPECT_EQ(C2DRectangle(10, 20, 30, 40), region.GetBounds());
}

TEST(CSimple2DRegion, UnionOfDisjointRectangles_IsNotTheirBounds)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
    region.UnionWithRectangle(C2DRectangle(20, 0, 10, 10));
    EXPECT_EQ(C2DRectangle(0, 0, 30, 10), region.GetBounds());
    // The gap between them belongs to neither.
    EXPECT_EQ(C2DRectangle(), region.GetIntersectionBounds(C2DRectangle(12, 0, 5, 10)));
    // The box spans x 5 to 25 and touches both rectangles, so the bounds of the overlap bridge the
    // gap.
    EXPECT_EQ(C2DRectangle(5, 2, 20, 3), region.GetIntersectionBounds(C2DRectangle(5, 2, 20, 3)));
    // Asking for the overlap must not cut the region itself.
    EXPECT_EQ(C2DRectangle(0, 0, 30, 10), region.GetBounds());

    region.IntersectWithRectangle(C2DRectangle(12, 0, 5, 10));
    EXPECT_TRUE(region.IsEmpty());
}

TEST(CSimple2DRegion, OffsetIntersectAndIndependentClones)
{
    CSimple2DRegion region(C2DRectangle(10, 10, 20, 20));
    region.Offset(Core::C2DVector(5, -5));
    EXPECT_EQ(C2DRectangle(15, 5, 20, 20), region.GetBounds());
    std::unique_ptr<ISimple2DRegion> clone(region.Clone());
    clone->IntersectWithRectangle(C2DRectangle(0, 0, 20, 10));
    // x 15 to 35 is cut at 20 and y 5 to 25 at 10, which leaves 5 by 5.
    EXPECT_EQ(C2DRectangle(15, 5, 5, 5), clone->GetBounds());
    EXPECT_EQ(C2DRectangle(15, 5, 20, 20), region.GetBounds());
}

TEST(CSimple2DRegion, WithoutShape_IsEmptyAndIgnoresChanges)
{
    CSimple2DRegion region(nullptr, false);
    region.UnionWithRectangle(C2DRectangle(0, 0, 5, 5));
    region.Offset(Core::C2DVector(1, 1));
    region.IntersectWithRectangle(C2DRectangle(0, 0, 5, 5));
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(C2DRectangle(), region.GetBounds());
    EXPECT_EQ(C2DRectangle(), region.GetIntersectionBounds(C2DRectangle(0, 0, 5, 5)));
    std::unique_ptr<ISimple2DRegion> clone(region.Clone());
    EXPECT_TRUE(clone->IsEmpty());
    clone->UnionWithRectangle(C2DRectangle(1, 2, 3, 4));
    EXPECT_EQ(C2DRectangle(1, 2, 3, 4), clone->GetBounds());

    // An adopted shape that is not owned stays with its owner.
    HIMutableShapeRef shape = HIShapeCreateMutable();
    {
        // With false the region must not release the shape on destruction, because the test still
        // reads and releases it below.
        CSimple2DRegion borrowed(shape, false);
        borrowed.UnionWithRectangle(C2DRectangle(0, 0, 2, 2));
    }
    EXPECT_FALSE(HIShapeIsEmpty(shape));
    CFRelease(shape);
}
