/*
 * Checks a history of curves over time, evaluated as a function of x and y, where x is the time
 * relative to the newest curve and y the argument handed to the curves. Most tests start from one
 * fixture of three lookup-table curves in a four-slot ring, then evaluate, copy, shift or store
 * it. The history clones each curve it is given, so ownership is checked by counting deletions.
 * The storage tests tell apart three outcomes of a failed read: the history is cleared, left as it
 * was, or read with a missing default curve reset to zero.
 */
#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/Math/Functions/FunctionTypeTexts.h"
#include "Zolva/Math/LookupTables/LUTFunctionClasses.h"
#include "Zolva/Math/NestedObjects.h"
#include "Zolva/Math/SweptHistories/CSweptCurvesFunction.h"
#include "Zolva/Math/SweptHistories/SweptRingTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace Zolva::Math;
using Zolva::Serialization::CMemDataObject;
using ZolvaTest::IncrementalReadStream;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

double Identity(double y)
{
    return y;
}

// The curve y -> scale * y over [0, 10], as a linear lookup table.
CLinearFloat64LUTFunction Slope(double scale)
{
    // Eleven samples over [0, 10] lie exactly 1 apart, so sample i belongs to y = i and scale * i
    // is the exact value there. Identity only fills the table until the loop overwrites it.
    CLinearFloat64LUTFunction curve(11, &Identity, 0.0, 10.0);
    for (int i = 0; i < 11; ++i)
        curve.GetTable().GetSamples()[i] = scale * i;
    // The samples were written directly into the table, so its guards have to be rebuilt from them
    // before the curve is evaluated.
    curve.GetTable().RebuildGuards();
    return curve;
}

// A ring of 4 slots with the curves 10y, 20y, 30y at times 0, 0.5, 1 and the default curve -7.
CSweptCurvesFunction MakeThreeCurves()
{
    CSweptCurvesFunction history;
    history.SetCurvesCount(4);
    history.SetDefaultCurve(CConstantFunction(-7.0));
    // EXPECT rather than ASSERT, because the fatal gtest macros return without a value and compile
    // only in functions returning void.
    EXPECT_TRUE(history.AddCurve(0.0, Slope(10.0)));
    EXPECT_TRUE(history.AddCurve(0.5, Slope(20.0)));
    EXPECT_TRUE(history.AddCurve(1.0, Slope(30.0)));
    return history;
}

// Compares the ring fields first and stops if the slot counts differ, since the loop indexes both
// histories by the expected count. The grid of x then runs from before the oldest curve of the
// fixture to after the newest. Its step is a binary fraction, so x hits -1, -0.5 and 0 exactly.
// The y values -1 and 12 lie outside the lookup tables.
void ExpectSameHistory(const CSweptCurvesFunction& expected, const CSweptCurvesFunction& actual)
{
    ASSERT_NO_FATAL_FAILURE(ZolvaTest::ExpectSameRing(expected, actual));
    for (int i = 0; i < expected.GetSlotsCount(); ++i)
    {
        // Fatal on a mismatch, as the type comparison below dereferences both curves.
        ASSERT_EQ(expected.GetSlotCurve(i) == nullptr, actual.GetSlotCurve(i) == nullptr) << i;
        if (expected.GetSlotCurve(i))
        {
            EXPECT_STREQ(expected.GetSlotCurve(i)->GetTypeId(), actual.GetSlotCurve(i)->GetTypeId()) << i;
        }
    }
    for (double x = -2.0; x <= 0.5; x += 0.125)
        for (double y : {-1.0, 0.0, 0.5, 3.0, 12.0})
            EXPECT_EQ(expected.GetValue(x, y), actual.GetValue(x, y)) << x << ", " << y;
}

TEST(CSweptCurvesFunction, New_EvaluatesTheConstantZeroDefaultCurve)
{
    const CSweptCurvesFunction history;
    EXPECT_STREQ(Zolva::Runtime::TTypeInfo<CConstantFunction>::GetInstance().GetId(),
                 history.GetDefaultCurve().GetTypeId());
    EXPECT_EQ(0, history.GetSlotsCount());
    EXPECT_EQ(-1, history.GetCurrentIndex());
    for (double x : {-1.0, 0.0, 2.0})
        EXPECT_EQ(0.0, history.GetValue(x, 4.0));
}

