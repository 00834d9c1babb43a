/*
 * Checks a history of numbers over time, evaluated as a function of x, the time relative to the
 * newest point: values between two points are interpolated, and times before the oldest give the
 * default. The points sit in a ring whose size is a power of two and whose newest entries
 * overwrite the oldest. Lookup is checked against hand-computed numbers and against a plain linear
 * search over the same points. The storage tests write a history, alter the stream and read it
 * back both complete and incrementally, to fix when a read clears, keeps or partly resets the
 * target.
 */
#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/Functions/FunctionTypeTexts.h"
#include "Zolva/Math/NestedObjects.h"
#include "Zolva/Math/SweptHistories/CSweptValues.h"
#include "Zolva/Math/SweptHistories/SweptRingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace Zolva::Math;
using Zolva::Serialization::CMemDataObject;
using ZolvaTest::IncrementalReadStream;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// A ring of 4 slots with the points (0, 10), (0.5, 20), (1, 30) and default -7.
CSweptValues MakeThreePoints()
{
    CSweptValues history;
    history.SetPointsCount(4);
    history.SetDefaultValue(-7.0);
    EXPECT_TRUE(history.AddPoint(0.0, 10.0));
    EXPECT_TRUE(history.AddPoint(0.5, 20.0));
    EXPECT_TRUE(history.AddPoint(1.0, 30.0));
    return history;
}

// The value x time units before the newest of the (time, value) points, by a plain search.
double Reference(const std::vector<std::pair<double, double>>& points, double x, double defaultValue)
{
    if (points.empty())
        return defaultValue;
    if (x >= 0.0)
        return points.back().second;
    const double t = points.back().first + x;
    for (size_t i = points.size() - 1; i > 0; --i)
    {
        const auto& a = points[i - 1];
        const auto& b = points[i];
        if (t >= a.first)
            return a.second + (b.second - a.second) * (t - a.first) / (b.first - a.first);
    }
    return defaultValue;
}

// Expects exact equality of ring, default, slots and evaluated values. It stops early on differing
// slot counts, because the loop reads both rings by the expected count.
void ExpectSameHistory(const CSweptValues& expected, const CSweptValues& actual)
{
    ASSERT_NO_FATAL_FAILURE(ZolvaTest::ExpectSameRing(expected, actual));
    EXPECT_EQ(expected.GetDefaultValue(), actual.GetDefaultValue());
    for (int i = 0; i < expected.GetSlotsCount(); ++i)
    {
        EXPECT_EQ(expected.GetSlotValue(i), actual.GetSlotValue(i)) << i;
        // Points fill the ring from slot 0, so slots from the points count on hold no point and
        // their times carry no meaning to compare.
        if (i < expected.GetPointsCount())
        {
            EXPECT_EQ(expected.GetSlotTime(i), actual.GetSlotTime(i)) << i;
        }
    }
    for (double x = -2.0; x <= 0.5; x += 0.0625)
        EXPECT_EQ(expected.GetValue(x), actual.GetValue(x)) << x;
}

TEST(CSweptValues, SetPointsCount_SizesThePowerOfTwoRing)
{
    const struct
    {
        // Exact powers such as 4 and 1024 stay as they are, while 5 goes up to 8. A request of 1
        // gives two slots, and zero or a negative request still gives one. The mask is one less
        // than the slot count, which makes index & mask wrap around: with four slots, 4 & 3 is 0.
        int requested, slots;
    } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {1000, 1024}, {1024, 1024}, {-5, 1}};
    for (const auto& c : cases)
    {
        CSweptValues history;
        history.SetPointsCount(c.requested);
        EXPECT_EQ(c.slots, history.GetSlotsCount()) << c.requested;
        EXPECT_EQ(c.slots - 1, history.GetMask()) << c.requested;
        EXPECT_EQ(-1, history.GetCurrentIndex());
        EXPECT_EQ(0, history.GetPointsCount());
    }
}

