/*
 * Checks how an instance writes its state and what it takes from one: text becomes an XML data
 * object, DeSerialize() accepts or refuses it whole, and an accepted one sets inputs, preset name,
 * curves and MIDI settings; the filter sees the values with the next block. A complete read puts
 * input parameters it does not find back to their defaults, while an undo snapshot, read as
 * incremental, keeps them. Inputs 0 to 2 are bypass, gain (default 1) and mix (default 0.5). The
 * last tests cover the choice of channel configurations and what a custom property is given of its
 * environment.
 */
#include "Zolva/Audio/Plugin/InstanceFixture.h"
#include "Zolva/Audio/Plugin/InstanceStateText.h"

#include "Support/IncrementalReadStream.h"
#include "Support/TestCommands.h"

#include "Zolva/Audio/DSP/Configuration/CBusInfo.h"
#include "Zolva/Audio/DSP/Configuration/CIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/DSP/IAudioInit.h"
#include "Zolva/Audio/DSP/ISampleRate.h"
#include "Zolva/Audio/Plugin/HostEnvironment/ChannelConfigurations.h"
#include "Zolva/Audio/Plugin/HostEnvironment/ConnectPluginEnvironment.h"
#include "Zolva/Audio/Plugin/IMetadataConnect.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace Zolva::Audio;
using namespace Zolva::Audio::Plugin;
using Zolva::Serialization::CXmlDataObject;
using namespace ZolvaTest;

namespace {

std::string WriteState(CAudioPluginInternalsBase& instance)
{
    return WriteInstanceState(instance);
}

// Expects the state to be accepted; tests of a refusal call DeSerialize() themselves. With
// incremental set the text is read as an undo snapshot.
void ReadState(CAudioPluginInternalsBase& instance, const std::string& xml, bool incremental = false)
{
    EXPECT_TRUE(ReadInstanceState(instance, xml, incremental)) << xml;
}

std::string Name(CAudioPluginInternalsBase& instance)
{
    std::unique_ptr<char[]> name(instance.GetCurrentPresetName());
    return name.get();
}

// Counts the capture gestures of a parameter.
struct CGestureCounter
{
    explicit CGestureCounter(Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>& p)
        : param(p), command([this] { ++ended; })
    {
        param.GetEndCaptureEvent().AddListener(&command);
    }
    // The event was given a pointer to the command member, so the counter must be gone before the
    // parameter is; declaring it after the instance ensures that.
    ~CGestureCounter() { param.GetEndCaptureEvent().RemoveListener(&command); }
    Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>& param;
    CFunctionCommand command;
    int ended = 0;
};

} // namespace

TEST(CAudioPluginInternalsBaseState, VersionOnly_ReadsAsDefaultAndKeepsObjectsAndCCSettings)
{
    SInstanceFilterOptions options;
    options.inputObjects = true;
    CInstance instance(options);
    instance.Inputs().GetItem(1).SetValue(5.0);
    // Its value at 1.0 is 9, which tells it from the default curve, 7 in the version test below.
    instance->GetInputCurves().GetFactory(0).SetValue(CLinearFunction(9));
    // Has to be false: with the defaults in use a read takes the CC settings from the global ones,
    // and channel 3 would be lost.
    instance->GetMIDIInputUsesDefaults().SetValue(false);
    instance->GetMIDIController().GetInputCCSettings().GetItem(1).SetChannel(3);
    CGestureCounter gestures(instance.Inputs().GetItem(1));

    ReadState(*instance, "<Preset version=\"4\"/>");

    EXPECT_EQ("Default", Name(*instance));
    EXPECT_EQ(1.0, instance.Inputs().GetItem(1).GetValue());
    // The reset to the default goes through the parameter as one complete capture gesture.
    EXPECT_EQ(1, gestures.ended);
    std::unique_ptr<Zolva::Math::IFunction> curve(instance->GetInputCurves().GetFactory(0).CreateValue());
    EXPECT_EQ(9.0, curve->GetValue(1.0));
    EXPECT_FALSE(instance->GetMIDIInputUsesDefaults().GetValue());
    EXPECT_EQ(3, instance->GetMIDIController().GetInputCCSettings().GetItem(1).GetChannel());
}