TEST(CSweptCurvesFunction, SetCurvesCount_SizesTheRingAndEmptiesEverySlot)
{
    CSweptCurvesFunction history = MakeThreeCurves();
    const struct
    {
        // The slot count is a power of two that holds the request, so 5 gives 8 slots with mask 7.
        // A request of 0 still gives one slot and a request of 1 gives two.
        int requested, slots;
    } cases[] = {{0, 1}, {1, 2}, {3, 4}, {5, 8}, {1000, 1024}};
    for (const auto& c : cases)
    {
        history.SetCurvesCount(c.requested);
        ASSERT_EQ(c.slots, history.GetSlotsCount()) << c.requested;
        EXPECT_EQ(c.slots - 1, history.GetMask());
        EXPECT_EQ(0, history.GetPointsCount());
        for (int i = 0; i < c.slots; ++i)
            EXPECT_EQ(nullptr, history.GetSlotCurve(i));
        // The ring has no curves left, but the default curve of the fixture survives each
        // resizing.
        EXPECT_EQ(-7.0, history.GetValue(0.0, 1.0));
    }
}

TEST(CSweptCurvesFunction, RingOfFour_InterpolatesBetweenTheCurvesInTime)
{
    const CSweptCurvesFunction history = MakeThreeCurves();
    // Three points span two intervals in one time unit.
    EXPECT_EQ(2.0, history.GetPointsPerSecond());
    const struct
    {
        // With the newest curve at time 1, x = -0.25 means time 0.75, halfway between 20y and 30y,
        // hence 25y: 25 for y = 1 and 50 for y = 2. Positive x stays on the newest curve, so (5,
        // 0.5) gives 30 * 0.5 = 15. Time -0.5, reached by x = -1.5, is before the oldest curve and
        // gives the default, as does NaN.
        double x, y, expected;
    } cases[] = {{-0.25, 1.0, 25.0}, {-0.25, 2.0, 50.0}, {-1.0, 3.0, 30.0}, {0.0, 2.0, 60.0},
                 {5.0, 0.5, 15.0},   {-1.5, 2.0, -7.0},  {NaN, 1.0, -7.0},  {-0.75, 4.0, 60.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, history.GetValue(c.x, c.y)) << c.x << ", " << c.y;
}

TEST(CSweptCurvesFunction, AddCurve_KeepsAClone)
{
    CSweptCurvesFunction history;
    history.SetCurvesCount(2);
    {
        std::unique_ptr<IFunction> curve(new CConstantFunction(4.0));
        ASSERT_TRUE(history.AddCurve(1.0, *curve));
        EXPECT_NE(curve.get(), history.GetSlotCurve(0));
    }
    EXPECT_EQ(4.0, history.GetValue(0.0, 9.0));
    // Replacing the curve of a slot deletes the old one (the leak checker sees any that is not).
    for (int i = 2; i < 6; ++i)
        ASSERT_TRUE(history.AddCurve(i, CConstantFunction(i)));
    // Two slots keep only the curves at times 4 and 5. Half a unit back lies midway between them,
    // and 1.5 back is time 3.5, already older than the ring and so the default zero.
    EXPECT_EQ(5.0, history.GetValue(0.0, 0.0));
    EXPECT_EQ(4.5, history.GetValue(-0.5, 0.0));
    EXPECT_EQ(0.0, history.GetValue(-1.5, 0.0));
}

TEST(CSweptCurvesFunction, OwnsExactlyItsClones)
{
    // Declared outside the block because the curve and its clones count their deletion here, up to
    // the destructors that run when the block ends.
    int deletes = 0;
    {
        const ZolvaTest::CCountedFunction curve(1.0, &deletes);
        CSweptCurvesFunction history;
        history.SetCurvesCount(2);
        history.SetDefaultCurve(curve);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(history.AddCurve(i, curve));
        // Three slot curves replaced by newer ones.
        EXPECT_EQ(3, deletes);
        history.SetDefaultCurve(CConstantFunction(2.0));
        // The counted clone held as default curve goes; the constant that replaces it is not
        // counted, so later totals come from slot curves and the caller's curve alone.
        EXPECT_EQ(4, deletes);
        {
            const CSweptCurvesFunction copy(history);
            EXPECT_EQ(5.0, copy.GetValue(0.0, 4.0));
        }
        // The copy made its own clones of the two slot curves and deleted them with itself;
        // sharing them with the original would lead to a double delete.
        EXPECT_EQ(6, deletes);
        history.SetCurvesCount(4);
        // Resizing deletes both slot curves at once. It also forgets the newest time, 4, which is
        // why time 0 is accepted next.
        EXPECT_EQ(8, deletes);
        ASSERT_TRUE(history.AddCurve(0.0, curve));
        ASSERT_TRUE(history.AddCurve(1.0, curve));
    }
    // The two stored clones and the caller's curve.
    EXPECT_EQ(11, deletes);
}

TEST(CSweptCurvesFunction, AddCurve_RejectsTimesNotLaterThanTheNewestAndUnsizedRings)
{
    CSweptCurvesFunction unsized;
    EXPECT_FALSE(unsized.AddCurve(0.0, CConstantFunction(1.0)));
    CSweptCurvesFunction history = MakeThreeCurves();
    // Equal to the newest time, earlier than it, and not comparable with it at all. Strictly
    // rising times keep each interval longer than zero for the interpolation.
    for (double time : {1.0, 0.0, NaN})
        EXPECT_FALSE(history.AddCurve(time, CConstantFunction(99.0))) << time;
    EXPECT_EQ(3, history.GetPointsCount());
    EXPECT_EQ(60.0, history.GetValue(0.0, 2.0));
}

TEST(CSweptCurvesFunction, CloneAndShiftTimes)
{
    CSweptCurvesFunction history = MakeThreeCurves();
    std::unique_ptr<IBinaryFunction> clone(history.Clone());
    EXPECT_STREQ(CSweptCurvesFunction::GetClassId(), clone->GetTypeId());
    // The argument is the new time of the newest point: the times 0, 0.5, 1 become 99, 99.5, 100.
    // The clone was taken before this and the two changes below, so it must still show the old
    // curves and the old default -7.
    history.ShiftTimes(100.0);
    history.AddCurve(101.0, CConstantFunction(0.0));
    history.SetDefaultCurve(CConstantFunction(1.0));
    EXPECT_EQ(90.0, clone->GetValue(0.0, 3.0));
    EXPECT_DOUBLE_EQ(25.0, clone->GetValue(-0.25, 1.0));
    EXPECT_EQ(-7.0, clone->GetValue(-3.0, 1.0));
    // Shifted: the old points keep their spacing; the new one follows the newest at 100.
    EXPECT_DOUBLE_EQ(30.0, history.GetValue(-1.0, 1.0));
    EXPECT_DOUBLE_EQ(25.0, history.GetValue(-1.25, 1.0));
    EXPECT_DOUBLE_EQ(15.0, history.GetValue(-1.75, 1.0));
}

TEST(CSweptCurvesFunction, RoundTrip_ReproducesTheCurvesAndTheDefault)
{
    CSweptCurvesFunction source = MakeThreeCurves();
    source.SetDuration(3.0);
    CMemDataObject stream;
    ASSERT_TRUE(source.Serialize(stream));
    const CMemDataObject* values = ZolvaTest::GetNested(stream, "values");
    ASSERT_NE(nullptr, values);
    int count = 0;
    ASSERT_TRUE(values->ReadInt("valueCount", count));
    // The stored count is that of the slots, not of the three points, so the unused fourth slot is
    // written too, as an object marked null.
    EXPECT_EQ(4, count);
    const CMemDataObject* emptySlot = ZolvaTest::GetNested(*values, "value3");
    ASSERT_NE(nullptr, emptySlot);
    bool isNull = false;
    ASSERT_TRUE(emptySlot->ReadBool("isNull", isNull));
    EXPECT_TRUE(isNull);

    CSweptCurvesFunction target;
    ASSERT_TRUE(target.DeSerialize(stream));
    ExpectSameHistory(source, target);
    // Pins the default to its number, where the comparison above only shows that both histories
    // agree.
    EXPECT_EQ(-7.0, target.GetValue(-5.0, 0.0));
}

TEST(CSweptCurvesFunction, RoundTripThroughXml_ReproducesTheHistory)
{
    const CSweptCurvesFunction source = MakeThreeCurves();
    Zolva::Serialization::CXmlDataObject xml("History");
    ASSERT_TRUE(source.Serialize(xml));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToString(&text));
    // The caller owns the saved text as an array; the holder frees it even when a later ASSERT
    // leaves the test early.
    const std::unique_ptr<char[]> holder(text);
    Zolva::Serialization::CXmlDataObject parsed("Other");
    ASSERT_TRUE(parsed.Parse(text, std::strlen(text)));
    CSweptCurvesFunction target;
    ASSERT_TRUE(target.DeSerialize(parsed));
    // The comparison is exact, so the numbers must come back from their text form without any
    // rounding.
    ExpectSameHistory(source, target);
}