TEST(CSweptValues, WithoutPoints_EveryArgumentGivesTheDefault)
{
    // Never sized, so there is not even a slot to look at.
    CSweptValues history;
    history.SetDefaultValue(3.5);
    for (double x : {-1.0, 0.0, 2.0, NaN})
        EXPECT_EQ(3.5, history.GetValue(x));
    CSweptValues sized = MakeThreePoints();
    // Resizing drops the points but not the default.
    sized.SetPointsCount(8);
    EXPECT_EQ(-7.0, sized.GetDefaultValue());
    for (double x : {-1.0, 0.0, 2.0})
        EXPECT_EQ(-7.0, sized.GetValue(x));
}

TEST(CSweptValues, SinglePoint_GivesItForNonNegativeArgumentsOnly)
{
    CSweptValues history;
    history.SetPointsCount(4);
    history.SetDefaultValue(1.0);
    ASSERT_TRUE(history.AddPoint(5.0, 42.0));
    EXPECT_EQ(42.0, history.GetValue(0.0));
    EXPECT_EQ(42.0, history.GetValue(100.0));
    // Before the only point there is no second one to interpolate with, however close the time is.
    EXPECT_EQ(1.0, history.GetValue(-0.001));
    EXPECT_EQ(1.0, history.GetValue(-50.0));
}