// A complete state whose stored count is not the instance's is another edition's, and one of a later format than the
// instance writes may mean something else: both refused, and everything is kept.
// An undo snapshot is the instance's own: its count is not looked at, and the current number of parameters decides.
TEST(CAudioPluginInternalsBaseState, ParameterKeys_ForeignCountIsRefusedAndIncrementalReadKeepsMissingOnes)
{
    // Refused rows leave gain 6, mix 0.75 and the name "Keep". The undo row reads p1 although its
    // count is 1, and keeps the missing p2. A complete state without a count is accepted, but its
    // values are not used: p1 is 2 and the gain still becomes its default 1. With the right count
    // of 3 the keys are read, so the gain becomes 8. Without a progName a complete read names the
    // preset "Default", while an undo read keeps the name.
    struct SCase
    {
        const char* xml;
        bool incremental;
        bool accepted;
        double gain;
        double mix;
        const char* name;
    } cases[] = {
        {"<Preset version=\"4\" progName=\"A\"><inputParams count=\"99\" p0=\"0\" p1=\"2\"/></Preset>", false,
         false, 6.0, 0.75, "Keep"},
        {"<Preset version=\"4\" progName=\"A\"><inputParams count=\"2\" p0=\"0\" p1=\"2\"/></Preset>", false,
         false, 6.0, 0.75, "Keep"},
        {"<Preset version=\"4\"><inputParams count=\"1\" p0=\"0\" p1=\"2\"/></Preset>", true, true, 2.0, 0.75,
         "Keep"},
        {"<Preset version=\"4\"><inputParams p0=\"0\" p1=\"2\" p2=\"0.1\"/></Preset>", false, true, 1.0, 0.5,
         "Default"},
        {"<Preset version=\"4\"><inputParams count=\"3\" p1=\"8\" p2=\"0.1\"/></Preset>", false, true, 8.0, 0.1,
         "Default"},
        // A later format's state, though its count fits: refused as well.
        {"<Preset version=\"5\"><inputParams count=\"3\" p1=\"8\" p2=\"0.1\"/></Preset>", false, false, 6.0, 0.75,
         "Keep"},
    };
    for (const SCase& c : cases)
    {
        CInstance instance;
        instance->SavePresetFile((instance.UserPresetsFolder() + "Keep.preset").c_str());
        instance.Inputs().GetItem(1).SetValue(6.0);
        instance.Inputs().GetItem(2).SetValue(0.75);
        CXmlDataObject document("Preset", CXmlDataObject::ModeAttributes);
        ASSERT_TRUE(document.Parse(c.xml, std::strlen(c.xml))) << c.xml;
        const bool accepted =
            c.incremental ? instance->DeSerialize(IncrementalReadStream(document)) : instance->DeSerialize(document);
        EXPECT_EQ(c.accepted, accepted) << c.xml;
        EXPECT_EQ(c.gain, instance.Inputs().GetItem(1).GetValue()) << c.xml;
        EXPECT_EQ(c.mix, instance.Inputs().GetItem(2).GetValue()) << c.xml;
        EXPECT_EQ(c.name, Name(*instance)) << c.xml;
    }
}

