/*
 * Checks a product record whose setters report changes and whose short name falls back to the name
 * while none is stored. That fallback shapes most of the expected counts: setters compare with the
 * stored text, while a copy takes over the short name as it is read. Each CCountingListener is
 * attached after its record has been set up, so it counts only what the test does next. The last
 * test covers the separate translation of category numbers.
 */
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"

#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

using Zolva::Audio::DSP::CFilterProductInfo;
using ZolvaTest::CCountingListener;

namespace {

// No short name is passed, so the stored one is empty and GetShortName returns "Orvy EQ".
CFilterProductInfo FilterRecord()
{
    return CFilterProductInfo("Vantrel Audio", "Orvy EQ", "5.0", "(c) Vantrel Audio", "Linear phase equalizer", 10);
}

} // namespace

TEST(CFilterProductInfoTest, ConstructorTakesTheShortNameLast)
{
    // The null passed for the description reads back as an empty string, not as null.
    const CFilterProductInfo product("Vantrel Audio", "Vantrel's Orvy EQ 5 (Dual)", "5.1", "(c)", nullptr, 3,
                                     "VX Orvy EQ 5 (Dual)");
    EXPECT_STREQ("Vantrel Audio", product.GetManufacturer());
    EXPECT_STREQ("Vantrel's Orvy EQ 5 (Dual)", product.GetName());
    EXPECT_STREQ("VX Orvy EQ 5 (Dual)", product.GetShortName());
    EXPECT_STREQ("5.1", product.GetVersion());
    EXPECT_STREQ("(c)", product.GetCopyright());
    EXPECT_STREQ("", product.GetComment());
    EXPECT_EQ(3, product.GetCategory());
}

TEST(CFilterProductInfoTest, EmptyRecordHasEmptyTextsAndCategory10)
{
    const CFilterProductInfo empty;
    for (const char* text : {empty.GetManufacturer(), empty.GetName(), empty.GetShortName(), empty.GetVersion(),
                             empty.GetCopyright(), empty.GetComment()})
    {
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ("", text);
    }
    EXPECT_EQ(10, empty.GetCategory());
}

TEST(CFilterProductInfoTest, ShortNameFallsBackToTheName)
{
    CFilterProductInfo record = FilterRecord();
    EXPECT_STREQ("Orvy EQ", record.GetShortName());
    record.SetShortName("X");
    EXPECT_STREQ("X", record.GetShortName());
    // Null clears the stored short name, which brings the fallback back.
    record.SetShortName(nullptr);
    EXPECT_STREQ("Orvy EQ", record.GetShortName());
}

TEST(CFilterProductInfoTest, SettersNotifyOnlyWhenTheValueChanges)
{
    CFilterProductInfo record = FilterRecord();
    CCountingListener listener(record.GetEventProvider());
    record.SetName("Orvy EQ");
    record.SetCategory(10);
    // Counts as no change because the stored short name is already empty, even though GetShortName
    // reads "Orvy EQ".
    record.SetShortName("");
    EXPECT_EQ(0, listener.Count());

    CFilterProductInfo empty;
    CCountingListener emptyListener(empty.GetEventProvider());
    // Null equals the empty text already held, so nothing is reported.
    empty.SetName(nullptr);
    EXPECT_EQ(0, emptyListener.Count());

    record.SetName("Other");
    record.SetManufacturer("Maker");
    record.SetVersion("6");
    record.SetCopyright("c");
    record.SetDescription("d");
    record.SetShortName("s");
    record.SetCategory(3);
    // Seven setters, each with a new value, give one notification apiece.
    EXPECT_EQ(7, listener.Count());
}

TEST(CFilterProductInfoTest, CopyNotifiesPerChangedFieldPlusOnce)
{
    CFilterProductInfo source = FilterRecord();
    source.SetShortName("Orvy");
    CFilterProductInfo identical(source);
    CCountingListener listener(identical.GetEventProvider());
    identical.CopyFrom(source);
    // No field differs, which leaves just the one notification that CopyFrom sends for the copy as
    // a whole.
    EXPECT_EQ(1, listener.Count());

    CFilterProductInfo other(source);
    other.SetVersion("4.0");
    other.SetCategory(3);
    CCountingListener otherListener(other.GetEventProvider());
    other.CopyFrom(source);
    // Version and category differ, so 2 field changes plus the closing notification make 3.
    EXPECT_EQ(3, otherListener.Count());
    EXPECT_STREQ("5.0", other.GetVersion());
    EXPECT_EQ(10, other.GetCategory());
}

TEST(CFilterProductInfoTest, FirstCopyOfAnEmptyShortNameStoresTheNameAsAChange)
{
    const CFilterProductInfo source = FilterRecord();
    CFilterProductInfo target = FilterRecord();
    CCountingListener listener(target.GetEventProvider());
    target.CopyFrom(source); // the short name goes from empty to the name
    // One for the short name, stored as "Orvy EQ" in place of the empty text, and one for the copy
    // itself.
    EXPECT_EQ(2, listener.Count());
    target.CopyFrom(source);
    // The short name now matches, so the second copy adds just its closing notification: 2 + 1 =
    // 3.
    EXPECT_EQ(3, listener.Count());
}

TEST(CFilterProductInfoTest, CopyOfAnEmptyShortNameTakesTheName)
{
    const CFilterProductInfo source = FilterRecord();
    const CFilterProductInfo copy(source);
    EXPECT_STREQ("Orvy EQ", copy.GetShortName());
    CFilterProductInfo renamed(copy);
    renamed.SetName("Renamed"); // the short name was copied, so it no longer follows the name
    EXPECT_STREQ("Orvy EQ", renamed.GetShortName());

    CFilterProductInfo self = FilterRecord();
    // Copying a record onto itself must leave its texts readable.
    self.CopyFrom(self);
    EXPECT_STREQ("Orvy EQ", self.GetShortName());
    EXPECT_STREQ("Linear phase equalizer", self.GetComment());
}

TEST(FilterCategoryTest, TranslatesToRTASCategories)
{
    // Indexed by category. Categories 2 and 4 share 8192, and 7 and 8 share 2048, so the
    // translation cannot be reversed.
    const int expected[] = {0, 2, 8192, 1, 8192, 32, 0, 2048, 2048, 0, 0, 0};
    for (int category = 0; category < 12; ++category)
        EXPECT_EQ(expected[category], Zolva::Audio::DSP::FilterCategoryToRTASCategory(category)) << category;
    EXPECT_EQ(0, Zolva::Audio::DSP::FilterCategoryToRTASCategory(12));
    // Numbers outside the table, on either side, translate to 0.
    EXPECT_EQ(0, Zolva::Audio::DSP::FilterCategoryToRTASCategory(-1));
}