TEST(CSweptValues, RingOfFour_InterpolatesInTimeAndGivesTheDefaultBeforeTheOldestPoint)
{
    const CSweptValues history = MakeThreePoints();
    EXPECT_EQ(2.0, history.GetPointsPerSecond());
    const struct
    {
        // The points lie at x = -1, -0.5 and 0. So -0.25 is midway between 20 and 30, and -1 still
        // belongs to the oldest point while -1.0001 does not. The argument -1e300 is far outside
        // the range of int, so no slot index may be converted from it unchecked.
        double x, expected;
    } cases[] = {{-0.25, 25.0}, {-0.75, 15.0}, {-1.0, 10.0}, {-0.5, 20.0}, {-1.5, -7.0}, {-1.0001, -7.0},
                 {0.0, 30.0},   {3.0, 30.0},   {-1e300, -7.0}, {NaN, -7.0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, history.GetValue(c.x)) << c.x;
}

TEST(CSweptValues, AddPoint_RejectsTimesNotLaterThanTheNewestAndUnsizedRings)
{
    // Without slots there is nowhere to put a point, so even a valid time is refused.
    CSweptValues unsized;
    EXPECT_FALSE(unsized.AddPoint(1.0, 1.0));
    EXPECT_EQ(0, unsized.GetPointsCount());

    CSweptValues history = MakeThreePoints();
    const CSweptValues before(history);
    for (double time : {1.0, 0.5, -3.0, NaN})
    {
        EXPECT_FALSE(history.AddPoint(time, 99.0)) << time;
        // A refused point must leave no trace, neither in the slots nor in the count or the point
        // rate.
        ExpectSameHistory(before, history);
    }
    // Setting the same size again also empties the ring. With no newest time left to compare with,
    // -100 is accepted.
    history.SetPointsCount(4);
    EXPECT_TRUE(history.AddPoint(-100.0, 1.0));
    // NaN stays refused whatever the newest time is.
    EXPECT_FALSE(history.AddPoint(NaN, 1.0));
}

TEST(CSweptValues, FullRing_OverwritesTheOldestPoints)
{
    CSweptValues history;
    history.SetPointsCount(4);
    history.SetDefaultValue(-1.0);
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(history.AddPoint(i, 100.0 + i));
    EXPECT_EQ(4, history.GetPointsCount());
    // Point i goes to slot i & 3, so point 6 lands in slot 2 and the oldest one left, point 3, in
    // slot 3.
    EXPECT_EQ(2, history.GetCurrentIndex());
    // The rate covers only the points still held: three intervals from time 3 to time 6.
    EXPECT_EQ(1.0, history.GetPointsPerSecond());
    EXPECT_EQ(106.0, history.GetValue(0.0));
    EXPECT_EQ(103.0, history.GetValue(-3.0));
    // Time 3.5 lies between slot 3 and slot 0, so this interpolation crosses the end of the ring.
    EXPECT_EQ(103.5, history.GetValue(-2.5));
    EXPECT_EQ(-1.0, history.GetValue(-3.5));
}

TEST(CSweptValues, UnevenlySpacedPoints_MatchAPlainSearch)
{
    // Bursts and gaps, so the guess from the point rate is often wrong in both directions.
    const double times[] = {0.0, 0.01, 0.02, 1.0, 1.5, 1.51, 4.0, 4.2, 4.25, 9.0, 9.5, 9.7, 9.71, 20.0};
    CSweptValues history;
    history.SetPointsCount(8);
    history.SetDefaultValue(-2.0);
    std::vector<std::pair<double, double>> points;
    for (double time : times)
    {
        // Not linear in time, so interpolating in a wrong interval gives a different number.
        const double value = time * time - 3.0 * time;
        ASSERT_TRUE(history.AddPoint(time, value));
        points.push_back({time, value});
        // Mirrors the ring of eight slots, which has just overwritten its oldest point.
        if (points.size() > 8)
            points.erase(points.begin());
        // Reaches back 25 units, beyond the oldest point at each stage, and slightly past the
        // newest. At the end the ring spans times 4 to 20, an average of 7 / 16 points per unit.
        // For x = -10.25 that suggests about 4.5 points back, yet time 9.75 lies in the very last
        // interval, between 9.71 and 20.
        for (double x = -25.0; x <= 0.5; x += 0.03125)
            ASSERT_DOUBLE_EQ(Reference(points, x, -2.0), history.GetValue(x)) << "time " << time << " x " << x;
    }
}

TEST(CSweptValues, ShiftTimes_MovesTheNewestPointToNow)
{
    CSweptValues history = MakeThreePoints();
    history.ShiftTimes(10.0);
    // The argument is a target time and not an offset, which would have moved the newest point
    // from 1 to 11.
    EXPECT_EQ(10.0, history.GetSlotTime(history.GetCurrentIndex()));
    EXPECT_EQ(9.5, history.GetSlotTime(1));
    EXPECT_EQ(25.0, history.GetValue(-0.25));
    // New points are measured against the shifted time: 9.9 is later than the original 1 but
    // earlier than 10.
    EXPECT_FALSE(history.AddPoint(9.9, 1.0));
    EXPECT_TRUE(history.AddPoint(10.5, 40.0));

    CSweptValues empty;
    empty.SetPointsCount(2);
    // Shifting an empty ring must not leave 3 behind as a newest time, or the point at -1 would be
    // refused.
    empty.ShiftTimes(3.0);
    EXPECT_TRUE(empty.AddPoint(-1.0, 0.0));
}

TEST(CSweptValues, Clone_IsAnIndependentCopy)
{
    CSweptValues history = MakeThreePoints();
    std::unique_ptr<IFunction> clone(history.Clone());
    EXPECT_STREQ(CSweptValues::GetClassId(), clone->GetTypeId());
    // Uses the free fourth slot and changes the default, so a clone sharing any state would show
    // it in the values below.
    history.AddPoint(2.0, 0.0);
    history.SetDefaultValue(0.0);
    EXPECT_EQ(30.0, clone->GetValue(0.0));
    EXPECT_EQ(25.0, clone->GetValue(-0.25));
    EXPECT_EQ(-7.0, clone->GetValue(-2.0));
}

TEST(CSweptValues, RoundTrip_ReproducesTheHistory)
{
    CSweptValues source = MakeThreePoints();
    source.SetDuration(2.5);
    CMemDataObject stream;
    ASSERT_TRUE(source.Serialize(stream));
    int version = 0, valueCount = 0;
    ASSERT_TRUE(stream.ReadInt("version", version));
    EXPECT_EQ(1, version);
    const CMemDataObject* values = ZolvaTest::GetNested(stream, "values");
    ASSERT_NE(nullptr, values);
    ASSERT_TRUE(values->ReadInt("valueCount", valueCount));
    // All four slots are stored, including the one without a point.
    EXPECT_EQ(4, valueCount);
    double slot1 = 0;
    ASSERT_TRUE(values->ReadDouble("value1", slot1));
    EXPECT_EQ(20.0, slot1);

    CSweptValues target;
    ASSERT_TRUE(target.DeSerialize(stream));
    ExpectSameHistory(source, target);
    // The restored history can go on: its newest time is 1 again, so 1.5 is accepted.
    EXPECT_TRUE(target.AddPoint(1.5, 40.0));
}

TEST(CSweptValues, Registry_CreatesItOnlyAsAFunctionOfOneVariable)
{
    std::unique_ptr<IFunction> created(Zolva::Runtime::CreateObject<IFunction>("{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}"));
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(0.0, created->GetValue(-1.0));
    EXPECT_STREQ("CSweptValues", Zolva::Runtime::TTypeInfo<CSweptValues>::GetInstance().GetName());
    // The class is registered as a function of one variable, and asking for the two-variable
    // interface gives null.
    EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(CSweptValues::GetClassId(), TypeTexts::IBinaryFunctionId));
}