// Values in a state are held to their parameter's range before they reach the filter ("gain" 0 ... 10, "mix"
// 0 ... 1); a value that is not a number keeps the current one.
TEST(CAudioPluginInternalsBaseState, ParameterValues_AreHeldToTheRangeAndNaNKeepsTheValue)
{
    const struct
    {
        const char* gain;
        const char* mix;
        double expectedGain;
        double expectedMix;
    } cases[] = {{"inf", "-inf", 10.0, 0.0},  {"-inf", "inf", 0.0, 1.0},  {"1e308", "-1e308", 10.0, 0.0},
                 {"-1e308", "1e308", 0.0, 1.0}, {"nan", "nan", 6.0, 0.75}, {"20", "0.5", 10.0, 0.5},
                 {"-0.5", "2", 0.0, 1.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.gain) + " " + c.mix);
        CInstance instance;
        instance->InitAudio(44100.0, DSP::CFilterInitParams());
        // 6 and 0.75 are results of no other row, so the nan row shows that both were kept.
        instance.Inputs().GetItem(1).SetValue(6.0);
        instance.Inputs().GetItem(2).SetValue(0.75);
        const std::string xml = std::string("<Preset version=\"4\"><inputParams count=\"3\" p0=\"0\" p1=\"") +
                                c.gain + "\" p2=\"" + c.mix + "\"/></Preset>";
        ReadState(*instance, xml);
        EXPECT_EQ(c.expectedGain, instance.Inputs().GetItem(1).GetValue());
        EXPECT_EQ(c.expectedMix, instance.Inputs().GetItem(2).GetValue());
        CBlockDriver driver;
        // The filter gets its parameters when a block is processed, so m_Gain is compared after a
        // run.
        driver.Run(*instance, 64);
        EXPECT_EQ(c.expectedGain, instance.Filter().m_Gain);
        EXPECT_TRUE(std::isfinite(driver.outputs.GetStream(0).GetData()[10]));
    }
}

// Whatever writes a parameter (the editor, a script), a value outside its range reaches the filter held.
TEST(CAudioPluginInternalsBaseState, ParameterValues_ReachTheFilterHeldWhoeverWroteThem)
{
    CInstance instance;
    instance->InitAudio(44100.0, DSP::CFilterInitParams());
    // The host's list takes any value (the test's capture parameters hold none).
    instance.Inputs().GetVector()[1].GetParamInfo().SetMax(1e308);
    // With the maximum raised to 1e308 the list accepts 1e300 as it is. The filter still gets 10,
    // so the limit applied on the way there does not come from this entry.
    instance.Inputs().GetItem(1).SetValue(1e300);
    CBlockDriver driver;
    driver.Run(*instance, 64);
    EXPECT_EQ(10.0, instance.Filter().m_Gain);
}

// A state of another edition (its own number of input parameters) is refused whole, as a preset file too: the
// values, the preset name and path, the MIDI settings and the input objects stay as they were.
TEST(CAudioPluginInternalsBaseState, AnotherEditionsState_IsRefusedAndTheStateKept)
{
    SInstanceFilterOptions options;
    options.inputObjects = true;
    CInstance instance(options);
    const std::string mine = instance.UserPresetsFolder() + "Mine.preset";
    ASSERT_TRUE(instance->SavePresetFile(mine.c_str()));
    instance.Inputs().GetItem(1).SetValue(6.0);
    instance->GetMIDIInputUsesDefaults().SetValue(false);
    instance->GetInputCurves().GetFactory(0).SetValue(CLinearFunction(9));
    const std::string before = WriteState(*instance);

    // Another edition: more and fewer parameters, with keys this instance would read.
    for (const char* count : {"14", "28", "2", "0"})
    {
        SCOPED_TRACE(count);
        // The keys p0 to p2, the name and the MIDI flag could all be applied, so the count, which
        // is never the instance's 3, is what causes the refusal.
        const std::string xml = std::string("<Preset version=\"4\" progName=\"Foreign\" MIDIInputDefault=\"1\">"
                                            "<inputParams count=\"") +
                                count + "\" p0=\"1\" p1=\"0.01\" p2=\"0.01\"/><inputCurves count=\"1\"/></Preset>";
        CXmlDataObject document("Preset", CXmlDataObject::ModeAttributes);
        ASSERT_TRUE(document.Parse(xml.c_str(), xml.size()));
        EXPECT_FALSE(instance->DeSerialize(document));
        EXPECT_EQ(before, WriteState(*instance));

        // The same text is tried again as a preset file, closed before the load so that all of it
        // is on disk.
        const std::string foreign = instance.UserPresetsFolder() + "Foreign.preset";
        std::FILE* file = std::fopen(foreign.c_str(), "w");
        ASSERT_NE(nullptr, file);
        std::fputs(xml.c_str(), file);
        std::fclose(file);
        EXPECT_FALSE(instance->LoadPresetFile(foreign.c_str()));
        EXPECT_EQ(before, WriteState(*instance));
        // The path is compared on its own because a state written for the host does not contain
        // it.
        std::unique_ptr<char[]> path(instance->GetCurrentPresetFilePath());
        EXPECT_EQ(mine, path.get());
    }
    EXPECT_EQ(6.0, instance.Inputs().GetItem(1).GetValue());
    EXPECT_EQ("Mine", Name(*instance));
}

