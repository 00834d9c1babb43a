/*
 * Loads the test module and checks the adapter that presents it as a plug-in: presets made from
 * programs, saved and restored state, and messages between component and controller. The tests
 * talk to the module through shared structures: they fill the setup before loading, then read back
 * the call record, the data seen while processing and the results the module left in the setup.
 * Where only the calls of one operation matter, the record is cleared just before it, because
 * loading makes calls too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Support/IncrementalReadStream.h"
#include "Support/ReadDataText.h"
#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/PluginHost/PropertyValue/COversizedChunkStream.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3StateChunk.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/CVST3TestBlock.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/VST3LoadedModuleFixture.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

using Zolva::Serialization::CMemDataObject;

namespace {

// Both flags together make a parameter the source of presets; the tests without presets drop the
// program-change flag or the program list.
const int kVST3AdapterProgramFlags = ::VST3::ParameterInfo::kCanAutomate | ::VST3::ParameterInfo::kIsProgramChange;

class VST3PluginAdapterFixture : public ZolvaTest::VST3LoadedModuleFixture
{
protected:
    // Sets the states the module's two halves hand out when asked. The sizes come from the source
    // texts, without the terminating zero, so each text must fit its buffer and contain no zero
    // byte: "abc" gives size 3.
    void SetStates(const char* component, const char* controller)
    {
        std::snprintf(m_pSetup->componentState, sizeof(m_pSetup->componentState), "%s", component);
        m_pSetup->componentStateSize = static_cast<int32_t>(std::strlen(component));
        std::snprintf(m_pSetup->controllerState, sizeof(m_pSetup->controllerState), "%s", controller);
        m_pSetup->controllerStateSize = static_cast<int32_t>(std::strlen(controller));
    }
};

} // namespace

TEST_F(VST3PluginAdapterFixture, ProgramsBecomePresetsWithEvenlySpacedValues)
{
    struct Case
    {
        int programs;
        int programIndex;   // the program-change parameter's index
        double values[5];
    };
    // Program i of n gets the value i / (n - 1), so five programs are 0.25 apart and two sit at 0
    // and 1. A single program gets 0, where the formula would divide by zero.
    const Case cases[] = {{5, 1, {0.0, 0.25, 0.5, 0.75, 1.0}}, {1, 0, {0.0}}, {2, 0, {0.0, 1.0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.programs);
        // Each case starts from a fresh setup; otherwise the parameters of the case before would
        // still be there.
        ResetModule();
        // Puts another parameter first in one case, so that the program parameter has to be found
        // by its flag and not by its position.
        if (c.programIndex == 1)
            AddParameter(5, "Gain", ::VST3::ParameterInfo::kCanAutomate);
        AddParameter(20, "Program", kVST3AdapterProgramFlags);
        m_pSetup->programCount = c.programs;
        ASSERT_TRUE(Load());
        Zolva::Containers::IVector<Zolva::Audio::Plugin::IPreset>& presets = m_Plugin->GetPresets();
        ASSERT_EQ(c.programs, presets.GetCount());
        for (int i = 0; i < c.programs; ++i)
        {
            // The cast is unchecked and relies on the adapter filling its list with this preset
            // type alone.
            const auto& preset = static_cast<const Zolva::Audio::VST3Host::CVST3Preset&>(presets.GetItem(i));
            EXPECT_DOUBLE_EQ(c.values[i], preset.GetValue());
            EXPECT_EQ(20, preset.GetParameterId());
            EXPECT_EQ("Program " + std::to_string(i), std::string(preset.GetName()));
        }
    }
}

TEST_F(VST3PluginAdapterFixture, NoPresetsWithoutProgramParameterOrProgramList)
{
    struct Case
    {
        const char* name;
        int flags;
        int programs;
        bool rootWithoutList;
    };
    // Each case takes away one thing that presets need: the flagged parameter, the program list,
    // or the root unit's link to that list.
    const Case cases[] = {
        {"no program-change parameter", ::VST3::ParameterInfo::kCanAutomate, 3, false},
        {"no unit info", kVST3AdapterProgramFlags, 0, false},
        {"root unit without list", kVST3AdapterProgramFlags, 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetModule();
        AddParameter(20, "Program", c.flags);
        m_pSetup->programCount = c.programs;
        m_pSetup->rootUnitWithoutList = c.rootWithoutList;
        ASSERT_TRUE(Load());
        EXPECT_EQ(0, m_Plugin->GetPresets().GetCount());
    }
}

TEST_F(VST3PluginAdapterFixture, ApplyingAPresetReachesControllerProcessorAndParameter)
{
    StereoBuses();
    AddParameter(20, "Program", kVST3AdapterProgramFlags);
    m_pSetup->programCount = 5;
    ASSERT_TRUE(Load());
    // The processor has to be initialised before Process can run below.
    m_Plugin->GetAudioProcessor().Init(48000.0, Zolva::Audio::DSP::CFilterInitParams());
    m_Plugin->GetPresets().GetItem(3).Apply();
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.setParamNormalized 20"));
    // Preset 3 of 5 has the value 3 / 4 = 0.75. The controller and the host's parameter have it
    // right after Apply, without any processing.
    EXPECT_DOUBLE_EQ(0.75, m_Plugin->GetAudioProcessor().GetParameters().GetItem(0).GetValue());
    ZolvaTest::CVST3TestBlock block(2, 2, 32);
    m_Plugin->GetAudioProcessor().Process(block.m_Block);
    // The processor learns of the change with the next block, as a single point for parameter 20.
    ASSERT_EQ(1, m_pProcess->pointCount);
    EXPECT_EQ(20u, m_pProcess->points[0].id);
    EXPECT_DOUBLE_EQ(0.75, m_pProcess->points[0].value);
    // A default preset does nothing and has an empty name.
    Zolva::Audio::VST3Host::CVST3Preset none;
    none.Apply();
    EXPECT_STREQ("", none.GetName());
    // The prefix names no parameter id, so the unchanged count covers a call for any parameter.
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.setParamNormalized"));
}

TEST_F(VST3PluginAdapterFixture, SavingWritesVersionBypassAndBothChunks)
{
    SetStates("abc", "xy");
    ASSERT_TRUE(Load());
    CMemDataObject saved;
    EXPECT_TRUE(m_Plugin->Serialize(saved));
    int version = 0;
    // Starts as true so that the later check proves the stored false was really read.
    bool bypassed = true;
    EXPECT_TRUE(saved.ReadInt("version", version));
    EXPECT_EQ(1, version);
    EXPECT_TRUE(saved.ReadBool("bypassed", bypassed));
    EXPECT_FALSE(bypassed);
    EXPECT_EQ("abc", ZolvaTest::ReadDataText(saved, "chunk"));
    EXPECT_EQ("xy", ZolvaTest::ReadDataText(saved, "controllerChunk"));

    // The controller's failure only drops its chunk; the component's fails the save.
    m_pSetup->controllerGetStateFails = true;
    // Each save goes to a new object, so a key left from an earlier save cannot pass for one just
    // written.
    CMemDataObject withoutController;
    EXPECT_TRUE(m_Plugin->Serialize(withoutController));
    EXPECT_EQ("(absent)", ZolvaTest::ReadDataText(withoutController, "controllerChunk"));
    m_pSetup->componentGetStateFails = true;
    CMemDataObject failed;
    EXPECT_FALSE(m_Plugin->Serialize(failed));
    EXPECT_EQ("(absent)", ZolvaTest::ReadDataText(failed, "chunk"));
    // The version is present although the save failed: a failed save can leave a partly filled
    // stream, and the return value alone tells whether it is usable.
    EXPECT_TRUE(failed.ReadInt("version", version));
}

TEST_F(VST3PluginAdapterFixture, RestoringHandsTheChunksToComponentAndController)
{
    ASSERT_TRUE(Load());
    CMemDataObject state;
    state.WriteInt("version", 1);
    state.WriteBool("bypassed", true);
    state.WriteData("chunk", "component", 9);
    state.WriteData("controllerChunk", "ctl", 3);
    // Loading already hands the component's state to the controller, so its calls must not be
    // counted here.
    m_pRecord->Clear();
    EXPECT_TRUE(m_Plugin->DeSerialize(state));
    EXPECT_TRUE(m_Plugin->GetAudioProcessor().IsBypassed());
    // The component's chunk goes to two receivers, the component itself and the controller, which
    // needs it to match the component. The controller's own chunk goes to the controller only.
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.setState 9"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.setComponentState 9"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.setState 3"));
    EXPECT_EQ("component", std::string(m_pSetup->receivedControllerComponentState, 9));
    EXPECT_EQ("ctl", std::string(m_pSetup->receivedControllerState, 3));

    // Without the controller's chunk the state is still complete.
    state.RemoveKey("controllerChunk");
    EXPECT_TRUE(m_Plugin->DeSerialize(state));
    // Without the component's chunk it is not, unless it is an undo state.
    state.RemoveKey("chunk");
    m_pRecord->Clear();
    EXPECT_FALSE(m_Plugin->DeSerialize(state));
    EXPECT_TRUE(m_Plugin->DeSerialize(ZolvaTest::IncrementalReadStream(state)));
    // The zero covers both attempts: neither the refused full state nor the accepted undo state
    // passes a chunk to the component.
    EXPECT_EQ(0, m_pRecord->CountStartingWith("component.setState"));
}

TEST_F(VST3PluginAdapterFixture, AnOversizedChunkIsRefusedUnread)
{
    ASSERT_TRUE(Load());
    ZolvaTest::COversizedChunkStream state(Zolva::Audio::DSP::kMaxHostedStateChunkSize);
    state.WriteInt("version", 1);
    state.WriteBool("bypassed", false);
    state.WriteData("chunk", "x", 1);
    m_pRecord->Clear();
    EXPECT_FALSE(m_Plugin->DeSerialize(state));
    // An undo state may lack the chunk, but an oversized chunk is refused there as well.
    EXPECT_FALSE(m_Plugin->DeSerialize(ZolvaTest::IncrementalReadStream(state)));
    EXPECT_EQ(0, m_pRecord->CountStartingWith("component.setState"));
}

TEST_F(VST3PluginAdapterFixture, AStateStreamRefusesRunawayPositionsAndKeepsTheState)
{
    // The component probes the stream it is handed before it writes its state: one byte at the largest position,
    // at 1 << 40, and at 1 GiB.
    SetStates("abc", "xy");
    m_pSetup->probeStream = true;
    ASSERT_TRUE(Load());
    CMemDataObject saved;
    EXPECT_TRUE(m_Plugin->Serialize(saved));
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        // Seeking far beyond the end is allowed by itself; it is the write there that fails,
        // reports zero bytes and leaves the stream as it was.
        EXPECT_EQ(::VST3::kResultOk, m_pSetup->probeSeekResults[i]);
        EXPECT_EQ(::VST3::kOutOfMemory, m_pSetup->probeWriteResults[i]);
        EXPECT_EQ(0, m_pSetup->probeWritten[i]);
    }
    // The text is exactly what the component wrote after its probes, with no trace of the refused
    // writes.
    EXPECT_EQ("abc", ZolvaTest::ReadDataText(saved, "chunk"));
}

TEST_F(VST3PluginAdapterFixture, ComponentAndControllerExchangeMessagesMadeByTheHost)
{
    m_pSetup->messageInt = 41;
    m_pSetup->messageFloat = 0.25;
    std::snprintf(m_pSetup->messageText, sizeof(m_pSetup->messageText), "%s", "hello");
    // The zero in the middle shows that the bytes travel with their length and are not cut off
    // like a text, which is why memcmp is used below.
    std::memcpy(m_pSetup->messageBytes, "\x01\x00\x02", 3);
    m_pSetup->messageByteCount = 3;
    ASSERT_TRUE(Load());
    // Tells the loaded component to send its message. The result is non-null only while there is a
    // component to do so.
    ASSERT_NE(nullptr, m_Control("message"));

    EXPECT_EQ(::VST3::kResultOk, m_pSetup->componentCreateResult);
    EXPECT_EQ(::VST3::kResultOk, m_pSetup->componentNotifyResult);
    EXPECT_EQ(1, m_pSetup->controllerMessages);
    EXPECT_STREQ("TestMessage", m_pSetup->controllerMessageId);
    EXPECT_EQ(41, m_pSetup->controllerInt);
    EXPECT_EQ(0.25, m_pSetup->controllerFloat);
    EXPECT_STREQ("hello", m_pSetup->controllerText);
    ASSERT_EQ(3, m_pSetup->controllerByteCount);
    EXPECT_EQ(0, std::memcmp("\x01\x00\x02", m_pSetup->controllerBytes, 3));

    // The controller's answer reaches the component the same way.
    EXPECT_EQ(::VST3::kResultOk, m_pSetup->controllerCreateResult);
    EXPECT_EQ(::VST3::kResultOk, m_pSetup->controllerNotifyResult);
    EXPECT_EQ(1, m_pSetup->componentMessages);
    EXPECT_STREQ("TestReply", m_pSetup->componentMessageId);
    // The reply carries 42, one more than the 41 sent, so it was made from the message that
    // arrived.
    EXPECT_EQ(42, m_pSetup->componentReplyInt);

    // Unloading takes the halves down: there is no component left to send one.
    m_Plugin.reset();
    EXPECT_EQ(nullptr, m_Control("message"));
}