TEST(CSweptCurvesFunction, Registry_CreatesItOnlyAsAFunctionOfTwoVariables)
{
    std::unique_ptr<IBinaryFunction> created(
        Zolva::Runtime::CreateObject<IBinaryFunction>("{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}"));
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(0.0, created->GetValue(-1.0, 2.0));
    EXPECT_STREQ("CSweptCurvesFunction", Zolva::Runtime::TTypeInfo<CSweptCurvesFunction>::GetInstance().GetName());
    // The class is registered under its two-variable interface, so a request for it as a function
    // of one variable yields null instead of an object of the wrong interface.
    EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(CSweptCurvesFunction::GetClassId(), TypeTexts::IFunctionId));
}

TEST(CSweptCurvesFunction, InconsistentStoredRing_ClearsTheHistory)
{
    for (bool incremental : {false, true})
    {
        CMemDataObject stream;
        ASSERT_TRUE(MakeThreeCurves().Serialize(stream));
        // Four slots require mask 3, so mask 1 contradicts the stored ring. Unlike a field out of
        // range, this leaves nothing of the target: its slots go, and its default of -7 turns into
        // the constant zero, also when the stream is read incrementally.
        stream.WriteInt("mask", 1);
        CSweptCurvesFunction history = MakeThreeCurves();
        EXPECT_FALSE(ZolvaTest::ReadStoredHistory(history, stream, incremental));
        EXPECT_EQ(0, history.GetSlotsCount());
        EXPECT_EQ(0, history.GetPointsCount());
        EXPECT_STREQ(Zolva::Runtime::TTypeInfo<CConstantFunction>::GetInstance().GetId(),
                     history.GetDefaultCurve().GetTypeId());
        EXPECT_EQ(0.0, history.GetValue(0.0, 1.0));
    }
}

