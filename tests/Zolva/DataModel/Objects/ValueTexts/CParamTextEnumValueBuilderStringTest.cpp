/*
 * Exercises a builder that is itself a string value: its text, such as "Lo;Hi", becomes a list of
 * named values that a parameter descriptor uses to show and read numbers. Setting the text
 * rebuilds the list, installs either the list or the fallback in the descriptor, and then
 * notifies. In the other direction, a change of the descriptor's minimum moves the first item.
 * When the builder is destroyed or disconnected, the descriptor keeps a copy, so it must outlive a
 * builder that is still connected to it.
 */
#include "Zolva/DataModel/Objects/ValueTexts/CParamTextEnumValueBuilderString.h"

#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Zolva::DataModel::Objects::CEnumToText;
using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::CParamTextEnumValueBuilderString;
using Zolva::DataModel::Objects::CParamValueToText;
using Zolva::DataModel::Objects::IConstParamInfo;
using Zolva::DataModel::Objects::IConstStringInfo;
using Zolva::DataModel::Objects::IParamValueToText;

namespace {

// Counts the notifications of one event. It registers itself for its whole lifetime, so it has to
// be destroyed before the event's owner; the tests declare it after that owner or put it in an
// inner block.
class CCounter : public Zolva::Core::ICommand
{
public:
    explicit CCounter(Zolva::Core::IEventProvider& event) : m_Event(event) { m_Event.AddListener(this); }
    ~CCounter() override { m_Event.RemoveListener(this); }
    void Execute() override { ++m_Count; }
    int m_Count = 0;

private:
    Zolva::Core::IEventProvider& m_Event;
};

std::string Shown(const IConstParamInfo& info, double value)
{
    char* text = nullptr;
    // The converter returns a new[] array that the caller has to free, so the text is copied into
    // a std::string before the delete[]. A text left null shows up as "<null>" instead of crashing
    // the comparison.
    info.GetValueToText()->ValueToText(value, text);
    std::string result = text ? text : "<null>";
    delete[] text;
    return result;
}

// An integer descriptor over [min, min + 1] and a fallback that prints two decimals.
struct SFixture
{
    explicit SFixture(double min = 0)
        : m_Info(1, min, min + 1, min, "Mode"), m_pFallback(new CParamValueToText("%.2f"))
    {
    }
    CParamInfo m_Info;
    // Not freed by the fixture: a builder that receives this pointer takes it over, and a test
    // that does not pass it on has to delete it itself.
    CParamValueToText* m_pFallback;
};

} // namespace

TEST(CParamTextEnumValueBuilderStringTest, Construct_InstallsTheFallbackNotOwned)
{
    SFixture f;
    CCounter infoChanges(f.m_Info.GetEventProvider());
    // Converted to the interface while the fallback lives (a virtual base is found through the object).
    const IParamValueToText* fallback = f.m_pFallback;
    {
        CParamTextEnumValueBuilderString builder(&f.m_Info, f.m_pFallback);
        // Installing the fallback is a change of the descriptor, so its listeners hear of it once,
        // already during construction.
        EXPECT_EQ(1, infoChanges.m_Count);
        EXPECT_EQ(f.m_pFallback, f.m_Info.GetValueToText());
        EXPECT_STREQ("", builder.GetValue());
        EXPECT_EQ(0, builder.GetEnumToText().GetItemCount());
        EXPECT_EQ(&f.m_Info, builder.GetParamInfo());
    }
    // The descriptor was handed a copy when the builder went; the fallback itself is gone (ASan checks that
    // the descriptor does not use it).
    EXPECT_NE(fallback, f.m_Info.GetValueToText());
    // The two decimals show that the copy kept the fallback's "%.2f" format.
    EXPECT_EQ("1.00", Shown(f.m_Info, 1));
}

TEST(CParamTextEnumValueBuilderStringTest, Construct_WithoutFallbackLeavesTheConverter)
{
    SFixture f;
    delete f.m_pFallback;
    const IParamValueToText* before = f.m_Info.GetValueToText();
    CCounter infoChanges(f.m_Info.GetEventProvider());
    CParamTextEnumValueBuilderString builder(&f.m_Info, nullptr);
    // With neither text nor fallback there is nothing to install, so the descriptor keeps its own
    // converter and stays silent.
    EXPECT_EQ(0, infoChanges.m_Count);
    EXPECT_EQ(before, f.m_Info.GetValueToText());
}