// A stored ring that is not a ring clears the history; the read answers false on both kinds of stream.
TEST(CSweptValues, InconsistentStoredRing_ClearsTheHistory)
{
    const struct
    {
        const char* name;
        std::function<void(CMemDataObject&)> edit;
    } cases[] = {
        {"three slots",
         [](CMemDataObject& s) {
             CMemDataObject ring;
             ring.WriteInt("valueCount", 3);
             for (const char* key : {"value0", "value1", "value2"})
                 ring.WriteDouble(key, 1.0);
             ZolvaTest::WriteNested(s, "values", ring);
             CMemDataObject times;
             times.WriteInt("timeCount", 3);
             for (const char* key : {"time0", "time1", "time2"})
                 times.WriteDouble(key, 1.0);
             ZolvaTest::WriteNested(s, "times", times);
             // Mask 2 agrees with three slots, and the value and time counts agree with each
             // other, so the read can fail only because three is not a power of two.
             s.WriteInt("mask", 2);
         }},
        {"mask not matching", [](CMemDataObject& s) { s.WriteInt("mask", 7); }},
        {"rings of different sizes",
         [](CMemDataObject& s) {
             // Valid by itself, with two slots and both times present, but the value ring has four
             // slots.
             CMemDataObject times;
             times.WriteInt("timeCount", 2);
             times.WriteDouble("time0", 0.0);
             times.WriteDouble("time1", 1.0);
             ZolvaTest::WriteNested(s, "times", times);
         }},
    };
    for (const auto& c : cases)
    {
        for (bool incremental : {false, true})
        {
            SCOPED_TRACE(c.name);
            CMemDataObject stream;
            ASSERT_TRUE(MakeThreePoints().Serialize(stream));
            c.edit(stream);
            // Starts with points and default -7, so that the zeros below prove a reset and not
            // just an untouched new history.
            CSweptValues history = MakeThreePoints();
            EXPECT_FALSE(ZolvaTest::ReadStoredHistory(history, stream, incremental));
            EXPECT_EQ(0, history.GetSlotsCount());
            EXPECT_EQ(0, history.GetPointsCount());
            EXPECT_EQ(0.0, history.GetDefaultValue());
            EXPECT_EQ(0.0, history.GetValue(0.0));
            // The cleared history has no slots and takes points again only after it has been given
            // a size.
            EXPECT_FALSE(history.AddPoint(5.0, 1.0));
        }
    }
}