TEST(CSweptCurvesFunction, StoredFieldsOutOfRange_AreRejectedAndTheHistoryKept)
{
    // These edits concern the curves, beside the ring fields that all swept histories reject. A
    // points count of 4 fits the ring but claims slot 3, which is stored as null.
    const std::vector<ZolvaTest::StoredHistoryEdit> curveEdits = {
        {"valid point without a curve", [](CMemDataObject& s) { s.WriteInt("pointsCount", 4); }},
        {"slot of an unknown class",
         [](CMemDataObject& s) {
             // Nested objects are reached through a const pointer, so the ring is copied, edited
             // and written back under its key.
             CMemDataObject ring(*ZolvaTest::GetNested(s, "values"));
             CMemDataObject slot;
             slot.WriteBool("isNull", false);
             slot.WriteString("type", "{00000000-0000-0000-0000-000000000000}");
             ZolvaTest::WriteNested(ring, "value1", slot);
             ZolvaTest::WriteNested(s, "values", ring);
         }},
        {"ring count without its slots",
         [](CMemDataObject& s) {
             CMemDataObject ring;
             ring.WriteInt("valueCount", 64);
             ZolvaTest::WriteNested(s, "values", ring);
         }},
    };
    // The history type is spelled out because a lambda converts to std::function only when the
    // template argument need not be deduced from it.
    ZolvaTest::ExpectEditedHistoriesRejected<CSweptCurvesFunction>(
        ZolvaTest::Join(ZolvaTest::RingFieldsOutOfRange(), curveEdits),
        [] {
            CSweptCurvesFunction stored = MakeThreeCurves();
            stored.SetDefaultCurve(CConstantFunction(5.0));
            return stored;
        },
        [] {
            // Differs from the stored history in slot count, curves and default, so any field
            // taken over before the rejection shows up in the comparison.
            CSweptCurvesFunction history;
            history.SetCurvesCount(2);
            history.AddCurve(1.0, CConstantFunction(1.0));
            history.AddCurve(2.0, CConstantFunction(3.0));
            return history;
        },
        [](const CSweptCurvesFunction& before, const CSweptCurvesFunction& after) {
            ExpectSameHistory(before, after);
            // The target never set a default curve; 5 here would mean that the stored default had
            // slipped in.
            EXPECT_EQ(0.0, after.GetValue(-5.0, 0.0));
        });
}