// Written at one sample rate, read into a new instance at another and written again, under a decimal-comma locale
// and under the Turkish one (whose case mapping of "i" and "I" is not ASCII's): the same text and the same
// parameter values, bit for bit.
TEST(CAudioPluginInternalsBaseState, WriteReadWrite_IsByteIdenticalUnderCommaAndTurkishLocalesAndAnotherRate)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // A copy, because a later setlocale may overwrite the text that previous points to.
    const std::string saved = previous ? previous : "C";
    SInstanceFilterOptions options;
    options.inputObjects = true;
    options.internalState = true;
    for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8"})
    {
        ASSERT_NE(nullptr, std::setlocale(LC_ALL, locale)) << locale << " is missing: run scripts/install-deps";
        std::string first;
        std::vector<double> values;
        {
            CInstance instance(options);
            DSP::CFilterInitParams config;
            instance->InitAudio(44100.0, config);
            // As a double 0.1 + 0.2 is 0.30000000000000004, and 1/3 and -1/7 have no exact decimal
            // form either, so text with too few digits would come back as other bits. The CC
            // minimum of -1e-300 does the same for a very small exponent.
            instance.Inputs().GetItem(1).SetValue(0.1 + 0.2);
            instance.Inputs().GetItem(2).SetValue(1.0 / 3.0);
            instance->GetInputCurves().GetFactory(0).SetValue(CLinearFunction(-1.0 / 7.0));
            instance.Filter().m_State.m_Counter = -12;
            // Switching the defaults off is what puts the CC settings into the state; with the
            // defaults in use they are not written.
            instance->GetMIDIInputUsesDefaults().SetValue(false);
            instance->GetMIDIController().GetInputCCSettings().GetItem(1).SetCurve(10);
            instance->GetMIDIController().GetInputCCSettings().GetItem(1).SetMin(-1e-300);
            instance->GetMIDIOutputUsesDefaults().SetValue(false);
            instance->GetMIDIController().GetOutputCCSettings().GetItem(0).SetNumber(17);
            instance->GetMIDIController().GetOutputCCSettings().GetItem(0).SetMax(0.123456789);
            instance->SavePresetFile((instance.UserPresetsFolder() + "Işık İi.preset").c_str());
            first = WriteState(*instance);
            for (int i = 0; i < instance.Inputs().GetCount(); ++i)
                values.push_back(instance.Inputs().GetItem(i).GetValue());
        }
        CInstance copy(options);
        DSP::CFilterInitParams config;
        copy->InitAudio(96000.0, config);
        ReadState(*copy, first);
        const std::string second = WriteState(*copy);
        // The locale holds for the whole process, so it is put back as soon as the read and the
        // second write have run under it, before the checks and the next round.
        std::setlocale(LC_ALL, saved.c_str());

        EXPECT_EQ(first, second) << locale;
        for (int i = 0; i < copy.Inputs().GetCount(); ++i)
        {
            const double value = copy.Inputs().GetItem(i).GetValue();
            // Compares the bits: == would take -0.0 for 0.0.
            EXPECT_EQ(0, std::memcmp(&values[i], &value, sizeof value)) << locale << ", parameter " << i;
        }
        EXPECT_EQ("Işık İi", Name(*copy)) << locale;
        EXPECT_EQ(-12, copy.Filter().m_State.m_Counter) << locale;
        EXPECT_NE(std::string::npos, first.find("MIDIInputSettings"));
        EXPECT_NE(std::string::npos, first.find("MIDIOutputSettings"));
        EXPECT_NE(std::string::npos, first.find("<model"));
        // The state holds a model key even without a model file, but no GUI key and no preset
        // path.
        EXPECT_EQ(std::string::npos, first.find("GUI"));
        EXPECT_EQ(std::string::npos, first.find("currentPresetFilePath"));
        EXPECT_EQ(17, copy->GetMIDIController().GetOutputCCSettings().GetItem(0).GetNumber());
        EXPECT_EQ(10, copy->GetMIDIController().GetInputCCSettings().GetItem(1).GetCurve());
    }
}

