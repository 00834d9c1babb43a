// The curve and surface descriptors, which behave alike over their value axis (y of a curve, z of a surface).

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CSurfaceInfo.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;

namespace {

// Adapts the curve descriptor to the shared tests, which reach its axes, default function and
// constructor through these static members. The value axis is the last one, index 1.
struct SCurve
{
    typedef CCurveInfo Info;
    typedef Zolva::Math::IFunction Function;
    typedef Zolva::Math::CConstantFunction Constant;
    static const int kAxes = 2;

    static CParamInfo& Axis(Info& info, int index) { return index == 0 ? info.GetXParamInfo() : info.GetYParamInfo(); }
    static CParamInfo& ValueAxis(Info& info) { return info.GetYParamInfo(); }
    static const Function& Default(const Info& info) { return info.GetDefaultCurve(); }
    static void SetDefault(Info& info, const Function& function) { info.SetDefaultCurve(function); }
    // The function at a few points; enough to tell the functions of these tests apart.
    static std::string Sample(const Function& f)
    {
        // std::to_string writes six decimals, so one string comparison covers both points: a
        // constant 3 gives "3.000000 3.000000".
        return std::to_string(f.GetValue(0.25)) + " " + std::to_string(f.GetValue(0.75));
    }
    // A function that lives outside any descriptor, which lets a test compare addresses to see
    // whether it was cloned.
    static const Function& Shared() { return Zolva::Math::FunctionsLibrary::GetIdentityFunction(); }
    static Info MakeWithValues(const char* name, const IConstParamInfo& axis, const Function* function)
    {
        return Info(name, "comment", axis, axis, function);
    }
};

// The same adapter for the surface descriptor, with a third axis: the value axis is z, index 2,
// and the functions take two arguments.
struct SSurface
{
    typedef CSurfaceInfo Info;
    typedef Zolva::Math::IBinaryFunction Function;
    typedef Zolva::Math::CConstantBinaryFunction Constant;
    static const int kAxes = 3;

    static CParamInfo& Axis(Info& info, int index)
    {
        return index == 0 ? info.GetXParamInfo() : index == 1 ? info.GetYParamInfo() : info.GetZParamInfo();
    }
    static CParamInfo& ValueAxis(Info& info) { return info.GetZParamInfo(); }
    static const Function& Default(const Info& info) { return info.GetDefaultSurface(); }
    static void SetDefault(Info& info, const Function& function) { info.SetDefaultSurface(function); }
    static std::string Sample(const Function& f)
    {
        return std::to_string(f.GetValue(0.25, 0.5)) + " " + std::to_string(f.GetValue(0.75, -1.0));
    }
    static const Function& Shared() { return Zolva::Math::FunctionsLibrary::GetAverageFunction(); }
    static Info MakeWithValues(const char* name, const IConstParamInfo& axis, const Function* function)
    {
        return Info(name, "comment", axis, axis, axis, function);
    }
};

// The expected text for a constant default. It goes through the same Sample as the descriptor's
// function, so both sides are formatted alike.
template <class T>
std::string ConstantSample(double value)
{
    typename T::Constant constant(value);
    return T::Sample(constant);
}

template <class T>
class FunctionInfoTest : public ::testing::Test
{
};

typedef ::testing::Types<SCurve, SSurface> FunctionInfos;
TYPED_TEST_SUITE(FunctionInfoTest, FunctionInfos);

} // namespace

TYPED_TEST(FunctionInfoTest, NewDescriptor_HasEmptyRealAxesAndAConstantZeroDefault)
{
    typename TypeParam::Info info("Spectrum", nullptr);
    EXPECT_STREQ("Spectrum", info.GetName());
    EXPECT_EQ(nullptr, info.GetComment());
    for (int axis = 0; axis < TypeParam::kAxes; ++axis)
    {
        const CParamInfo& descriptor = TypeParam::Axis(info, axis);
        EXPECT_EQ(2, descriptor.GetType()) << axis;
        EXPECT_EQ(0.0, descriptor.GetMin()) << axis;
        EXPECT_EQ(0.0, descriptor.GetMax()) << axis;
        EXPECT_EQ(0.0, descriptor.GetDefaultValue()) << axis;
    }
    // With no default function given, one is derived from the value axis, whose default value is 0
    // here.
    EXPECT_EQ(ConstantSample<TypeParam>(0.0), TypeParam::Sample(TypeParam::Default(info)));

    typename TypeParam::Info unnamed(nullptr, nullptr);
    EXPECT_EQ(nullptr, unnamed.GetName());
    EXPECT_EQ(nullptr, unnamed.GetComment());
}

