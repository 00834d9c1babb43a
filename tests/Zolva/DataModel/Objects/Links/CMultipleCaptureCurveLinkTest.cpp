#include "Zolva/DataModel/Objects/Links/CMultipleCaptureCurveLink.h"

#include "Zolva/DataModel/Objects/CCaptureCurve.h"
#include "Zolva/DataModel/ProxyTestSupport.h"
#include "Zolva/Math/TFunctionsOperation.h"

#include <gtest/gtest.h>

using namespace Zolva::DataModel::Objects;
using namespace ZolvaTest;

TEST(CMultipleCaptureCurveLink, DifferenceOfThreeCurves_AndTheCopyOfOne)
{
    CCaptureCurve f1, f2, f3, target;
    f1.SetValue(CLinearFunction(10));
    f2.SetValue(CLinearFunction(3));
    f3.SetValue(CLinearFunction(1, 2));
    CMultipleCaptureCurveLink link;
    const Zolva::Math::CFunctionsDiff difference;
    link.SetOperation(difference);
    link.SetEnabled(true);
    link.AddTarget(&target);
    // No sources: a curve that is 0 everywhere.
    EXPECT_EQ(0, target.GetValue().GetValue(5));
    link.AddSource(&f1);
    EXPECT_EQ(20, target.GetValue().GetValue(2));
    link.AddSource(&f2);
    link.AddSource(&f3);
    // f1 - f2 - f3 at x = 2: 20 - 6 - 4.
    EXPECT_EQ(10, target.GetValue().GetValue(2));
    f2.SetValue(CLinearFunction(0));
    EXPECT_EQ(16, target.GetValue().GetValue(2));
}

TEST(CMultipleCaptureCurveLink, TargetThatIsASource_IsNotWrittenByItsOwnChange_AndSetterUpdatesStayWhole)
{
    CCaptureCurve a, b, c;
    a.SetValue(CLinearFunction(1));
    b.SetValue(CLinearFunction(2));
    c.SetValue(CLinearFunction(0));
    CMultipleCaptureCurveLink link;
    link.SetEnabled(true);
    link.AddSource(&a);
    link.AddSource(&b);
    link.AddTarget(&a);
    // Adding a target writes every target, a included (a = a + b); that write is not propagated again.
    EXPECT_EQ(3, a.GetValue().GetValue(1));
    link.AddTarget(&c);
    EXPECT_EQ(5, a.GetValue().GetValue(1));
    EXPECT_EQ(5, c.GetValue().GetValue(1));
    // A change of b writes a and c; a change of a writes c only.
    b.SetValue(CLinearFunction(4));
    EXPECT_EQ(9, a.GetValue().GetValue(1));
    EXPECT_EQ(9, c.GetValue().GetValue(1));
    a.SetValue(CLinearFunction(1));
    EXPECT_EQ(1, a.GetValue().GetValue(1));
    EXPECT_EQ(5, c.GetValue().GetValue(1));

    // A setter updates outside the guard: writing a (= x * 4x) propagates once more from inside and writes c
    // (= 4x^2 * 4x); the outer update then goes on with its own whole combination and writes c = 4x^2 after it.
    const Zolva::Math::CFunctionsProduct product;
    link.SetOperation(product);
    EXPECT_EQ(36, a.GetValue().GetValue(3));
    EXPECT_EQ(36, c.GetValue().GetValue(3));
}
