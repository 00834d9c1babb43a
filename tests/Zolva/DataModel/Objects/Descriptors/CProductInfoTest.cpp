/*
 * Checks how a CProductInfo keeps its texts, when it notifies and what its copies take along.
 * CChangeCounter listens on the event provider of an info and counts the notifications, while
 * CFixedProductInfo is a foreign source read through the interface alone. The expected counts of
 * CopyFrom build on the setter rules in the table test: some texts notify on a repeated value,
 * others only on a change. The copy tests then alter the original or the copy afterwards to show
 * that neither texts nor listeners are shared.
 */
#include "Zolva/DataModel/Objects/Descriptors/CProductInfo.h"

#include "Zolva/Core/Core/Commands/ICommand.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::DataModel::Objects::CProductInfo;
using Zolva::DataModel::Objects::IConstProductInfo;

namespace {

// Counts the notifications of one event and records what a getter showed at each of them.
class CChangeCounter : public Zolva::Core::ICommand
{
public:
    // The provider is held by reference and used again in the destructor, so it must outlive the
    // counter. The tests declare the info before the counter, and the reverse order of destruction
    // then removes the listener first. Without a watched info the counter only counts.
    CChangeCounter(Zolva::Core::IEventProvider& event, const CProductInfo* watched = nullptr)
        : m_Event(event), m_pWatched(watched)
    {
        m_Event.AddListener(this);
    }
    ~CChangeCounter() override { m_Event.RemoveListener(this); }

    void Execute() override
    {
        ++m_Count;
        if (m_pWatched)
        {
            // GetName returns null while no name is set, and appending a null pointer to a
            // std::string is undefined, so null is logged as a visible marker.
            const char* name = m_pWatched->GetName();
            m_Names += name ? name : "<null>";
            m_Names += ";";
        }
    }

    // Public so that a test can set it back to 0 between two rounds; m_Names keeps growing unless
    // it is cleared as well.
    int m_Count = 0;
    std::string m_Names;

private:
    Zolva::Core::IEventProvider& m_Event;
    const CProductInfo* m_pWatched;
};

// A source that is not a CProductInfo, with independent short name and name.
class CFixedProductInfo : public IConstProductInfo
{
public:
    const char* GetName() const override { return "Equaliser"; }
    const char* GetComment() const override { return "Parametric"; }
    Zolva::Core::IEventProvider& GetEventProvider() const override { return m_Event; }
    const char* GetManufacturer() const override { return "Maker"; }
    // Differs from GetName on purpose of the copy tests: a copy that lost the short name would
    // fall back to "Equaliser" instead of reading "EQ".
    const char* GetShortName() const override { return "EQ"; }
    const char* GetVersion() const override { return "2.1"; }
    const char* GetCopyright() const override { return "(c) Maker"; }

private:
    // Mutable because GetEventProvider is const but hands out a non-const reference.
    mutable Zolva::Core::CEventProvider m_Event;
};

// EXPECT_STREQ accepts two null pointers as equal but treats null and "" as different, so a null
// text turned into an empty one fails here.
void ExpectSameTexts(const IConstProductInfo& expected, const IConstProductInfo& actual)
{
    EXPECT_STREQ(expected.GetManufacturer(), actual.GetManufacturer());
    EXPECT_STREQ(expected.GetName(), actual.GetName());
    EXPECT_STREQ(expected.GetShortName(), actual.GetShortName());
    EXPECT_STREQ(expected.GetVersion(), actual.GetVersion());
    EXPECT_STREQ(expected.GetCopyright(), actual.GetCopyright());
    EXPECT_STREQ(expected.GetComment(), actual.GetComment());
}

} // namespace

TEST(CProductInfoTest, Construct_NullTextsStayNullManufacturerReadsEmpty)
{
    CProductInfo info;
    EXPECT_EQ(nullptr, info.GetName());
    EXPECT_EQ(nullptr, info.GetVersion());
    EXPECT_EQ(nullptr, info.GetCopyright());
    EXPECT_EQ(nullptr, info.GetComment());
    // With no short name the getter falls back to the name, which is itself null here.
    EXPECT_EQ(nullptr, info.GetShortName());
    ASSERT_NE(nullptr, info.GetManufacturer());
    EXPECT_STREQ("", info.GetManufacturer());
}

