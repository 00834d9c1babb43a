/*
 * Checks a single MIDI CC setting: its defaults, its notifications, copying, and the stored form
 * it is written to and read from. The constructor flag gives the initial automation state and is
 * also used later, when a version 2 or older stream has no value for it. Setters notify per
 * difference, while a read notifies once for all its differences together. A bad or missing value
 * makes a read or write return false, but the remaining values are still handled. Reads run either
 * on a full stream or through IncrementalReadStream, where a missing key leaves the member as it
 * is.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CInputMIDICCSetting.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSetting.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/CMemDataObject.h"
#include "Zolva/Core/Serialization/CXmlDataObject.h"
#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using Zolva::Audio::Plugin::CInputMIDICCSetting;
using Zolva::Audio::Plugin::CMIDICCSetting;
using Zolva::Serialization::CXmlDataObject;
using namespace ZolvaTest;

namespace {

// Each stored value differs from its default. The automation state is the opposite of the
// constructor flag, so a result that came from the flag can be told from one that was copied or
// read.
CMIDICCSetting MakeSetting(bool automationDefault)
{
    CMIDICCSetting setting(automationDefault);
    setting.SetChannel(5);
    setting.SetNumber(74);
    setting.SetMIDIEnabled(true);
    setting.SetAutomationEnabled(!automationDefault);
    setting.SetCurve(10);
    setting.SetMin(-12.5);
    setting.SetMax(40.25);
    setting.SetType(2);
    return setting;
}

// The XML text of a stream that holds the given attributes on its root.
std::string Xml(const char* attributes)
{
    return std::string("<?xml version=\"1.0\"?><setting ") + attributes + "/>";
}

// Returns the result of DeSerialize, which several tests expect to be false. Text that cannot be
// parsed is reported here as a test failure of its own.
bool ReadXml(CMIDICCSetting& setting, const std::string& text, bool incremental = false)
{
    CXmlDataObject stream("setting");
    EXPECT_TRUE(stream.Parse(text.c_str(), text.size()));
    if (incremental)
        return setting.DeSerialize(IncrementalReadStream(stream));
    return setting.DeSerialize(stream);
}

TEST(CMIDICCSetting, DefaultsFollowTheConstructorFlag)
{
    CMIDICCSetting output;
    CInputMIDICCSetting input;
    // The casts give both list entries the same pointer type, without which the list's element
    // type could not be deduced.
    for (const CMIDICCSetting* setting : {static_cast<const CMIDICCSetting*>(&output), static_cast<const CMIDICCSetting*>(&input)})
    {
        EXPECT_EQ(0, setting->GetChannel());
        EXPECT_EQ(0, setting->GetNumber());
        EXPECT_FALSE(setting->IsMIDIEnabled());
        EXPECT_EQ(Zolva::DataModel::ResponseCurveLinear, setting->GetCurve());
        EXPECT_EQ(0, setting->GetType());
        EXPECT_EQ(0.0, setting->GetMin());
        EXPECT_EQ(0.0, setting->GetMax());
    }
    EXPECT_FALSE(output.IsAutomationEnabled());
    EXPECT_TRUE(input.IsAutomationEnabled());
}

TEST(CMIDICCSetting, SettersNotifyOnlyADifference)
{
    CMIDICCSetting setting;
    CCountingListener changes(setting.GetChangeEvent());
    setting.SetChannel(0);
    setting.SetNumber(0);
    setting.SetMIDIEnabled(false);
    setting.SetAutomationEnabled(false);
    // 6 is the value of the linear curve, the default, so this is no change.
    setting.SetCurve(6);
    setting.SetType(0);
    setting.SetMin(0.0);
    setting.SetMax(0.0);
    EXPECT_EQ(0, changes.Count());

    // A plain inequality test would treat NaN as different from 0.0 and store it. The setters must
    // ignore it, with no notification and the old bound kept.
    setting.SetMin(std::numeric_limits<double>::quiet_NaN());
    setting.SetMax(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(0, changes.Count());
    EXPECT_EQ(0.0, setting.GetMin());

    setting.SetChannel(17); // no range check
    setting.SetCurve(40);
    setting.SetMax(3.0);
    // One notification each for channel, curve and maximum. The curve value 40 is stored
    // unchecked, just like the channel.
    EXPECT_EQ(3, changes.Count());
    EXPECT_EQ(17, setting.GetChannel());
}

TEST(CMIDICCSetting, CopiesAndEquality)
{
    const CMIDICCSetting original = MakeSetting(true);
    CMIDICCSetting copy(original);
    EXPECT_TRUE(copy == original);
    CMIDICCSetting assigned;
    CCountingListener changes(assigned.GetChangeEvent());
    assigned = original;
    EXPECT_TRUE(assigned == original);
    // Assignment replaces the values silently, even though they all differed; code that needs a
    // notification has to use the setters.
    EXPECT_EQ(0, changes.Count());
    // The old-format default travels with the copy: a version-2 read gives true.
    EXPECT_TRUE(ReadXml(assigned, Xml("version=\"2\" channel=\"1\" number=\"2\" enabled=\"1\" curve=\"Linear\" "
                                      "min=\"0\" max=\"1\" type=\"CC\"")));
    // The setting was built with the flag false and the original's automation state is false too,
    // so true can only come from the flag that was copied along with the values.
    EXPECT_TRUE(assigned.IsAutomationEnabled());

    // The cast selects the constructor that takes the interface, not the copy constructor tested
    // above.
    CMIDICCSetting fromInterface(static_cast<const Zolva::Audio::Plugin::IMIDICCSetting&>(original));
    EXPECT_TRUE(fromInterface == original);
    copy.SetNumber(1);
    EXPECT_FALSE(copy == original);
}

TEST(CMIDICCSetting, WrittenAndReadBackIsEqualWithoutNotification)
{
    // Running both flags writes the automation state once as on and once as off.
    for (bool automationDefault : {false, true})
    {
        const CMIDICCSetting original = MakeSetting(automationDefault);
        CXmlDataObject stream("setting");
        ASSERT_TRUE(original.Serialize(stream));
        // SaveToString hands over an array that the caller must release with delete[], so the text
        // is copied into a string first.
        char* text = nullptr;
        ASSERT_TRUE(stream.SaveToString(&text));
        const std::string xml(text);
        delete[] text;
        // A single search string covers several attributes, so it also fixes the order in which
        // they are written.
        EXPECT_NE(std::string::npos, xml.find("channel=\"5\" version=\"3\" number=\"74\" midiEnabled=\"1\""));
        EXPECT_NE(std::string::npos, xml.find("curve=\"Exp1\""));
        EXPECT_NE(std::string::npos, xml.find("type=\"Note\""));

        // Built with the opposite flag and still expected to be equal, so the comparison covers
        // the stored values and not the flag.
        CMIDICCSetting read(!automationDefault);
        EXPECT_TRUE(ReadXml(read, xml));
        EXPECT_TRUE(read == original);

        // The second read brings the same values again, so it must stay silent.
        CCountingListener changes(read.GetChangeEvent());
        EXPECT_TRUE(ReadXml(read, xml));
        EXPECT_EQ(0, changes.Count());

        // The in-memory form as well.
        Zolva::Serialization::CMemDataObject memory;
        ASSERT_TRUE(original.Serialize(memory));
        CMIDICCSetting fromMemory;
        EXPECT_TRUE(fromMemory.DeSerialize(memory));
        EXPECT_TRUE(fromMemory == original);
    }
}

// Version 2 has one enabled key, which sets the MIDI state, while the automation state comes from
// the constructor flag. Version 1 has no type, so a type key is ignored and the type is 0. Without
// a version the read returns false but still takes the values the older way.
TEST(CMIDICCSetting, OlderVersions)
{
    struct Case
    {
        const char* name;
        const char* attributes;
        bool inputSetting;
        bool result;
        bool midiEnabled;
        bool automationEnabled;
        int type;
    };
    // The two version 2 rows differ only in the constructor flag, and so only in the automation
    // state they expect. In the last row the unknown type name makes the read fail and gives type
    // 0, while the values around it are still taken.
    const Case cases[] = {
        {"version 2 input", "version=\"2\" channel=\"3\" number=\"9\" enabled=\"1\" curve=\"Log\" min=\"1\" max=\"2\" type=\"NoteOnOff\"", true, true, true, true, 1},
        {"version 2 output", "version=\"2\" channel=\"3\" number=\"9\" enabled=\"1\" curve=\"Log\" min=\"1\" max=\"2\" type=\"NoteOnOff\"", false, true, true, false, 1},
        {"version 1 ignores type", "version=\"1\" channel=\"3\" number=\"9\" enabled=\"0\" curve=\"Log\" min=\"1\" max=\"2\" type=\"Note\"", true, true, false, true, 0},
        {"no version", "channel=\"3\" number=\"9\" enabled=\"1\" curve=\"Log\" min=\"1\" max=\"2\" type=\"Note\"", true, false, true, true, 0},
        {"version 3 unknown type", "version=\"3\" channel=\"3\" number=\"9\" midiEnabled=\"1\" automationEnabled=\"0\" curve=\"Log\" min=\"1\" max=\"2\" type=\"Pitch\"", true, false, true, false, 0},
    };
    for (const Case& c : cases)
    {
        CMIDICCSetting setting(c.inputSetting);
        // Starts from the opposite of the expected state, so the check below passes only if the
        // read really sets it.
        setting.SetAutomationEnabled(!c.automationEnabled);
        CCountingListener changes(setting.GetChangeEvent());
        EXPECT_EQ(c.result, ReadXml(setting, Xml(c.attributes))) << c.name;
        EXPECT_EQ(3, setting.GetChannel()) << c.name;
        EXPECT_EQ(9, setting.GetNumber()) << c.name;
        EXPECT_EQ(c.midiEnabled, setting.IsMIDIEnabled()) << c.name;
        EXPECT_EQ(c.automationEnabled, setting.IsAutomationEnabled()) << c.name;
        EXPECT_EQ(Zolva::DataModel::ResponseCurveLog, setting.GetCurve()) << c.name;
        EXPECT_EQ(2.0, setting.GetMax()) << c.name;
        EXPECT_EQ(c.type, setting.GetType()) << c.name;
        // Channel, number, curve and bounds change together, but the read reports them as one
        // change.
        EXPECT_EQ(1, changes.Count()) << c.name;
    }
}

TEST(CMIDICCSetting, CurveKeyMissingOrUnknown)
{
    // Curve names are case-sensitive: this lower-case spelling is unknown, although Linear is
    // valid.
    const char* unknown = "version=\"3\" channel=\"1\" number=\"2\" midiEnabled=\"1\" automationEnabled=\"1\" "
                          "curve=\"linear\" min=\"0\" max=\"1\" type=\"CC\"";
    const char* missing = "version=\"3\" channel=\"1\" number=\"2\" midiEnabled=\"1\" automationEnabled=\"1\" "
                          "min=\"0\" max=\"1\" type=\"CC\"";
    struct Case
    {
        const char* attributes;
        bool incremental;
        int curve;
    };
    // An unknown name gives the linear curve, 6, in both kinds of read. A missing key gives 6 in a
    // full read, but an incremental one keeps the 0 set beforehand.
    const Case cases[] = {{unknown, false, 6}, {unknown, true, 6}, {missing, false, 6}, {missing, true, 0}};
    for (const Case& c : cases)
    {
        CMIDICCSetting setting;
        // 0 is not the default curve, so a fallback to 6 can be told from a member left alone.
        setting.SetCurve(0);
        EXPECT_FALSE(ReadXml(setting, Xml(c.attributes), c.incremental)) << c.attributes;
        EXPECT_EQ(c.curve, setting.GetCurve()) << c.attributes << (c.incremental ? " incremental" : "");
        // Number and maximum stand on either side of the curve key, so a bad curve must not end
        // the read early.
        EXPECT_EQ(2, setting.GetNumber());
        EXPECT_EQ(1.0, setting.GetMax());
    }
}

// A NaN bound, once stored, could never be replaced through the setters (a NaN compares unordered with every
// value), so the defaults could not bring the mapping back: the reader refuses it.
TEST(CMIDICCSetting, NaNBoundIsRefusedAndTheSettersStillWork)
{
    struct Case
    {
        const char* attributes;
        bool incremental;
    };
    // The first row is a complete stream with two spellings of NaN, the second an incremental one
    // holding nothing but the bounds.
    const Case cases[] = {
        {"version=\"3\" channel=\"1\" number=\"2\" midiEnabled=\"1\" automationEnabled=\"1\" curve=\"Linear\" "
         "min=\"nan\" max=\"-NaN\" type=\"CC\"",
         false},
        {"min=\"nan\" max=\"nan\"", true},
    };
    for (const Case& c : cases)
    {
        CMIDICCSetting setting = MakeSetting(true);
        EXPECT_FALSE(ReadXml(setting, Xml(c.attributes), c.incremental)) << c.attributes;
        // A refused bound leaves the earlier value in place; it is not replaced by the default.
        EXPECT_EQ(-12.5, setting.GetMin()) << c.attributes;
        EXPECT_EQ(40.25, setting.GetMax()) << c.attributes;
        setting.SetMin(0.0);
        setting.SetMax(1.0);
        EXPECT_EQ(0.0, setting.GetMin()) << c.attributes;
        EXPECT_EQ(1.0, setting.GetMax()) << c.attributes;
    }
    // Infinite bounds are numbers: read as they stand, and replaceable.
    CMIDICCSetting setting = MakeSetting(true);
    // The result is not checked, since most keys are missing here and only the two bounds matter.
    ReadXml(setting, Xml("min=\"-inf\" max=\"inf\""), true);
    EXPECT_EQ(-std::numeric_limits<double>::infinity(), setting.GetMin());
    EXPECT_EQ(std::numeric_limits<double>::infinity(), setting.GetMax());
    // Infinity compares normally with finite numbers, so the setter sees a difference and replaces
    // it.
    setting.SetMin(0.0);
    EXPECT_EQ(0.0, setting.GetMin());
}

// A value without a name cannot be written in a form the reader would understand. Serialize leaves
// out that one key and returns false, but still writes the others.
TEST(CMIDICCSetting, NamelessCurveOrTypeIsLeftOutAndFails)
{
    // Neither value has a name: one is too high and the other is negative, so the lookup has to be
    // guarded at both ends.
    for (int curve : {13, -1})
    {
        CMIDICCSetting setting;
        setting.SetCurve(curve);
        CXmlDataObject stream("setting");
        EXPECT_FALSE(setting.Serialize(stream));
        char* text = nullptr;
        ASSERT_TRUE(stream.SaveToString(&text));
        const std::string xml(text);
        delete[] text;
        EXPECT_EQ(std::string::npos, xml.find("curve="));
        EXPECT_NE(std::string::npos, xml.find("max="));
        EXPECT_NE(std::string::npos, xml.find("type=\"CC\""));
    }
    CMIDICCSetting setting;
    // Types 0, 1 and 2 have the names CC, NoteOnOff and Note; 3 is the first without one.
    setting.SetType(3);
    CXmlDataObject stream("setting");
    EXPECT_FALSE(setting.Serialize(stream));
    char* text = nullptr;
    ASSERT_TRUE(stream.SaveToString(&text));
    EXPECT_EQ(nullptr, std::strstr(text, "type="));
    EXPECT_NE(nullptr, std::strstr(text, "curve=\"Linear\""));
    // The searches above read the raw text, so it can be released only after them.
    delete[] text;
}

} // namespace