TEST(CParamTextEnumValueBuilderStringTest, SetValue_ItemsStartAtTheRoundedMinimum)
{
    struct SCase
    {
        double m_Min;
        double m_FirstShown;
    };
    // Halves round away from zero: a minimum of 2.5 puts "Lo" at 3 and "Hi" at 4, and 5 is already
    // outside, while -2.5 starts the list at -3.
    const SCase cases[] = {{0, 0}, {3, 3}, {-2, -2}, {2.5, 3}, {-2.5, -3}, {0.4, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Min);
        SFixture f(c.m_Min);
        CParamTextEnumValueBuilderString builder(&f.m_Info, f.m_pFallback);
        builder.SetValue("Lo;Hi");
        // The descriptor points at the builder's own converter, not at a copy, which is why later
        // changes to the builder show without a new installation.
        EXPECT_EQ(&builder.GetEnumToText(), f.m_Info.GetValueToText());
        EXPECT_EQ("Lo", Shown(f.m_Info, c.m_FirstShown));
        EXPECT_EQ("Hi", Shown(f.m_Info, c.m_FirstShown + 1));
        EXPECT_EQ("Out Of Bounds", Shown(f.m_Info, c.m_FirstShown + 2));
        double value = 0;
        // Item names are matched without regard to case unless SetCaseSensitive is switched on, so
        // "hi" finds "Hi".
        EXPECT_TRUE(f.m_Info.GetValueToText()->TextToValue("hi", value));
        EXPECT_EQ(c.m_FirstShown + 1, value);
    }
}

TEST(CParamTextEnumValueBuilderStringTest, SetValue_NotifiesDescriptorThenValueOncePerChange)
{
    SFixture f;
    CParamTextEnumValueBuilderString builder(&f.m_Info, f.m_pFallback);
    std::string order;
    // Both recorders append to one shared string, which makes the order between the two events
    // visible and not just their counts.
    struct SRecorder : Zolva::Core::ICommand
    {
        SRecorder(std::string& log, const char* name) : m_Log(log), m_Name(name) {}
        void Execute() override { m_Log += m_Name; }
        std::string& m_Log;
        const char* m_Name;
    };
    SRecorder infoRecorder(order, "info;");
    SRecorder valueRecorder(order, "value;");
    f.m_Info.GetEventProvider().AddListener(&infoRecorder);
    builder.GetValueChangedEvent().AddListener(&valueRecorder);

    builder.SetValue("Lo;Hi");
    EXPECT_EQ("info;value;", order);
    order.clear();
    // Setting an equal text is no change, so neither event fires.
    builder.SetValue("Lo;Hi");
    EXPECT_EQ("", order);
    builder.SetValue("Lo;Mid;Hi");
    EXPECT_EQ("info;value;", order);
    EXPECT_EQ("Mid", Shown(f.m_Info, 1));

    // SRecorder does not unregister itself. The builder is destroyed after the recorders and gives
    // the descriptor another converter then, so a recorder left registered would be called when
    // already dead.
    f.m_Info.GetEventProvider().RemoveListener(&infoRecorder);
    builder.GetValueChangedEvent().RemoveListener(&valueRecorder);
}

TEST(CParamTextEnumValueBuilderStringTest, SetValue_EmptyTextRestoresTheFallback)
{
    SFixture f;
    CParamTextEnumValueBuilderString builder(&f.m_Info, f.m_pFallback);
    builder.SetValue("Lo;Hi");
    builder.SetValue("");
    // The same fallback object comes back, so the builder has to keep it alive while the list is
    // installed.
    EXPECT_EQ(f.m_pFallback, f.m_Info.GetValueToText());
    EXPECT_EQ("1.00", Shown(f.m_Info, 1));
    builder.SetValue("Lo;Hi");
    // A null text counts as empty.
    builder.SetValue(nullptr);
    EXPECT_EQ(f.m_pFallback, f.m_Info.GetValueToText());
}

