/*
 * Exercises a filter property set: one value list per input kind with a dirty flag for each input,
 * sized and filled from an input description. The fixture derives its defaults from the index, so
 * each expected number can be worked out by hand. The tests fill, shrink, regrow, copy and release
 * sets, and read reference counts to see which sets still hold an item.
 */
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"

#include "Zolva/Audio/DSP/Properties/FilterInputsFixture.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Ownership/RefCountItem.h"

#include <gtest/gtest.h>

using namespace Zolva::Audio::DSP;
using ZolvaTest::CTestFilterInputs;

namespace {

// The new item carries a reference that belongs to the caller. A list takes its own reference in
// SetValue, so a test has to release the first one or the item outlives the list.
StringItem* NewText(const char* text)
{
    return new Zolva::Core::RefCountItem<const char*, Zolva::Core::CCharString>(text);
}

int CountOf(const IConstFilterProperties& properties, int kind)
{
    return properties.GetDirtyFlags(kind).GetCount();
}

} // namespace

TEST(CFilterPropertiesTest, InitializeWithDefaultsSetsEveryDefaultAndEveryFlag)
{
    // Three parameters against two of each other kind make a mixed-up kind visible in the counts.
    const CTestFilterInputs inputs(3, 2);
    CFilterProperties properties;
    properties.InitializeWithDefaults(inputs);
    ASSERT_EQ(3, properties.GetParamsValues().GetCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i + 1.0, properties.GetParamsValues().GetValue(i));
    EXPECT_STREQ("s1", properties.GetStringsValues().GetValue(1)->Get());
    // The default at index 1 is 10 + 1 = 11, and the curve is constant, so the argument does not
    // matter.
    EXPECT_EQ(11.0, properties.GetCurvesValues().GetValue(1)->Get().GetValue(0.0));
    EXPECT_EQ(10.0, properties.GetSurfacesValues().GetValue(0)->Get().GetValue(0.0, 0.0));
    EXPECT_NE(nullptr, properties.GetCustomPropertiesValues().GetValue(1));
    EXPECT_EQ(1, properties.GetStringsValues().GetValue(0)->GetRefCount()); // the list holds the only reference
    for (int kind = 0; kind < kInputKindsCount; ++kind)
    {
        EXPECT_EQ(kind == 0 ? 3 : 2, CountOf(properties, kind));
        for (int i = 0; i < CountOf(properties, kind); ++i)
            EXPECT_TRUE(properties.GetDirtyFlags(kind).GetItem(i).IsDirty()) << kind << " " << i;
    }
    EXPECT_TRUE(properties.IsAnyDirty());
    properties.ClearDirtyFlags();
    EXPECT_FALSE(properties.IsAnyDirty());
}

TEST(CFilterPropertiesTest, InitializeWithoutDefaultsGivesZerosNullsAndClearFlags)
{
    CFilterProperties properties;
    properties.Initialize(CTestFilterInputs(2, 1));
    EXPECT_EQ(0.0, properties.GetParamsValues().GetValue(1));
    EXPECT_EQ(nullptr, properties.GetStringsValues().GetValue(0)); // never set: null
    EXPECT_FALSE(properties.IsAnyDirty());

    // Shrinking releases nothing below the count and empties what comes back later.
    properties.GetParamsValues().SetValue(0, 7.0);
    properties.GetStringsValues().SetValue(0, NewText("kept"));
    properties.GetStringsValues().GetValue(0)->Release(); // the list's reference only
    properties.GetDirtyFlags(kStringsKind).GetItem(0).SetDirty();
    // One parameter stays and keeps its 7, while the text and its set flag fall out of range.
    properties.Initialize(CTestFilterInputs(1, 0));
    EXPECT_EQ(7.0, properties.GetParamsValues().GetValue(0));
    EXPECT_EQ(0, properties.GetStringsValues().GetCount());
    // Slot 0 of the strings comes back, and must show neither the old text nor its old flag.
    properties.Initialize(CTestFilterInputs(3, 1));
    EXPECT_EQ(nullptr, properties.GetStringsValues().GetValue(0));
    EXPECT_FALSE(properties.GetDirtyFlags(kStringsKind).GetItem(0).IsDirty());
    EXPECT_EQ(0.0, properties.GetParamsValues().GetValue(2));
}

TEST(CFilterPropertiesTest, CopyFromSharesItemsAndCopiesFlags)
{
    CFilterProperties source;
    source.InitializeWithDefaults(CTestFilterInputs(2, 2));
    // With flag 0 clear and flag 1 set, the copy has to carry each flag rather than one state per
    // kind.
    source.GetDirtyFlags(kCurvesKind).GetItem(0).ClearDirty();
    CFilterProperties target;
    target.CopyFrom(source);
    EXPECT_EQ(2.0, target.GetParamsValues().GetValue(1));
    StringItem* item = source.GetStringsValues().GetValue(1);
    EXPECT_EQ(item, target.GetStringsValues().GetValue(1));
    // One reference for each of the two sets that share the item.
    EXPECT_EQ(2, item->GetRefCount());
    EXPECT_FALSE(target.GetDirtyFlags(kCurvesKind).GetItem(0).IsDirty());
    EXPECT_TRUE(target.GetDirtyFlags(kCurvesKind).GetItem(1).IsDirty());

    target.CopyFrom(target); // from itself: nothing is lost
    EXPECT_EQ(2, item->GetRefCount());

    // Only the references go: the list lengths and the plain numbers stay. The item itself is
    // still valid below because the source holds it.
    target.ReleaseItems();
    EXPECT_EQ(nullptr, target.GetStringsValues().GetValue(1));
    EXPECT_EQ(2, target.GetStringsValues().GetCount());
    EXPECT_EQ(2.0, target.GetParamsValues().GetValue(1));
    EXPECT_EQ(1, item->GetRefCount());
}

TEST(CFilterPropertiesTest, IsKindDirtyLooksAtOneKind)
{
    CFilterProperties properties;
    properties.Initialize(CTestFilterInputs(2, 2));
    EXPECT_FALSE(CFilterProperties::IsKindDirty(properties, kParamsKind));
    // Index 1 rather than 0, so the query has to look past the first flag.
    properties.GetDirtyFlags(kCurvesKind).GetItem(1).SetDirty();
    EXPECT_FALSE(CFilterProperties::IsKindDirty(properties, kParamsKind));
    EXPECT_TRUE(CFilterProperties::IsKindDirty(properties, kCurvesKind));
    EXPECT_TRUE(properties.IsAnyDirty());

    // A set that was never initialized has no inputs, hence no flag to find.
    CFilterProperties empty;
    EXPECT_FALSE(CFilterProperties::IsKindDirty(empty, kStringsKind));
    EXPECT_FALSE(empty.IsAnyDirty());
}