TEST(CSweptCurvesFunction, DefaultCurve_AbsentOrNullBecomesConstantZeroInCompleteStream)
{
    CMemDataObject stream;
    ASSERT_TRUE(MakeThreeCurves().Serialize(stream));
    ASSERT_TRUE(stream.RemoveKey("defaultValue"));
    {
        CSweptCurvesFunction history;
        history.SetDefaultCurve(CConstantFunction(8.0));
        // In an incremental stream an absent key means unchanged, so the read succeeds and 8
        // stays.
        EXPECT_TRUE(history.DeSerialize(IncrementalReadStream(stream)));
        EXPECT_EQ(8.0, history.GetValue(-5.0, 0.0));
        EXPECT_DOUBLE_EQ(25.0, history.GetValue(-0.25, 1.0));
    }
    {
        CSweptCurvesFunction history;
        history.SetDefaultCurve(CConstantFunction(8.0));
        // A complete stream must hold the key, so the read answers false. The answer does not mean
        // that nothing happened: the ring has been read, and the default was reset to zero instead
        // of keeping 8.
        EXPECT_FALSE(history.DeSerialize(stream));
        EXPECT_EQ(0.0, history.GetValue(-5.0, 0.0));
        EXPECT_DOUBLE_EQ(25.0, history.GetValue(-0.25, 1.0));
    }
    {
        CMemDataObject null;
        // A default stored as null is present, so the same reset to zero counts as a successful
        // read.
        null.WriteBool("isNull", true);
        ZolvaTest::WriteNested(stream, "defaultValue", null);
        CSweptCurvesFunction history;
        history.SetDefaultCurve(CConstantFunction(8.0));
        EXPECT_TRUE(history.DeSerialize(stream));
        EXPECT_EQ(0.0, history.GetValue(-5.0, 0.0));
    }
}

TEST(CSweptCurvesFunction, IncrementalStream_UpdatesOneSlotInPlace)
{
    // An undo state in which only the curve of slot 1 changed.
    CSweptCurvesFunction changed = MakeThreeCurves();
    CMemDataObject full;
    ASSERT_TRUE(changed.Serialize(full));
    const CMemDataObject* slot = ZolvaTest::GetNested(*ZolvaTest::GetNested(full, "values"), "value1");
    ASSERT_NE(nullptr, slot);
    CMemDataObject diffRing;
    ZolvaTest::WriteNested(diffRing, "value1", *slot);
    CMemDataObject diff;
    ZolvaTest::WriteNested(diff, "values", diffRing);

    CSweptCurvesFunction history;
    history.SetCurvesCount(4);
    history.AddCurve(0.0, Slope(10.0));
    // Slot 1 starts with another curve of another class. Had it stayed, x = -0.25 would give (-100
    // + 30) / 2 = -35 instead of 25. The slot times are absent from the diff, so they must remain
    // those of this history.
    history.AddCurve(0.5, CConstantFunction(-100.0));
    history.AddCurve(1.0, Slope(30.0));
    EXPECT_TRUE(history.DeSerialize(IncrementalReadStream(diff)));
    EXPECT_DOUBLE_EQ(25.0, history.GetValue(-0.25, 1.0));
    EXPECT_STREQ(Zolva::Runtime::TTypeInfo<CLinearFloat64LUTFunction>::GetInstance().GetId(),
                 history.GetSlotCurve(1)->GetTypeId());
}

} // namespace
