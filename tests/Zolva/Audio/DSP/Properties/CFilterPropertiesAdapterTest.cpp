/*
 * Checks an adapter that shows either all of a properties source or one channel's window of it,
 * with values and dirty flags shifted by the same offset. SetChannel sets the windows of several
 * kinds at once, SetRange replaces that of one kind, and SetSource drops them.
 */
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesAdapter.h"

#include "Zolva/Audio/DSP/Properties/FilterInputsFixture.h"

#include <gtest/gtest.h>

using namespace Zolva::Audio::DSP;
using ZolvaTest::CTestFilterInputs;

TEST(CFilterPropertiesAdapterTest, ShowsTheWholeSourceUntilARangeIsSet)
{
    CFilterProperties source;
    source.InitializeWithDefaults(CTestFilterInputs(26, 4));
    source.ClearDirtyFlags();
    // Flag 14 falls in the second channel: with 13 values per channel it appears at 14 - 13 = 1.
    source.GetDirtyFlags(kParamsKind).GetItem(14).SetDirty();

    CFilterPropertiesAdapter adapter(source);
    EXPECT_EQ(26, adapter.GetParamsValues().GetCount());
    EXPECT_EQ(4, adapter.GetStringsValues().GetCount());

    adapter.SetChannel(CTestFilterInputs(13, 2), 1);
    ASSERT_EQ(13, adapter.GetParamsValues().GetCount());
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(14.0 + i, adapter.GetParamsValues().GetValue(i)) << i;
    EXPECT_TRUE(adapter.GetDirtyFlags(kParamsKind).GetItem(1).IsDirty());
    EXPECT_TRUE(CFilterProperties::IsKindDirty(adapter, kParamsKind));
    ASSERT_EQ(2, adapter.GetCurvesValues().GetCount());
    EXPECT_EQ(12.0, adapter.GetCurvesValues().GetValue(0)->Get().GetValue(0.0));
    EXPECT_EQ(2, adapter.GetDirtyFlags(kCustomPropertiesKind).GetCount());

    // Flags 0 and 1 of the source are clean, so the dirty flag 14 no longer counts.
    adapter.SetRange(kParamsKind, 0, 2);
    EXPECT_FALSE(CFilterProperties::IsKindDirty(adapter, kParamsKind));

    CFilterProperties other;
    other.Initialize(CTestFilterInputs(1, 0));
    adapter.SetSource(other); // ranges back to whole
    EXPECT_EQ(1, adapter.GetParamsValues().GetCount());
    EXPECT_EQ(0, adapter.GetStringsValues().GetCount());

    // Without a source the adapter reads as empty lists.
    const CFilterPropertiesAdapter unbound;
    EXPECT_EQ(0, unbound.GetParamsValues().GetCount());
    EXPECT_EQ(0, unbound.GetDirtyFlags(kSurfacesKind).GetCount());
}
