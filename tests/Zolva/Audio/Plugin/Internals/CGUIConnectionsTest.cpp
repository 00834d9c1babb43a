/*
 * Checks two pieces of plugin plumbing: the record that hands an instance's objects to its GUI,
 * and the copying of MIDI CC settings between two controllers. The first test fills a source
 * record with made-up addresses, takes a snapshot of it with Assign and compares the accessors one
 * by one, then empties the snapshot again with a null source. The second copies between setting
 * lists of unequal length and uses change listeners to see which settings were touched. The record
 * test relies on the accessor list and the storage slots being in the same order, so a new
 * accessor has to be added to both.
 */
#include "Zolva/Audio/Plugin/Internals/CGUIConnections.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDIController.h"
#include "Zolva/Audio/Plugin/MIDIControl/CopyMIDICCSettings.h"

#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zolva::Audio::Plugin;
using namespace ZolvaTest;

namespace {

// Distinct addresses standing for the instance's objects; never dereferenced.
template <class T>
T At(std::vector<char>& storage, int index)
{
    // Elements of the vector are one byte apart, so each index gives its own address. The storage
    // must not be resized while the addresses are in use, and the index must stay below its size
    // of 64.
    return reinterpret_cast<T>(&storage[index]);
}

// Every pointer accessor of a record, as addresses in accessor order.
std::vector<const void*> Pointers(const IPluginGUIConnections& c)
{
    // Position i holds the object of slot i + 1, apart from the idle command, which is at position
    // 29 but in slot 31. The host adapter settings are read as a structure and not as a pointer,
    // so they are missing here and are checked separately.
    return {c.GetProductInfo(), c.GetPackageInfo(), c.GetProcessInfo(), c.GetConnectedInputsCount(),
            c.GetConnectedOutputsCount(), c.GetInputBussesCount(), c.GetOutputBussesCount(), c.GetInputParams(),
            c.GetInputStrings(), c.GetInputCurves(), c.GetInputSurfaces(), c.GetInputProperties(),
            c.GetOutputParams(), c.GetPrivateOutputs(), c.GetOutputStrings(), c.GetOutputCurves(),
            c.GetOutputSurfaces(), c.GetOutputProperties(), c.GetPluginModel(), c.GetPluginState(),
            c.GetHistoryManager(), c.GetMIDIController(), c.GetDefaultSettings(), c.GetUseGlobalInputCCSettings(),
            c.GetUseGlobalOutputCCSettings(), c.GetPresetsManager(), c.GetDataPath(), c.GetSampleRate(),
            c.GetMaxBlockSize(), c.GetIdleCommand()};
}

// Empty does not mean all false or zero here: two flags are true and the undo limit is 128. The
// same check serves a new record and one emptied by a null Assign, so both must end in the same
// state.
void ExpectEmptySettings(const CHostAdapterSettings& s)
{
    EXPECT_TRUE(s.saveState);
    EXPECT_EQ(128, s.maxUndoStates);
    EXPECT_FALSE(s.processGroupFlag);
    EXPECT_TRUE(s.reservedFlag1);
    EXPECT_FALSE(s.rawEffectTypeIds);
    EXPECT_FALSE(s.reservedFlag2);
    EXPECT_FALSE(s.hostDrivenCaptureIdle);
    EXPECT_FALSE(s.hostDrivenProgramChanges);
}

// Each member gets a different address, so an Assign that mixes up two members of the same type,
// such as the four bus and connection counts, fails at the slot concerned.
TEST(CGUIConnections, AssignTakesASnapshotAndNullEmptiesIt)
{
    std::vector<char> storage(64);
    CGUIConnections source;
    source.SetProductInfo(At<const Zolva::Audio::DSP::IConstFilterProductInfo*>(storage, 1));
    source.SetPackageInfo(At<const IPackageInfo*>(storage, 2));
    source.SetProcessInfo(At<const Zolva::Audio::DSP::IProcessInfo*>(storage, 3));
    source.SetConnectedInputsCount(At<Zolva::Core::TIConstValue<int>*>(storage, 4));
    source.SetConnectedOutputsCount(At<Zolva::Core::TIConstValue<int>*>(storage, 5));
    source.SetInputBussesCount(At<Zolva::Core::TIConstValue<int>*>(storage, 6));
    source.SetOutputBussesCount(At<Zolva::Core::TIConstValue<int>*>(storage, 7));
    source.SetInputParams(At<IPluginGUIConnections::CaptureParams*>(storage, 8));
    source.SetInputStrings(At<IPluginGUIConnections::InputStrings*>(storage, 9));
    source.SetInputCurves(At<IPluginGUIConnections::InputCurves*>(storage, 10));
    source.SetInputSurfaces(At<IPluginGUIConnections::InputSurfaces*>(storage, 11));
    source.SetInputProperties(At<IPluginGUIConnections::InputProperties*>(storage, 12));
    source.SetOutputParams(At<IPluginGUIConnections::CaptureParams*>(storage, 13));
    source.SetPrivateOutputs(At<IPluginGUIConnections::CaptureParams*>(storage, 14));
    source.SetOutputStrings(At<IPluginGUIConnections::OutputStrings*>(storage, 15));
    source.SetOutputCurves(At<IPluginGUIConnections::OutputCurves*>(storage, 16));
    source.SetOutputSurfaces(At<IPluginGUIConnections::OutputSurfaces*>(storage, 17));
    source.SetOutputProperties(At<IPluginGUIConnections::OutputProperties*>(storage, 18));
    source.SetPluginModel(At<IAudioPluginModel*>(storage, 19));
    source.SetPluginState(At<Zolva::Serialization::ISerializable*>(storage, 20));
    source.SetHistoryManager(At<Zolva::Serialization::IHistoryManager*>(storage, 21));
    source.SetMIDIController(At<IMIDIController*>(storage, 22));
    source.SetDefaultSettings(At<IAudioPluginDefaultSettings*>(storage, 23));
    source.SetUseGlobalInputCCSettings(At<Zolva::Core::TIValue<bool>*>(storage, 24));
    source.SetUseGlobalOutputCCSettings(At<Zolva::Core::TIValue<bool>*>(storage, 25));
    // No presets manager (26).
    source.SetDataPath(At<const IAudioPluginDataPath*>(storage, 27));
    source.SetSampleRate(At<Zolva::Core::TIConstValue<double>*>(storage, 28));
    source.SetMaxBlockSize(At<Zolva::Core::TIConstValue<double>*>(storage, 29));
    // Only two flags are moved away from their defaults, which is enough to tell a copied
    // structure from an untouched one.
    CHostAdapterSettings product;
    product.processGroupFlag = true;
    product.hostDrivenCaptureIdle = true;
    source.SetHostAdapterSettings(product);
    source.SetIdleCommand(At<Zolva::Core::ICommand*>(storage, 31));

    CGUIConnections snapshot;
    // The record has to start empty, otherwise the pointers found after Assign would not prove
    // that Assign put them there.
    for (const void* pointer : Pointers(snapshot))
        EXPECT_EQ(nullptr, pointer);
    ExpectEmptySettings(snapshot.GetHostAdapterSettings());

    snapshot.Assign(&source);
    const std::vector<const void*> pointers = Pointers(snapshot);
    // This has to stop the test on failure, because the loop below indexes all 30 positions.
    ASSERT_EQ(30u, pointers.size());
    for (int i = 0; i < 30; ++i)
    {
        // Position 0 maps to slot 1 and position 28 to slot 29. Position 29 skips slot 30 and maps
        // to slot 31.
        const int slot = i < 29 ? i + 1 : 31;
        // Slot 26, at position 25, was never set in the source, so a null member must arrive as
        // null and must not make the rest of the copy fail.
        if (slot == 26)
            EXPECT_EQ(nullptr, pointers[i]);
        else
            EXPECT_EQ(&storage[slot], pointers[i]) << "accessor " << slot;
    }
    EXPECT_TRUE(snapshot.GetHostAdapterSettings().processGroupFlag);
    EXPECT_TRUE(snapshot.GetHostAdapterSettings().hostDrivenCaptureIdle);

    // A null source is a valid argument that resets the record. Both the pointers and the
    // structure must go back to their initial state, with nothing left from the earlier snapshot.
    snapshot.Assign(nullptr);
    for (const void* pointer : Pointers(snapshot))
        EXPECT_EQ(nullptr, pointer);
    ExpectEmptySettings(snapshot.GetHostAdapterSettings());
}

// The shorter of the two lists decides how many settings are copied, and neither list changes its
// length. Because the values go through the setters, a listener hears a copy only where a value
// really differs.
TEST(CopyMIDICCSettings, CopiesTheCommonPrefixThroughTheSetters)
{
    CMIDIController three(3, 0);
    CMIDIController five(5, 0);
    for (int i = 0; i < 3; ++i)
    {
        IMIDICCSetting& setting = three.GetInputCCSettings().GetItem(i);
        setting.SetNumber(10 + i);
        setting.SetChannel(2);
        setting.SetType(1);
        setting.SetCurve(3);
        setting.SetMin(-1.0);
        setting.SetMax(4.0);
        setting.SetMIDIEnabled(true);
        setting.SetAutomationEnabled(false);
    }
    // Item 4 lies beyond the three settings the source has, so its listener must stay silent
    // during the copy.
    CCountingListener last(five.GetInputCCSettings().GetItem(4).GetChangeEvent());
    CopyMIDICCSettings(three.GetInputCCSettings(), five.GetInputCCSettings());
    for (int i = 0; i < 3; ++i)
    {
        const IMIDICCSetting& setting = five.GetInputCCSettings().GetItem(i);
        EXPECT_EQ(10 + i, setting.GetNumber());
        EXPECT_EQ(2, setting.GetChannel());
        EXPECT_EQ(1, setting.GetType());
        EXPECT_EQ(3, setting.GetCurve());
        EXPECT_EQ(-1.0, setting.GetMin());
        EXPECT_EQ(4.0, setting.GetMax());
        EXPECT_TRUE(setting.IsMIDIEnabled());
        EXPECT_FALSE(setting.IsAutomationEnabled());
    }
    // Item 3 is the first one past the common prefix and keeps its initial number.
    EXPECT_EQ(0, five.GetInputCCSettings().GetItem(3).GetNumber());
    EXPECT_EQ(0, last.Count());

    // Equal values notify nothing; from 5 into 3 the first three are taken.
    CCountingListener first(five.GetInputCCSettings().GetItem(0).GetChangeEvent());
    // The first three settings already match after the copy above, so each setter finds no
    // difference and the listener on item 0 counts nothing.
    CopyMIDICCSettings(three.GetInputCCSettings(), five.GetInputCCSettings());
    EXPECT_EQ(0, first.Count());
    five.GetInputCCSettings().GetItem(1).SetNumber(77);
    CopyMIDICCSettings(five.GetInputCCSettings(), three.GetInputCCSettings());
    EXPECT_EQ(77, three.GetInputCCSettings().GetItem(1).GetNumber());
    // With an empty source the common prefix has length zero, so the target keeps its three
    // settings and the 77. CopyMIDICCSettingValues differs here, since it takes over the source's
    // count.
    CMIDIController none(0, 0);
    CopyMIDICCSettings(none.GetInputCCSettings(), three.GetInputCCSettings());
    EXPECT_EQ(77, three.GetInputCCSettings().GetItem(1).GetNumber());
}

} // namespace
