/*
 * Checks the plain lookup table functions, which sample a given function over a range and answer
 * GetValue by interpolating in the table's own precision. Arguments outside the range are clamped
 * to its ends. The tests compare the function with its table, with the sampled function and with
 * stored or cloned copies. Reading is all or nothing for the table: an invalid one is refused and
 * the previous samples remain in use.
 */
#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionsLibrary/ScalarFunctions.h"
#include "Zolva/Math/LookupTables/LUTFunctionClasses.h"
#include "Zolva/Math/NestedObjects.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Zolva::Math;
using Zolva::Serialization::CMemDataObject;
using ZolvaTest::IncrementalReadStream;

namespace {

float Bump(float x)
{
    return 1.0f / (1.0f + x * x);
}

double Bumpd(double x)
{
    return 1.0 / (1.0 + x * x);
}

TEST(TLUTFunction, FloatTable_EvaluatesInSinglePrecision)
{
    const CLinearFloat32LUTFunction function(33, &Bump, -2.0f, 2.0f);
    // The argument is narrowed to float before the lookup and the result widened afterwards. For
    // 0.123456789 this changes the position slightly, so the expected value has to take the same
    // route.
    for (double x : {-3.0, -1.3, 0.1, 0.123456789, 1.999, 2.0})
        EXPECT_EQ(static_cast<double>(function.GetTable().GetValue(static_cast<float>(x))), function.GetValue(x)) << x;
    // Arguments beyond the float range clamp like any other.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(static_cast<double>(Bump(2.0f)), function.GetValue(1e300));
    EXPECT_EQ(static_cast<double>(Bump(2.0f)), function.GetValue(inf));
    EXPECT_EQ(static_cast<double>(Bump(-2.0f)), function.GetValue(-1e300));
}

TEST(TLUTFunction, DoubleTable_EvaluatesInDoublePrecision)
{
    const CConstrainedSplineFloat64LUTFunction function(33, &Bumpd, -2.0, 2.0);
    for (double x : {-3.0, -1.3, 0.1, 0.123456789, 1.999, 2.0})
        EXPECT_EQ(function.GetTable().GetValue(x), function.GetValue(x)) << x;
    // NaN compares false with everything, so clamping needs a defined outcome for it; the expected
    // value is the one at the minimum.
    EXPECT_EQ(Bumpd(-2.0), function.GetValue(std::numeric_limits<double>::quiet_NaN()));
}

TEST(TLUTFunction, DecibelTable_FollowsTheLibraryFunction)
{
    // The gain table of the equaliser: 1024 linear samples of FromdB over [-60, 60] dB.
    const CLinearFloat64LUTFunction gain(1024, &FunctionsLibrary::FromdB, -60.0, 60.0);
    // Since 1023 is 31 * 33, steps of 31 visit both the first and the last sample.
    for (int i = 0; i < 1024; i += 31)
    {
        // The samples are compared for exact equality below, so the order of these operations
        // matters: an equivalent formula may round differently in the last bit.
        const double x = -60.0 + 120.0 * (i * (1.0 / 1023.0));
        EXPECT_EQ(FunctionsLibrary::FromdB(x), gain.GetTable().GetSample(i)) << x;
        EXPECT_NEAR(1.0, gain.GetValue(x) / FunctionsLibrary::FromdB(x), 1e-12) << x;
    }
    // Between the samples, which lie about 0.117 dB apart, linear interpolation adds an error of
    // its own, hence the wider tolerance. The ratio makes it relative, as the values span several
    // orders of magnitude.
    for (double x = -60.0; x <= 60.0; x += 0.37)
        EXPECT_NEAR(1.0, gain.GetValue(x) / FunctionsLibrary::FromdB(x), 1e-4) << x;
    EXPECT_EQ(FunctionsLibrary::FromdB(-60.0), gain.GetValue(-200.0));
    EXPECT_EQ(FunctionsLibrary::FromdB(60.0), gain.GetValue(200.0));
}

TEST(TLUTFunction, RegistryForm_IsEmptyAndEvaluatesToZero)
{
    const CNearestFloat32LUTFunction nearest;
    const CConstrainedSplineFloat64LUTFunction spline;
    EXPECT_EQ(0, nearest.GetTable().GetCount());
    EXPECT_EQ(0, nearest.GetTable().GetElementsCount());
    // The spline table keeps three guard elements even without samples, whereas the nearest rule
    // needs none.
    EXPECT_EQ(3, spline.GetTable().GetElementsCount());
    EXPECT_EQ(0.0, nearest.GetValue(1.0));
    EXPECT_EQ(0.0, spline.GetValue(-1.0));
}

TEST(TLUTFunction, Clone_IsAnIndependentCopy)
{
    CConstrainedSplineFloat32LUTFunction function(9, &Bump, -1.0f, 1.0f);
    std::unique_ptr<IFunction> clone(function.Clone());
    // A clone must have the same concrete class, not merely the same interface.
    ASSERT_NE(nullptr, dynamic_cast<CConstrainedSplineFloat32LUTFunction*>(clone.get()));
    EXPECT_STREQ(function.GetTypeId(), clone->GetTypeId());
    // Sample 4 is the middle one, at x = 0. Changing it and the maximum alters both values and
    // scaling of the original, and neither may reach the clone.
    function.GetTable().SetValue(4, 50.0f);
    function.GetTable().SetMax(3.0f);
    const CConstrainedSplineFloat32LUTFunction reference(9, &Bump, -1.0f, 1.0f);
    for (double x : {-1.0, -0.3, 0.0, 0.6, 1.0})
        EXPECT_EQ(reference.GetValue(x), clone->GetValue(x)) << x;
}

TEST(TLUTFunction, RoundTrip_StoresTheTableObjectAndRebuildsTheGuards)
{
    const CConstrainedSplineFloat32LUTFunction source(6, &Bump, 0.0f, 5.0f);
    CMemDataObject stream;
    ASSERT_TRUE(source.Serialize(stream));
    EXPECT_EQ(1, stream.GetCount());
    const CMemDataObject* table = ZolvaTest::GetNested(stream, "table");
    ASSERT_NE(nullptr, table);
    for (const char* key : {"min", "max", "valuesCount", "values"})
        EXPECT_TRUE(table->HasKey(key)) << key;

    CConstrainedSplineFloat32LUTFunction target;
    ASSERT_TRUE(target.DeSerialize(stream));
    const auto& read = target.GetTable();
    ASSERT_EQ(6, read.GetCount());
    EXPECT_EQ(read.GetSample(0), read.GetElement(0));
    // Six samples with three guards make nine elements: one guard before the samples repeats the
    // first, and two behind them, at 7 and 8, repeat the last. They must be restored after
    // reading, since the spline uses neighbours beyond the ends.
    EXPECT_EQ(read.GetSample(5), read.GetElement(7));
    EXPECT_EQ(read.GetSample(5), read.GetElement(8));
    for (double x : {-1.0, 0.0, 0.7, 2.5, 4.9, 5.0, 8.0})
        EXPECT_EQ(source.GetValue(x), target.GetValue(x)) << x;
}

TEST(TLUTFunction, InvalidStoredTable_KeepsTheTableAndAnswersFalse)
{
    CMemDataObject stream;
    {
        CMemDataObject table;
        table.WriteDouble("min", 0.0);
        table.WriteDouble("max", 1.0);
        // Three values are announced but only two are supplied, which makes the table invalid.
        table.WriteInt("valuesCount", 3);
        const double two[] = {1.0, 2.0};
        table.WriteData("values", two, sizeof(two));
        ZolvaTest::WriteNested(stream, "table", table);
    }
    CLinearFloat64LUTFunction function(4, &Bumpd, -1.0, 1.0);
    EXPECT_FALSE(function.DeSerialize(stream));
    // An incremental stream may leave a table out, but one that is present has to be valid there
    // as well.
    EXPECT_FALSE(function.DeSerialize(IncrementalReadStream(stream)));
    EXPECT_EQ(4, function.GetTable().GetCount());
    EXPECT_EQ(Bumpd(1.0), function.GetValue(1.0));
    EXPECT_EQ(Bumpd(-1.0), function.GetValue(-1.0));
}

TEST(TLUTFunction, AbsentTable_FailsInCompleteStreamAndCountsAsUnchangedInIncremental)
{
    const CMemDataObject empty;
    CNearestFloat64LUTFunction function(3, &Bumpd, 0.0, 2.0);
    EXPECT_FALSE(function.DeSerialize(empty));
    // In an incremental stream a missing key means no change, so the same empty content that
    // failed above now succeeds.
    EXPECT_TRUE(function.DeSerialize(IncrementalReadStream(empty)));
    EXPECT_EQ(3, function.GetTable().GetCount());
    // With three samples over [0, 2], x = 1 falls exactly on the middle one, so the original value
    // is expected without interpolation error.
    EXPECT_EQ(Bumpd(1.0), function.GetValue(1.0));
}

} // namespace