TEST(CProductInfoTest, Construct_CopiesTheTexts)
{
    char name[] = "Tool";
    CProductInfo info("Maker", name, "1.0", "(c) Maker", "A tool");
    // Changes the caller's buffer after construction; an info that kept the pointer would now read
    // "Xool".
    name[0] = 'X';
    EXPECT_STREQ("Maker", info.GetManufacturer());
    EXPECT_STREQ("Tool", info.GetName());
    EXPECT_STREQ("1.0", info.GetVersion());
    EXPECT_STREQ("(c) Maker", info.GetCopyright());
    EXPECT_STREQ("A tool", info.GetComment());
}

TEST(CProductInfoTest, ShortName_FallsBackToTheNameWhileEmpty)
{
    CProductInfo info("Maker", "Tool");
    EXPECT_STREQ("Tool", info.GetShortName());
    info.SetShortName("T");
    EXPECT_STREQ("T", info.GetShortName());
    info.SetShortName("");
    EXPECT_STREQ("Tool", info.GetShortName());
    // Sets "T" again so that the null on the next line has something to clear; otherwise the ""
    // before it would already explain the result.
    info.SetShortName("T");
    info.SetShortName(nullptr);
    EXPECT_STREQ("Tool", info.GetShortName());
    // Takes the fallback away too: with neither short name nor name, the getter returns null and
    // not "".
    info.SetName(nullptr);
    EXPECT_EQ(nullptr, info.GetShortName());
}

