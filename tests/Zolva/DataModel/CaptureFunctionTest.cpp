// The live curves and surfaces, which behave alike over their function kinds.

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/Functions/CConstantFunction.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;

namespace {

// Adapts the one-argument curve kind to the typed tests, which hand over two coordinates. At folds
// them into the single argument x + y, so (0.25, 0.5) evaluates the curve at 0.75.
struct SCurve
{
    typedef CConstCaptureCurve ConstObject;
    typedef CCaptureCurve Object;
    typedef ICaptureCurve Face;
    typedef Zolva::Math::IFunction Function;
    typedef Zolva::Math::CConstantFunction Constant;

    static double At(const Function& f, double x, double y) { return f.GetValue(x + y); }
    // The value of the default function at (x, y): y = x, evaluated at x + y.
    static double DefaultAt(double x, double y) { return x + y; }
};

// The two-argument counterpart: At passes both coordinates on unchanged. The default surface is
// their mean, so (0.25, 0.5) gives 0.375 where the curve gives 0.75.
struct SSurface
{
    typedef CConstCaptureSurface ConstObject;
    typedef CCaptureSurface Object;
    typedef ICaptureSurface Face;
    typedef Zolva::Math::IBinaryFunction Function;
    typedef Zolva::Math::CConstantBinaryFunction Constant;

    static double At(const Function& f, double x, double y) { return f.GetValue(x, y); }
    static double DefaultAt(double x, double y) { return (x + y) / 2; }
};

// Empty on purpose: the tests get their types and helpers from TypeParam, so a further function
// kind needs only a traits struct with the same members and an entry in the type list.
template <class T>
class CaptureFunctionTest : public ::testing::Test
{
};

typedef ::testing::Types<SCurve, SSurface> CaptureFunctions;
TYPED_TEST_SUITE(CaptureFunctionTest, CaptureFunctions);

} // namespace

TYPED_TEST(CaptureFunctionTest, NewObjects_HoldTheLibraryDefault)
{
    typename TypeParam::Object object;
    typename TypeParam::ConstObject constObject;
    // The points reach outside 0..1 to show that the default is not clamped: (-3, 7) gives 4 for
    // the curve and 2 for the surface. The sums and halves are exact in binary, which is why plain
    // equality is enough.
    const double points[][2] = {{0.0, 0.0}, {0.25, 0.5}, {-3.0, 7.0}, {1.0, 1.0}};
    for (const auto& p : points)
    {
        EXPECT_EQ(TypeParam::DefaultAt(p[0], p[1]), TypeParam::At(object.GetValue(), p[0], p[1]));
        EXPECT_EQ(TypeParam::DefaultAt(p[0], p[1]), TypeParam::At(constObject.GetValue(), p[0], p[1]));
    }
    EXPECT_FALSE(constObject.IsCaptured());
    EXPECT_STREQ("", object.GetInfo().GetName());
}

TYPED_TEST(CaptureFunctionTest, SetValue_ClonesAndNotifiesEveryTime)
{
    typename TypeParam::Object object;
    typename TypeParam::Face& face = object;
    CEventLog log;
    log.Watch(face.GetValueChangedEvent(), "changed");

    const typename TypeParam::Constant two(2.0);
    face.SetValue(two);
    // Both sides are compared as pointers to the function interface. A different address shows
    // that the object holds its own clone and does not refer to the caller's function.
    EXPECT_NE(static_cast<const typename TypeParam::Function*>(&two), &face.GetValue());
    EXPECT_EQ(2.0, TypeParam::At(face.GetValue(), 0.5, 0.5));
    face.SetValue(two); // equal functions still notify
    face.SetValue(face.GetValue()); // its own function: cloned before the old one goes
    EXPECT_EQ(2.0, TypeParam::At(face.GetValue(), 0.5, 0.5));
    EXPECT_EQ("changed changed changed ", log.Take());
}

TYPED_TEST(CaptureFunctionTest, ReadOnlyObject_LeavesAnUnownedFunctionAlone)
{
    const typename TypeParam::Constant borrowed(4.0); // on the stack: deleting it would be caught
    {
        // The inner scope destroys the object before the function is evaluated again, so the check
        // after it covers the destructor as well.
        typename TypeParam::ConstObject object(&borrowed, false);
        EXPECT_EQ(static_cast<const typename TypeParam::Function*>(&borrowed), &object.GetValue());
    }
    EXPECT_EQ(4.0, TypeParam::At(borrowed, 1.0, 2.0));
    // With true the object takes over the heap function, so the test must not delete it.
    typename TypeParam::ConstObject owning(new typename TypeParam::Constant(1.0), true);
    EXPECT_EQ(1.0, TypeParam::At(owning.GetValue(), 1.0, 2.0));
}
