/*
 * Tests how property changes travel from one audio block to the next. A start set and an end set
 * hold the values, and a change list per input kind holds the increment per sample between them.
 * In each round new values and flags go into the end set, ComputeChanges fills the lists, and
 * CommitChanges brings the older set up to date, empties the lists and exchanges the sets. Dirty
 * flags, not compared values, decide what is computed and moved. The adapter gets its change point
 * count and a source first, and then shows a range or one channel of that source.
 */
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariations.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariationsAdapter.h"

#include "Zolva/Audio/DSP/Properties/FilterInputsFixture.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Ownership/RefCountItem.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zolva::Audio::DSP;
using ZolvaTest::CTestFilterInputs;

namespace {

std::vector<double> Values(const Zolva::Containers::IConstValueVector<double>& values)
{
    std::vector<double> result;
    for (int i = 0; i < values.GetCount(); ++i)
        result.push_back(values.GetValue(i));
    return result;
}

// Sets the value and its flag together, because SetValue alone leaves the flag clear, and both
// ComputeChanges and CommitChanges go by the flags.
void Change(CFilterProperties& end, int param, double value)
{
    end.GetParamsValues().SetValue(param, value);
    end.GetDirtyFlags(kParamsKind).GetItem(param).SetDirty();
}

// Variations whose change lists a test fills freely.
class CFakeVariations : public IConstFilterPropertiesVariations
{
public:
    const IConstFilterProperties& GetStartProperties() const override { return m_Start; }
    const IConstFilterProperties& GetEndProperties() const override { return m_End; }
    const Zolva::Containers::IConstVector<Zolva::Containers::IConstValueVector<double>>&
    GetChanges(int kind) const override
    {
        // The kind is used as a plain index, so it has to lie between 0 and kInputKindsCount - 1.
        return m_Changes[kind];
    }

    CFilterProperties m_Start;
    CFilterProperties m_End;
    CFilterPropertiesVariations::CChangeList m_Changes[kInputKindsCount];
};

} // namespace

TEST(CFilterPropertiesVariationsTest, InitializeWithDefaultsLeavesOnlyTheStartSetDirty)
{
    CFilterPropertiesVariations variations;
    variations.InitializeWithDefaults(CTestFilterInputs(2, 1), 2);
    EXPECT_TRUE(variations.GetWritableStartProperties().IsAnyDirty());
    EXPECT_FALSE(variations.GetWritableEndProperties().IsAnyDirty());
    EXPECT_EQ((std::vector<double>{1.0, 2.0}), Values(variations.GetEndProperties().GetParamsValues()));
    // The dirty start set does not count as a change: the lists stay empty until ComputeChanges
    // finds flags in the end set.
    for (int kind = 0; kind < kInputKindsCount; ++kind)
        EXPECT_EQ(0, variations.GetChanges(kind).GetCount());
}

TEST(CFilterPropertiesVariationsTest, ComputeChangesGivesIncrementsOnlyForDirtyKinds)
{
    CFilterPropertiesVariations variations;
    variations.InitializeWithDefaults(CTestFilterInputs(3, 2), 2);
    // Over 4 samples this gives (6 - 2) / 4 = 1.0 at index 1, and 0 for the two parameters without
    // a flag.
    Change(variations.GetWritableEndProperties(), 1, 6.0); // from 2
    // The surface is flagged without being replaced. Items cannot be subtracted, so a flagged one
    // gets 1 / samples, here 1 / 4 = 0.25.
    variations.GetWritableEndProperties().GetDirtyFlags(kSurfacesKind).GetItem(1).SetDirty();
    variations.ComputeChanges(4);
    ASSERT_EQ(1, variations.GetChanges(kParamsKind).GetCount());
    EXPECT_EQ((std::vector<double>{0.0, 1.0, 0.0}), Values(variations.GetChanges(kParamsKind).GetItem(0)));
    ASSERT_EQ(1, variations.GetChanges(kSurfacesKind).GetCount());
    EXPECT_EQ((std::vector<double>{0.0, 0.25}), Values(variations.GetChanges(kSurfacesKind).GetItem(0)));
    // A kind without a flag gets an empty list, not a vector of zeros.
    for (int kind : {kStringsKind, kCurvesKind, kCustomPropertiesKind})
        EXPECT_EQ(0, variations.GetChanges(kind).GetCount()) << kind;

    variations.ComputeChanges(0); // no division by zero, lists still set to one vector
    ASSERT_EQ(1, variations.GetChanges(kParamsKind).GetCount());
    EXPECT_EQ((std::vector<double>{0.0, 0.0, 0.0}), Values(variations.GetChanges(kParamsKind).GetItem(0)));
    ASSERT_EQ(1, variations.GetChanges(kSurfacesKind).GetCount());
    EXPECT_EQ((std::vector<double>{0.0, 0.0}), Values(variations.GetChanges(kSurfacesKind).GetItem(0)));
}