TEST(CProductInfoTest, Setters_NotifyAsEachTextRequires)
{
    // One row is one setter call on a fresh info, with the notifications it must cause and the
    // text the getter must show afterwards. A null m_Expected means that the getter has to return
    // null.
    struct SCase
    {
        const char* m_What;
        void (CProductInfo::*m_Setter)(const char*);
        const char* (CProductInfo::*m_Getter)() const;
        const char* m_Text;
        int m_Notifications;
        const char* m_Expected;
    };
    const SCase cases[] = {
        {"name, same text", &CProductInfo::SetName, &CProductInfo::GetName, "Tool", 1, "Tool"},
        {"name, null", &CProductInfo::SetName, &CProductInfo::GetName, nullptr, 1, nullptr},
        {"version, same text", &CProductInfo::SetVersion, &CProductInfo::GetVersion, "1.0", 1, "1.0"},
        {"copyright, new text", &CProductInfo::SetCopyright, &CProductInfo::GetCopyright, "(c) 2", 1, "(c) 2"},
        {"comment, null", &CProductInfo::SetComment, &CProductInfo::GetComment, nullptr, 1, nullptr},
        {"manufacturer, same text", &CProductInfo::SetManufacturer, &CProductInfo::GetManufacturer, "Maker", 0,
         "Maker"},
        {"manufacturer, new text", &CProductInfo::SetManufacturer, &CProductInfo::GetManufacturer, "Other", 1,
         "Other"},
        {"manufacturer, null", &CProductInfo::SetManufacturer, &CProductInfo::GetManufacturer, nullptr, 1, ""},
        {"short name, same as name", &CProductInfo::SetShortName, &CProductInfo::GetShortName, "Tool", 1, "Tool"},
        {"short name, empty while empty", &CProductInfo::SetShortName, &CProductInfo::GetShortName, "", 0,
         "Tool"},
        {"short name, null while empty", &CProductInfo::SetShortName, &CProductInfo::GetShortName, nullptr, 0,
         "Tool"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        // Built anew for each row, so that no row depends on what an earlier setter left behind.
        CProductInfo info("Maker", "Tool", "1.0", "(c) Maker", "A tool");
        CChangeCounter counter(info.GetEventProvider());
        (info.*c.m_Setter)(c.m_Text);
        EXPECT_EQ(c.m_Notifications, counter.m_Count);
        EXPECT_STREQ(c.m_Expected, (info.*c.m_Getter)());
    }
}

TEST(CProductInfoTest, SetName_WithItsOwnTextKeepsIt)
{
    CProductInfo info("Maker", "Tool");
    // The argument is the pointer the getter returned, so a setter that released the old text
    // before copying the new one would read freed memory.
    info.SetName(info.GetName());
    EXPECT_STREQ("Tool", info.GetName());
}

TEST(CProductInfoTest, CopyFrom_TakesEveryTextAndKeepsTheSourcesShortName)
{
    CFixedProductInfo source;
    CProductInfo info;
    info.CopyFrom(source);
    ExpectSameTexts(source, info);
}

TEST(CProductInfoTest, CopyFrom_NotifiesPerSetterThenOnceMore)
{
    // From an empty description: all four heap texts, the short name and the manufacturer change.
    CFixedProductInfo source;
    CProductInfo info;
    CChangeCounter counter(info.GetEventProvider(), &info);
    info.CopyFrom(source);
    // Six setter notifications and the closing one make 7. The log has seven entries as well, and
    // the first two are null because the name is only the third text to be set.
    EXPECT_EQ(7, counter.m_Count);
    // Comment and copyright come before the name.
    EXPECT_EQ("<null>;<null>;Equaliser;Equaliser;Equaliser;Equaliser;Equaliser;", counter.m_Names);

    // Again: manufacturer and short name are unchanged, so only the four heap texts and the final one notify.
    counter.m_Count = 0;
    info.CopyFrom(source);
    EXPECT_EQ(5, counter.m_Count);
}

TEST(CProductInfoTest, CopyFrom_ItselfKeepsTheTexts)
{
    CProductInfo info("Maker", "Tool", "1.0", "(c) Maker", "A tool");
    // A short name unlike the name, so that losing it during the self-copy would show as "Tool".
    info.SetShortName("T");
    info.CopyFrom(info);
    EXPECT_STREQ("Maker", info.GetManufacturer());
    EXPECT_STREQ("Tool", info.GetName());
    EXPECT_STREQ("T", info.GetShortName());
    EXPECT_STREQ("1.0", info.GetVersion());
    EXPECT_STREQ("(c) Maker", info.GetCopyright());
    EXPECT_STREQ("A tool", info.GetComment());
}

TEST(CProductInfoTest, Copies_HoldTheirOwnTexts)
{
    CProductInfo original("Maker", "Tool", "1.0", nullptr, "A tool");
    original.SetShortName("T");

    CProductInfo copied(original);
    const IConstProductInfo& asInterface = original;
    // The static type of the argument is the interface, which selects the converting constructor
    // and not the copy constructor.
    CProductInfo converted(asInterface);
    CProductInfo assigned;
    assigned = original;
    CProductInfo assignedFromInterface("Other", "Other", "9", "(c)", "x");
    assignedFromInterface = asInterface;

    // Changing the original after the copies were made exposes shared storage: a copy that pointed
    // into the original would no longer read "Maker", "Tool" and "T".
    original.SetName("Changed");
    original.SetShortName("C");
    original.SetManufacturer("Changed");
    for (const CProductInfo* copy : {&copied, &converted, &assigned, &assignedFromInterface})
    {
        EXPECT_STREQ("T", copy->GetShortName());
        EXPECT_STREQ("Maker", copy->GetManufacturer());
        EXPECT_STREQ("Tool", copy->GetName());
        EXPECT_STREQ("1.0", copy->GetVersion());
        EXPECT_EQ(nullptr, copy->GetCopyright());
        EXPECT_STREQ("A tool", copy->GetComment());
    }
}

TEST(CProductInfoTest, ConvertingConstructor_FixesTheNameAsShortName)
{
    CProductInfo source("Maker", "Tool");
    // Without the cast the copy constructor would be chosen, and this test is about the
    // constructor that sees only the interface.
    CProductInfo converted(static_cast<const IConstProductInfo&>(source));
    source.SetName("Renamed");
    // The short name was copied from the fallback, so it no longer follows the name.
    converted.SetName("Other");
    EXPECT_STREQ("Tool", converted.GetShortName());
}

TEST(CProductInfoTest, CopyConstructor_StartsWithoutListeners)
{
    CProductInfo original("Maker", "Tool");
    CChangeCounter counter(original.GetEventProvider());
    CProductInfo copy(original);
    // SetName notifies on each call, so a listener carried over to the copy would raise the count
    // to 1.
    copy.SetName("Other");
    EXPECT_EQ(0, counter.m_Count);
}