TEST(CParamTextEnumValueBuilderStringTest, SetValue_EmptyTextWithoutFallbackInstallsTheEmptyList)
{
    CParamInfo info(1, 0, 1, 0);
    CParamTextEnumValueBuilderString builder(&info, nullptr);
    builder.SetValue("Lo;Hi");
    builder.SetValue("");
    // There is no fallback to return to, so the builder's converter stays installed with no items,
    // and a value such as 0 has no name.
    EXPECT_EQ(&builder.GetEnumToText(), info.GetValueToText());
    EXPECT_EQ("Out Of Bounds", Shown(info, 0));
    double value = 0;
    // Text that matches no item is read as a number, so "4" gives 4 even with an empty list.
    EXPECT_TRUE(info.GetValueToText()->TextToValue("4", value));
    EXPECT_EQ(4, value);
}

TEST(CParamTextEnumValueBuilderStringTest, MinimumChange_MovesTheItems)
{
    SFixture f;
    CParamTextEnumValueBuilderString builder(&f.m_Info, f.m_pFallback);
    builder.SetValue("Lo;Hi");
    f.m_Info.SetMin(1);
    // The list moves by the change of the minimum: "Lo" goes from 0 to 1 and "Hi" from 1 to 2.
    EXPECT_EQ(1, builder.GetEnumToText().GetFirstValue());
    EXPECT_EQ("Out Of Bounds", Shown(f.m_Info, 0));
    EXPECT_EQ("Lo", Shown(f.m_Info, 1));
    EXPECT_EQ("Hi", Shown(f.m_Info, 2));
    // A change that leaves the rounded minimum alone keeps the items; another descriptor change installs
    // nothing.
    f.m_Info.SetMin(1.2);
    EXPECT_EQ("Lo", Shown(f.m_Info, 1));
    f.m_Info.SetName("Other");
    EXPECT_EQ(&builder.GetEnumToText(), f.m_Info.GetValueToText());
}

TEST(CParamTextEnumValueBuilderStringTest, MinimumChange_WhileTheFallbackIsShownInstallsNothing)
{
    SFixture f;
    CParamTextEnumValueBuilderString builder(&f.m_Info, f.m_pFallback);
    f.m_Info.SetMin(5);
    EXPECT_EQ(f.m_pFallback, f.m_Info.GetValueToText());
    // The first value follows the minimum even while the list is not shown. Otherwise the text set
    // next would start at the old minimum, 0.
    EXPECT_EQ(5, builder.GetEnumToText().GetFirstValue());
    builder.SetValue("Lo;Hi");
    EXPECT_EQ("Lo", Shown(f.m_Info, 5));
}

TEST(CParamTextEnumValueBuilderStringTest, SetCaseSensitive_ReachesTheInstalledConverter)
{
    SFixture f;
    CParamTextEnumValueBuilderString builder(&f.m_Info, f.m_pFallback);
    builder.SetValue("Lo;Hi");
    double value = -1;
    EXPECT_TRUE(f.m_Info.GetValueToText()->TextToValue("HI", value));
    EXPECT_EQ(1, value);
    // No new SetValue is needed: the setting acts on the converter that the descriptor already
    // uses.
    builder.SetCaseSensitive(true);
    EXPECT_FALSE(f.m_Info.GetValueToText()->TextToValue("HI", value));
    EXPECT_TRUE(f.m_Info.GetValueToText()->TextToValue("Hi", value));
}

TEST(CParamTextEnumValueBuilderStringTest, Destroy_LeavesTheDescriptorAWorkingOwnedCopy)
{
    SFixture f;
    {
        CParamTextEnumValueBuilderString builder(&f.m_Info, f.m_pFallback);
        builder.SetCaseSensitive(true);
        builder.SetValue("Lo;Hi");
    }
    // Under ASan a converter left pointing into the destroyed builder fails here.
    const IParamValueToText* converter = f.m_Info.GetValueToText();
    ASSERT_NE(nullptr, converter);
    EXPECT_EQ("Lo", Shown(f.m_Info, 0));
    EXPECT_EQ("Hi", Shown(f.m_Info, 1));
    double value = 0;
    // The copy also keeps the case-sensitive setting, so "hi" does not match "Hi".
    EXPECT_FALSE(converter->TextToValue("hi", value));
    // The copy follows no minimum any more, and the descriptor owns it (LeakSanitizer checks that it is freed).
    f.m_Info.SetMin(1);
    EXPECT_EQ("Lo", Shown(f.m_Info, 0));
}