TEST(CFilterPropertiesVariationsTest, CommitMovesOnlyDirtyInputsAndExchangesTheSets)
{
    CFilterPropertiesVariations variations;
    variations.InitializeWithDefaults(CTestFilterInputs(2, 1), 1);
    // The reference stays bound to the same object through every exchange, so comparing its
    // address tells which role that object has now.
    CFilterProperties& firstEnd = variations.GetWritableEndProperties();
    Change(firstEnd, 0, 5.0);
    firstEnd.GetParamsValues().SetValue(1, 9.0); // changed without its flag
    StringItem* text = new Zolva::Core::RefCountItem<const char*, Zolva::Core::CCharString>("new");
    firstEnd.GetStringsValues().SetValue(0, text); // also without its flag
    // The list holds its own reference by now, so this gives up only the one from creation.
    text->Release();
    variations.ComputeChanges(8);
    variations.CommitChanges();

    EXPECT_EQ(&firstEnd, &variations.GetStartProperties()); // the newest set starts the next block
    const IConstFilterProperties& end = variations.GetEndProperties();
    // This is the former start set. The flagged 5 was copied into it, so both sets agree on
    // parameter 0, while parameter 1 still has its default of 2.
    EXPECT_EQ(5.0, end.GetParamsValues().GetValue(0));
    EXPECT_EQ(2.0, end.GetParamsValues().GetValue(1)); // not copied
    EXPECT_STREQ("s0", end.GetStringsValues().GetValue(0)->Get());
    EXPECT_FALSE(variations.GetWritableStartProperties().IsAnyDirty());
    EXPECT_FALSE(variations.GetWritableEndProperties().IsAnyDirty());
    for (int kind = 0; kind < kInputKindsCount; ++kind)
        EXPECT_EQ(0, variations.GetChanges(kind).GetCount());

    // Without any flag nothing moves but the sets are still exchanged.
    variations.CommitChanges();
    // The second exchange makes the first set the end set again. Its 9 is still there, since a
    // write without a flag is neither copied to the other set nor undone.
    EXPECT_EQ(&firstEnd, &variations.GetEndProperties());
    EXPECT_EQ(9.0, variations.GetEndProperties().GetParamsValues().GetValue(1));
}

TEST(CFilterPropertiesVariationsTest, CopyFromCopiesSetsAndChanges)
{
    CFilterPropertiesVariations source;
    source.InitializeWithDefaults(CTestFilterInputs(2, 1), 2);
    // The default is 1, so over 2 samples the increment is (3 - 1) / 2 = 1.0.
    Change(source.GetWritableEndProperties(), 0, 3.0);
    source.ComputeChanges(2);
    CFilterPropertiesVariations copy;
    copy.CopyFrom(source);
    EXPECT_EQ(3.0, copy.GetEndProperties().GetParamsValues().GetValue(0));
    ASSERT_EQ(1, copy.GetChanges(kParamsKind).GetCount());
    EXPECT_EQ((std::vector<double>{1.0, 0.0}), Values(copy.GetChanges(kParamsKind).GetItem(0)));
    // Equal pointers: the copy shares the curve item with the source instead of duplicating it.
    EXPECT_EQ(source.GetStartProperties().GetCurvesValues().GetValue(0),
              copy.GetStartProperties().GetCurvesValues().GetValue(0));
    copy.ReleaseItems();
    EXPECT_EQ(nullptr, copy.GetStartProperties().GetCurvesValues().GetValue(0));
    // Sets the list length directly, even for the curves, whose list was empty because none of
    // them was flagged.
    copy.SetChangePointsCount(2);
    EXPECT_EQ(2, copy.GetChanges(kCurvesKind).GetCount());
}