// Stored fields out of range are rejected: the read answers false and the history stays as it was.
TEST(CSweptValues, StoredFieldsOutOfRange_AreRejectedAndTheHistoryKept)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Added to the shared ring edits. An index of -1 stands for an empty ring and is legal, so -2
    // is the first value below the range.
    const std::vector<ZolvaTest::StoredHistoryEdit> valueEdits = {
        {"currentIndex below -1", [](CMemDataObject& s) { s.WriteInt("currentIndex", -2); }},
        {"pointsCount negative", [](CMemDataObject& s) { s.WriteInt("pointsCount", -1); }},
        {"infinite point rate", [&](CMemDataObject& s) { s.WriteDouble("pointsPerSecond", inf); }},
        {"negative ring count",
         [](CMemDataObject& s) {
             CMemDataObject ring;
             ring.WriteInt("valueCount", -4);
             ZolvaTest::WriteNested(s, "values", ring);
         }},
        {"ring count without its slots",
         [](CMemDataObject& s) {
             CMemDataObject ring;
             // Room for that many doubles would take 8 GiB, so the count must not be believed
             // before its slots are found.
             ring.WriteInt("timeCount", 1 << 30);
             ZolvaTest::WriteNested(s, "times", ring);
         }},
    };
    ZolvaTest::ExpectEditedHistoriesRejected<CSweptValues>(
        ZolvaTest::Join(ZolvaTest::RingFieldsOutOfRange(), valueEdits),
        [] {
            CSweptValues stored = MakeThreePoints();
            stored.SetDefaultValue(5.0);
            return stored;
        },
        [] {
            // Two slots and default 0, against four slots and default 5 in the stored history, so
            // a partly applied read cannot pass as unchanged.
            CSweptValues history;
            history.SetPointsCount(2);
            history.AddPoint(1.0, 1.0);
            history.AddPoint(2.0, 3.0);
            return history;
        },
        [](const CSweptValues& before, const CSweptValues& after) { ExpectSameHistory(before, after); });
}

TEST(CSweptValues, AbsentKeys_ResetInCompleteStreamAndStayInIncremental)
{
    CMemDataObject stream;
    ASSERT_TRUE(MakeThreePoints().Serialize(stream));
    ASSERT_TRUE(stream.RemoveKey("defaultValue"));
    ASSERT_TRUE(stream.RemoveKey("duration"));
    {
        CSweptValues history;
        history.SetDefaultValue(8.0);
        history.SetDuration(4.0);
        // Both missing keys count as unchanged here, while the points present in the stream
        // replace the empty ring.
        EXPECT_TRUE(history.DeSerialize(IncrementalReadStream(stream)));
        EXPECT_EQ(8.0, history.GetDefaultValue());
        EXPECT_EQ(4.0, history.GetDuration());
        EXPECT_EQ(25.0, history.GetValue(-0.25));
    }
    {
        CSweptValues history;
        history.SetDefaultValue(8.0);
        history.SetDuration(4.0);
        // The missing keys make the read answer false, but they are reset to zero and the points
        // are still taken over. A caller cannot conclude from false that the history is as it was.
        EXPECT_FALSE(history.DeSerialize(stream));
        EXPECT_EQ(0.0, history.GetDefaultValue());
        EXPECT_EQ(0.0, history.GetDuration());
        EXPECT_EQ(25.0, history.GetValue(-0.25));
    }
    {
        // Only the default changed.
        CMemDataObject change;
        change.WriteDouble("defaultValue", 11.0);
        CSweptValues history = MakeThreePoints();
        // The stream holds neither ring nor ring fields; the target keeps its own points, and only
        // times before the oldest give the new default.
        EXPECT_TRUE(history.DeSerialize(IncrementalReadStream(change)));
        EXPECT_EQ(11.0, history.GetValue(-3.0));
        EXPECT_EQ(25.0, history.GetValue(-0.25));
    }
}

} // namespace