TYPED_TEST(FunctionInfoTest, DerivedDefault_FollowsTheValueAxisDefault)
{
    typename TypeParam::Info info;
    const typename TypeParam::Function* first = &TypeParam::Default(info);
    EXPECT_EQ(first, &TypeParam::Default(info)); // built once, then reused
    CEventLog log;
    log.Watch(info.GetEventProvider(), "changed");

    // The axis still has the empty range 0..0, yet the default value 3 is taken as it is and not
    // clamped.
    TypeParam::ValueAxis(info).SetDefaultValue(3.0);
    EXPECT_EQ("changed ", log.Take());
    EXPECT_EQ(ConstantSample<TypeParam>(3.0), TypeParam::Sample(TypeParam::Default(info)));

    // Any axis change drops the derived default; the next one is built with the same value.
    TypeParam::Axis(info, 0).SetDefaultValue(1000.0);
    // The change is announced even for an axis that has no influence on the derived function's
    // value.
    EXPECT_EQ("changed ", log.Take());
    EXPECT_EQ(ConstantSample<TypeParam>(3.0), TypeParam::Sample(TypeParam::Default(info)));
}

TYPED_TEST(FunctionInfoTest, Copy_MakesTheDefaultExplicit)
{
    // The source's default function is never requested before the copies are made, so copying has
    // to produce the constant 3 by itself.
    typename TypeParam::Info source;
    TypeParam::ValueAxis(source).SetDefaultValue(3.0);
    TypeParam::Axis(source, 0).SetMax(10.0);

    typename TypeParam::Info copy(source);
    typename TypeParam::Info assigned;
    assigned = source;
    // Copy constructor and assignment must behave alike, so both results go through the same
    // checks.
    for (typename TypeParam::Info* made : {&copy, &assigned})
    {
        EXPECT_EQ(10.0, TypeParam::Axis(*made, 0).GetMax());
        // A derived default would turn into 5 here; the copy keeps 3 because it holds the function
        // as its own explicit default.
        TypeParam::ValueAxis(*made).SetDefaultValue(5.0);
        EXPECT_EQ(ConstantSample<TypeParam>(3.0), TypeParam::Sample(TypeParam::Default(*made)));
    }
    // The source still follows its own axis.
    TypeParam::ValueAxis(source).SetDefaultValue(7.0);
    EXPECT_EQ(ConstantSample<TypeParam>(7.0), TypeParam::Sample(TypeParam::Default(source)));
}

TYPED_TEST(FunctionInfoTest, ValueConstructor_ConvertsTheAxesAndClonesTheDefault)
{
    // Type 1, range -5..5 and default value 2. The same descriptor is passed for every axis, so
    // each one must end up with these values.
    const CParamInfo axis(1, -5.0, 5.0, 2.0, "Band", "Hz", "");
    const typename TypeParam::Info withDefault = TypeParam::MakeWithValues("Shape", axis, &TypeParam::Shared());
    EXPECT_STREQ("Shape", withDefault.GetName());
    EXPECT_STREQ("comment", withDefault.GetComment());
    // A different address with equal samples shows that the descriptor keeps a clone and does not
    // refer to the caller's function.
    EXPECT_NE(&TypeParam::Shared(), &TypeParam::Default(withDefault));
    EXPECT_EQ(TypeParam::Sample(TypeParam::Shared()), TypeParam::Sample(TypeParam::Default(withDefault)));

    typename TypeParam::Info withoutDefault = TypeParam::MakeWithValues("Shape", axis, nullptr);
    for (int index = 0; index < TypeParam::kAxes; ++index)
    {
        EXPECT_EQ(1, TypeParam::Axis(withoutDefault, index).GetType());
        EXPECT_EQ(-5.0, TypeParam::Axis(withoutDefault, index).GetMin());
        EXPECT_STREQ("Hz", TypeParam::Axis(withoutDefault, index).GetUnit());
    }
    // Without a function the default is derived, and follows the value axis default of 2.
    EXPECT_EQ(ConstantSample<TypeParam>(2.0), TypeParam::Sample(TypeParam::Default(withoutDefault)));
}