TEST(CFilterPropertiesVariationsAdapterTest, WindowsTrimTrailingZeroChanges)
{
    CFakeVariations source;
    // The only non-zero entries are index 2 of the first vector and index 0 of the second, so each
    // window below meets a different mix of them.
    const double first[] = {0.0, 0.0, 1.0, 0.0};
    const double second[] = {5.0, 0.0, 0.0, 0.0};
    source.m_Changes[kParamsKind].GetVector().Resize(2);
    source.m_Changes[kParamsKind].GetVector()[0] = CDynamicParamsValues(4, first);
    source.m_Changes[kParamsKind].GetVector()[1] = CDynamicParamsValues(4, second);

    CFilterPropertiesVariationsAdapter adapter;
    adapter.SetChangePointsCount(2);
    adapter.SetVariations(source);
    EXPECT_EQ(2, adapter.GetChanges(kParamsKind).GetCount()); // the whole source trims nothing

    // The window starts at index 2 and is 2 long, so it covers indices 2 and 3, where the first
    // vector reads 1, 0 and the second 0, 0.
    adapter.SetRange(kParamsKind, 2, 2); // first vector non-zero inside, second zero: only the second goes
    ASSERT_EQ(1, adapter.GetChanges(kParamsKind).GetCount());
    EXPECT_EQ((std::vector<double>{1.0, 0.0}), Values(adapter.GetChanges(kParamsKind).GetItem(0)));

    adapter.SetRange(kParamsKind, 1, 1); // all zero inside the window
    EXPECT_EQ(0, adapter.GetChanges(kParamsKind).GetCount());

    adapter.SetRange(kParamsKind, 0, 2); // the second vector holds the only non-zero value: nothing trimmed
    EXPECT_EQ(2, adapter.GetChanges(kParamsKind).GetCount());
    // The first vector is all zero in this window but stays, because only vectors after the last
    // non-zero one are dropped. The second thus keeps its index.
    EXPECT_EQ((std::vector<double>{0.0, 0.0}), Values(adapter.GetChanges(kParamsKind).GetItem(0)));
}

TEST(CFilterPropertiesVariationsAdapterTest, SetChannelShowsTheSecondHalfOfADoubledSet)
{
    const CTestFilterInputs channel(13, 1);
    // Twice the counts of one channel: channel 1 starts at parameter 13 and at string 1.
    const CTestFilterInputs doubled(26, 2);
    CFilterPropertiesVariations source;
    source.InitializeWithDefaults(doubled, 1);
    // Parameter 20 is number 20 - 13 = 7 of channel 1. Its default is 21, so over 10 samples the
    // increment is (100 - 21) / 10 = 7.9.
    Change(source.GetWritableEndProperties(), 20, 100.0);
    source.ComputeChanges(10);

    CFilterPropertiesVariationsAdapter adapter;
    adapter.SetChangePointsCount(1);
    adapter.SetVariations(source);
    adapter.SetChannel(channel, 1);
    const IConstFilterProperties& end = adapter.GetEndProperties();
    ASSERT_EQ(13, end.GetParamsValues().GetCount());
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(14.0 + i + (i == 7 ? 100.0 - 21.0 : 0.0), end.GetParamsValues().GetValue(i)) << i;
    EXPECT_TRUE(end.GetDirtyFlags(kParamsKind).GetItem(7).IsDirty());
    EXPECT_STREQ("s1", end.GetStringsValues().GetValue(0)->Get());
    ASSERT_EQ(1, adapter.GetChanges(kParamsKind).GetCount());
    EXPECT_DOUBLE_EQ(7.9, adapter.GetChanges(kParamsKind).GetItem(0).GetValue(7));

    // All increments of parameters 0 to 12 are zero, so the single change vector is trimmed away.
    adapter.SetChannel(channel, 0); // the left half did not change
    EXPECT_EQ(0, adapter.GetChanges(kParamsKind).GetCount());
    EXPECT_EQ(1.0, adapter.GetStartProperties().GetParamsValues().GetValue(0));
}

TEST(CFilterPropertiesVariationsAdapterTest, PerBlockPathAllocatesNothing)
{
    const CTestFilterInputs channel(3, 1);
    const CTestFilterInputs doubled(6, 2);
    CFilterPropertiesVariations variations;
    // Both objects get their sizes before the counter starts, so only the repeated work is
    // measured.
    variations.InitializeWithDefaults(doubled, 2);
    CFilterPropertiesVariationsAdapter adapter;
    adapter.SetChangePointsCount(2);
    // Declared outside the counted scope, so that the check runs after the counter is gone.
    int allocations = 0;
    {
        ZolvaTest::CAllocationCounter counter;
        // Each commit exchanges the sets, so with three rounds both of them have served as the end
        // set, and the first one twice.
        for (int block = 0; block < 3; ++block)
        {
            Change(variations.GetWritableEndProperties(), block, 10.0 * block);
            variations.GetWritableEndProperties().GetDirtyFlags(kCurvesKind).GetItem(1).SetDirty();
            variations.ComputeChanges(64);
            adapter.SetVariations(variations);
            adapter.SetChannel(channel, 1);
            adapter.SetRange(kParamsKind, 1, 2);
            variations.CommitChanges();
        }
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
}