TEST(CAudioPluginInternalsBaseState, VersionGates_OldStatesResetInputObjectsAndIgnoreDSPState)
{
    SInstanceFilterOptions options;
    options.inputObjects = true;
    options.internalState = true;
    // The counter and the notifier are declared before the instance, so they outlive it.
    std::atomic<int> notified{0};
    CFunctionCommand notifier([&notified] { ++notified; });
    CInstance instance(options, CAudioPluginInternalsSettings(), true, &notifier);
    const char* objects = "<inputCurves count=\"1\"><obj0 isNull=\"1\"/></inputCurves>"
                          "<internalDSPState counter=\"12\"/>";
    // Without a version, or with 2, the curve goes back to its default, worth 7 at 1.0. With
    // version 3 the curves are read, and the null object leaves the 9 set before. With version 4
    // the DSP state is read too: the counter becomes 12 and the notifier runs once.
    struct SCase
    {
        const char* version;
        double curve;
        int counter;
        int notified;
    } cases[] = {{"", 7.0, 0, 0}, {" version=\"2\"", 7.0, 0, 0}, {" version=\"3\"", 9.0, 0, 0},
                 {" version=\"4\"", 9.0, 12, 1}};
    for (const SCase& c : cases)
    {
        // One instance serves all the rows, so what the previous row changed is put back first.
        instance->GetInputCurves().GetFactory(0).SetValue(CLinearFunction(9));
        instance.Filter().m_State.m_Counter = 0;
        notified = 0;
        ReadState(*instance, std::string("<Preset") + c.version + ">" + objects + "</Preset>");
        std::unique_ptr<Zolva::Math::IFunction> curve(instance->GetInputCurves().GetFactory(0).CreateValue());
        EXPECT_EQ(c.curve, curve->GetValue(1.0)) << c.version;
        EXPECT_EQ(c.counter, instance.Filter().m_State.m_Counter) << c.version;
        EXPECT_EQ(c.notified, notified.load()) << c.version;
    }
    EXPECT_NE(std::string::npos, WriteState(*instance).find("internalDSPState"));
}

TEST(CAudioPluginInternalsBaseState, UndoContext_CarriesThePresetFilePath)
{
    CInstance instance;
    const std::string path = instance.UserPresetsFolder() + "Mine.preset";
    ASSERT_TRUE(instance->SavePresetFile(path.c_str()));
    EXPECT_EQ(std::string::npos, WriteState(*instance).find("currentPresetFilePath"));

    Zolva::Containers::CNamedAttributes context;
    // This attribute marks the data object as an undo snapshot, which makes Serialize() add the
    // preset path. The object is given a pointer to the context, so the context is declared first
    // and outlives it.
    context.SetValue("ApplicativeContext", "Undo");
    Zolva::Serialization::CMemDataObject snapshot(&context);
    EXPECT_TRUE(instance->Serialize(snapshot));
    std::unique_ptr<char[]> stored;
    ASSERT_TRUE(snapshot.ReadString("currentPresetFilePath", stored));
    EXPECT_EQ(path, stored.get());

    CInstance other;
    EXPECT_TRUE(other->DeSerialize(snapshot));
    std::unique_ptr<char[]> otherPath(other->GetCurrentPresetFilePath());
    EXPECT_EQ(path, otherPath.get());
    // A host chunk never carries the path: a read from one empties it.
    ReadState(*other, "<Preset version=\"4\"/>");
    std::unique_ptr<char[]> emptied(other->GetCurrentPresetFilePath());
    EXPECT_STREQ("", emptied.get());
}