TEST(CParamTextEnumValueBuilderStringTest, Disconnect_StopsFollowingTheDescriptor)
{
    SFixture f;
    CParamTextEnumValueBuilderString builder(&f.m_Info, f.m_pFallback);
    builder.SetValue("Lo;Hi");
    CCounter infoChanges(f.m_Info.GetEventProvider());
    builder.Disconnect();
    EXPECT_EQ(nullptr, builder.GetParamInfo());
    // The descriptor got its own copy of the converter (one notification).
    EXPECT_EQ(1, infoChanges.m_Count);
    const IParamValueToText* copy = f.m_Info.GetValueToText();
    EXPECT_NE(&builder.GetEnumToText(), copy);
    EXPECT_EQ("Hi", Shown(f.m_Info, 1));

    // The builder still works as a string, but no longer reaches the descriptor.
    builder.SetValue("A;B;C");
    EXPECT_STREQ("A;B;C", builder.GetValue());
    EXPECT_EQ(copy, f.m_Info.GetValueToText());
    EXPECT_EQ("Hi", Shown(f.m_Info, 1));
    f.m_Info.SetMin(4);
    // The minimum is now 4, but the disconnected builder keeps its old first value.
    EXPECT_EQ(0, builder.GetEnumToText().GetFirstValue());
    builder.Disconnect();
    // The second notification comes from SetMin(4); disconnecting again adds none.
    EXPECT_EQ(2, infoChanges.m_Count);
}

TEST(CParamTextEnumValueBuilderStringTest, Disconnect_LeavesAnotherConverterAlone)
{
    SFixture f;
    CParamTextEnumValueBuilderString builder(&f.m_Info, f.m_pFallback);
    builder.SetValue("Lo;Hi");
    IParamValueToText* other = new CEnumToText("Other", 0);
    f.m_Info.SetValueToText(other, true);
    // Disconnect replaces the descriptor's converter only if it is the builder's own. A converter
    // installed by someone else in the meantime has to survive.
    builder.Disconnect();
    EXPECT_EQ(other, f.m_Info.GetValueToText());
}

TEST(CParamTextEnumValueBuilderStringTest, NullDescriptor_GivesAPlainString)
{
    CParamTextEnumValueBuilderString builder(nullptr, new CParamValueToText());
    builder.SetValue("Lo;Hi");
    EXPECT_STREQ("Lo;Hi", builder.GetValue());
    // Items are not built without a descriptor, because their first value comes from its minimum;
    // the text itself is still stored.
    EXPECT_EQ(0, builder.GetEnumToText().GetItemCount());
    builder.Disconnect();
}

TEST(CParamTextEnumValueBuilderStringTest, AsWrapper_IsADisconnectableCaptureString)
{
    SFixture f;
    using IWrapper = Zolva::DataModel::TICaptureObjectWrapper<const char*, IConstStringInfo>;
    IWrapper* wrapper = new CParamTextEnumValueBuilderString(&f.m_Info, f.m_pFallback);
    wrapper->SetValue("Lo;Hi");
    EXPECT_EQ("Hi", Shown(f.m_Info, 1));
    {
        // The inner block unregisters the counter before the adapter below destroys the wrapper
        // that owns the event.
        CCounter begins(wrapper->GetBeginCaptureEvent());
        wrapper->BeginCapture();
        EXPECT_TRUE(wrapper->IsCaptured());
        EXPECT_EQ(1, begins.m_Count);
        wrapper->EndCapture();
    }
    {
        // The adapter ends the wrapper's life through the interface alone, and the builder's
        // cleanup still has to leave the descriptor a working copy, as "Hi" shows afterwards.
        Zolva::CoreUtilities::TDestroyAdapter<IWrapper> adapter(wrapper);
    }
    EXPECT_EQ("Hi", Shown(f.m_Info, 1));
}