TYPED_TEST(FunctionInfoTest, CopyFrom_NotifiesOnceAndEachAxisOnce)
{
    typename TypeParam::Info source("Source", "from");
    // A new axis has a minimum of 0, so finding -60 in the target later proves that the axis was
    // copied.
    TypeParam::ValueAxis(source).SetMin(-60.0);
    typename TypeParam::Info target("Target", "to");
    CEventLog log;
    log.Watch(target.GetEventProvider(), "info");
    for (int index = 0; index < TypeParam::kAxes; ++index)
        log.Watch(TypeParam::Axis(target, index).GetEventProvider(), "axis" + std::to_string(index));

    // The axes notify one by one and the descriptor once at the end. If it passed on each axis
    // change during the copy, "info" would also appear between the axis entries.
    target.CopyFrom(source);
    const std::string expected = TypeParam::kAxes == 2 ? "axis0 axis1 info " : "axis0 axis1 axis2 info ";
    EXPECT_EQ(expected, log.Take());
    EXPECT_STREQ("Source", target.GetName());
    EXPECT_STREQ("from", target.GetComment());
    EXPECT_EQ(-60.0, TypeParam::ValueAxis(target).GetMin());

    // After the copy the axis listener is registered exactly once again.
    TypeParam::Axis(target, 0).SetName("X");
    // A second registration left behind by the copy would give "axis0 info info ".
    EXPECT_EQ("axis0 info ", log.Take());
}

TYPED_TEST(FunctionInfoTest, SelfAssignment_KeepsEverything)
{
    typename TypeParam::Info info("Self", "same");
    TypeParam::ValueAxis(info).SetDefaultValue(4.0);
    TypeParam::ValueAxis(info).SetMax(8.0);
    CEventLog log;
    log.Watch(info.GetEventProvider(), "changed");

    // Source and target are the same object, so the texts and the default must not be released
    // before they have been read. The copy still notifies once, although nothing visible changes.
    info.CopyFrom(info);
    EXPECT_EQ("changed ", log.Take());
    EXPECT_STREQ("Self", info.GetName());
    EXPECT_STREQ("same", info.GetComment());
    EXPECT_EQ(8.0, TypeParam::ValueAxis(info).GetMax());
    EXPECT_EQ(ConstantSample<TypeParam>(4.0), TypeParam::Sample(TypeParam::Default(info)));

    // The default is now explicit: it no longer follows the axis.
    TypeParam::ValueAxis(info).SetDefaultValue(6.0);
    EXPECT_EQ(ConstantSample<TypeParam>(4.0), TypeParam::Sample(TypeParam::Default(info)));

    // Setting the current default keeps that function.
    TypeParam::SetDefault(info, TypeParam::Shared());
    // The argument refers to the function the descriptor itself holds, so the setter must finish
    // cloning it before letting the old one go.
    TypeParam::SetDefault(info, TypeParam::Default(info));
    EXPECT_EQ(TypeParam::Sample(TypeParam::Shared()), TypeParam::Sample(TypeParam::Default(info)));
}

TYPED_TEST(FunctionInfoTest, TextSetters_CopyAndNotifyEveryTime)
{
    typename TypeParam::Info info;
    CEventLog log;
    log.Watch(info.GetEventProvider(), "changed");
    info.SetName("Gain curve");
    // The name passed in is the descriptor's own buffer, which must be copied before it is freed.
    // The text stays the same, but the call still notifies.
    info.SetName(info.GetName());
    // Null is a valid comment and is read back as null, not as an empty string.
    info.SetComment(nullptr);
    EXPECT_STREQ("Gain curve", info.GetName());
    EXPECT_EQ(nullptr, info.GetComment());
    // One notification for each of the three calls, whether or not the text changed.
    EXPECT_EQ("changed changed changed ", log.Take());
}

// Adds to the shared tests that the y default is ignored even when it is set last, and that the
// surface has the same value at different arguments.
TEST(CSurfaceInfo, DefaultSurface_FollowsTheZAxisNotTheOthers)
{
    CSurfaceInfo info;
    info.GetZParamInfo().SetDefaultValue(-60.0);
    info.GetYParamInfo().SetDefaultValue(1000.0);
    const Zolva::Math::IBinaryFunction& surface = info.GetDefaultSurface();
    EXPECT_EQ(-60.0, surface.GetValue(0.0, 0.0));
    EXPECT_EQ(-60.0, surface.GetValue(3.0, 1000.0));
}