TEST(CAudioPluginInternalsBaseState, DefaultCCSettings_AreNotWrittenAndComeFromTheGlobalSettingsOnRead)
{
    CInstance instance;
    // Channel 9 is set while the instance uses the default CC settings. It is therefore not
    // written, and the read brings back the 0 of the global settings.
    instance->GetMIDIController().GetInputCCSettings().GetItem(1).SetChannel(9);
    const std::string state = WriteState(*instance);
    EXPECT_EQ(std::string::npos, state.find("MIDIInputSettings"));
    ReadState(*instance, state);
    EXPECT_EQ(0, instance->GetMIDIController().GetInputCCSettings().GetItem(1).GetChannel());
}

TEST(ChannelConfigurations, SelectIOConfigurations_KeysPreferencesAndOrder)
{
    using DSP::CBusInfo;
    using DSP::CIOConfiguration;
    // With arrays of busses the two leading numbers of a CIOConfiguration count busses; without
    // arrays, as in "22" or "plain", they are channel counts.
    const CBusInfo stereo("s", 0, 2);
    const CBusInfo nine("n", 0, 9);
    const CBusInfo empty("e", 0, 0);
    const CBusInfo twoStereo[] = {stereo, stereo};
    const CBusInfo threeStereo[] = {stereo, stereo, stereo};
    // The result lists indexes in order of preference. Configurations with the same main channel
    // counts compete for one place: more input busses win first, as 2 in and 1 out beat 1 in and 3
    // out, then more output busses. Different channel counts are ordered by inputs, then outputs:
    // 2/2, 1/1 and 1/2 give 1, 2, 0. An empty list still gives index 0, and so does the pair with
    // a nine-channel configuration and an empty input bus.
    struct SCase
    {
        std::vector<CIOConfiguration> configurations;
        std::vector<int> expected;
    } cases[] = {
        {{}, {0}},
        {{CIOConfiguration(2, 2, "plain"), CIOConfiguration(2, 1, twoStereo, &stereo, "sidechain")}, {1}},
        {{CIOConfiguration(1, 1, &stereo, &stereo, "a"), CIOConfiguration(1, 2, &stereo, twoStereo, "b")}, {1}},
        {{CIOConfiguration(2, 1, twoStereo, &stereo, "a"), CIOConfiguration(1, 3, &stereo, threeStereo, "b")}, {0}},
        {{CIOConfiguration(1, 1, &nine, &nine, "nine"), CIOConfiguration(1, 1, &empty, &stereo, "empty")}, {0}},
        {{CIOConfiguration(2, 2, "22"), CIOConfiguration(1, 1, "11"), CIOConfiguration(1, 2, "12")}, {1, 2, 0}},
    };
    for (const SCase& c : cases)
    {
        const DSP::CProcessInfo info(static_cast<int>(c.configurations.size()), c.configurations.data(), 0);
        const Zolva::Core::Array<int> selected = SelectIOConfigurations(info);
        std::vector<int> actual(selected.GetData(), selected.GetData() + selected.GetCount());
        EXPECT_EQ(c.expected, actual);
    }
}

TEST(ChannelConfigurations, ApplyChannelCountFallback_FillsAnEmptySide)
{
    // An empty side takes the count of the other, so 0 in and 6 out become 6 and 6. With both
    // empty the result is 2 and 2, and two filled sides stay as they are even when they differ.
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        {{0, 0}, {2, 2}}, {{0, 6}, {6, 6}}, {{1, 0}, {1, 1}}, {{3, 5}, {3, 5}}};
    for (const auto& c : cases)
    {
        int inputs = c.first.first;
        int outputs = c.first.second;
        ApplyChannelCountFallback(inputs, outputs);
        EXPECT_EQ(c.second, std::make_pair(inputs, outputs));
    }
    const DSP::CIOConfiguration sidechain(2, 1, std::vector<DSP::CBusInfo>(2, DSP::CBusInfo("s", 0, 2)).data(),
                                          std::vector<DSP::CBusInfo>(1, DSP::CBusInfo("o", 0, 2)).data(), "sc");
    EXPECT_TRUE(HasSeveralInputBusses(sidechain));
    int inputs = 0;
    int outputs = 0;
    // The fallback shows here as well: no input and 4 outputs are reported as 4 and 4.
    GetMainChannelCounts(DSP::CIOConfiguration(0, 4, "out"), inputs, outputs);
    EXPECT_EQ(4, inputs);
    EXPECT_EQ(4, outputs);
}

namespace {

// A custom property value that answers the environment interfaces and records what it was given.
class CEnvironmentProperty : public CNumberProperty,
                             public virtual DSP::ISampleRate,
                             public virtual DSP::IAudioInit,
                             public virtual IMetadataConnect
{
public:
    CEnvironmentProperty() : CNumberProperty(1) {}
    // Ids are compared as text, after a check for null because strcmp cannot take one. Answering
    // the three ids is what lets ConnectPluginEnvironment() reach the overrides below; other ids
    // go to the base class.
    Zolva::Runtime::IDynamicObject* GetObject(const char* id) override
    {
        if (id && (!std::strcmp(id, DSP::ISampleRate::InterfaceId) || !std::strcmp(id, DSP::IAudioInit::InterfaceId) ||
                   !std::strcmp(id, IMetadataConnect::InterfaceId)))
            return this;
        return CNumberProperty::GetObject(id);
    }
    void SetSampleRate(double rate) override
    {
        m_Rate = rate;
        ++m_RateSets;
    }
    double GetSampleRate() const override { return m_Rate; }
    void Init(const DSP::AudioInitInfo* info) override
    {
        // Copied by value, since the test changes its own structure between the calls.
        m_Info = *info;
        ++m_Inits;
    }
    void Connect(Zolva::Runtime::IDynamicObject* metadata) override { m_pMetadata = metadata; }
    void Disconnect() override { m_pMetadata = nullptr; }

    // Starts at the rate of the first set-up in the test, so that call has no rate to change.
    double m_Rate = 44100.0;
    int m_RateSets = 0;
    int m_Inits = 0;
    DSP::AudioInitInfo m_Info;
    Zolva::Runtime::IDynamicObject* m_pMetadata = nullptr;
};

} // namespace

TEST(ConnectPluginEnvironment, GivesMetadataRateAndSetUpThroughTheInterfacesTheValueAnswers)
{
    Zolva::DataModel::Objects::CCustomPropertyInfo descriptor;
    descriptor.SetDefaultValue(CNumberProperty(3));
    CEnvironmentProperty value;

    // Without set-up info the value gets its metadata, which is the descriptor's default value and
    // not the descriptor itself, and no Init.
    ConnectPluginEnvironment(&value, &descriptor, nullptr, nullptr);
    EXPECT_EQ(&descriptor.GetDefaultValue(), static_cast<const Zolva::Runtime::IDynamicObject*>(value.m_pMetadata));
    EXPECT_EQ(0, value.m_Inits);

    DSP::AudioInitInfo info;
    info.sampleRate = 44100.0;
    info.maxBlockSize = 512;
    // The value already has the rate 44100, so SetSampleRate is not called, but Init is called all
    // the same.
    ConnectPluginEnvironment(&value, &descriptor, nullptr, &info);
    EXPECT_EQ(0, value.m_RateSets);
    EXPECT_EQ(1, value.m_Inits);
    info.sampleRate = 96000.0;
    // A null descriptor is accepted, and the new rate of 96000 leads to one SetSampleRate call.
    ConnectPluginEnvironment(&value, nullptr, nullptr, &info);
    EXPECT_EQ(1, value.m_RateSets);
    EXPECT_EQ(96000.0, value.m_Rate);
    EXPECT_EQ(info, value.m_Info);
}
