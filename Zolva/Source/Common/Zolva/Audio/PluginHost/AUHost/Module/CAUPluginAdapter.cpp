/*
 * Joins an open Audio Unit to the framework's plug-in interface and saves and restores its state.
 * Construction builds the processor, an editor if the unit has one, and the preset list, all
 * sharing the one instance. Because the processor closes that instance, teardown runs so that
 * nothing else still refers to it by then. The state record carries the unit's identity, which
 * restoring compares before it touches the unit.
 */
#include "Zolva/Audio/PluginHost/AUHost/Module/CAUPluginAdapter.h"

#include <AudioUnit/AudioUnitProperties.h>
#include <CoreFoundation/CFArray.h>

#include "Zolva/Audio/PluginHost/AUHost/Editor/CAUEditorAdapter.h"
#include "Zolva/Audio/PluginHost/AUHost/Module/AUPluginLoading.h"
#include "Zolva/Audio/PluginHost/AUHost/Module/AUStateChunk.h"
#include "Zolva/Audio/PluginHost/PropertyValue/CHostedStateData.h"
#include "Zolva/Audio/PluginHost/AUHost/Processor/CAUAudioProcessor.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/GUI/Mac/CarbonBridge.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

using PluginHost::CHostedStateData;

namespace {

// The most factory presets taken from a unit.
const CFIndex kMaxAUFactoryPresets = 10000;

} // namespace

CAUPluginAdapter::CAUPluginAdapter(AudioUnit instance, const char* productName, const char* manufacturer,
                                   const AUComponentId& id)
    : m_Instance(instance), m_Id(id), m_pProcessor(nullptr), m_pEditor(nullptr)
{
    m_ProductInfo.SetName(productName);
    m_ProductInfo.SetManufacturer(manufacturer);
    m_ProductInfo.SetCategory(GetAUCategory(id.type));
    m_pProcessor = new CAUAudioProcessor(instance);
    // Without a view the pointer stays null, and GetEditor then returns null.
    if (HasAUEditor(instance))
        m_pEditor = new CAUEditorAdapter(instance);
    BuildPresets();
}

CAUPluginAdapter::~CAUPluginAdapter()
{
    delete m_pEditor;
    m_pEditor = nullptr;
    // The presets hold the instance too. As a member the collection would otherwise be destroyed
    // after this body, when the instance is already closed, so it is emptied here first.
    m_Presets.GetVector().Resize(0, true);
    delete m_pProcessor;
    m_pProcessor = nullptr;
}

void CAUPluginAdapter::BuildPresets()
{
    CFArrayRef presets = nullptr;
    UInt32 size = sizeof(presets);
    if (AudioUnitGetProperty(m_Instance, kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, &presets,
                             &size) != noErr ||
        !presets)
        return;
    const CFIndex count = CFArrayGetCount(presets);
    // A longer list is dropped whole, not cut: 10000 presets are all taken, 10001 give none.
    if (count > 0 && count <= kMaxAUFactoryPresets)
    {
        m_Presets.GetVector().Resize(static_cast<int>(count), true);
        for (CFIndex i = 0; i < count; ++i)
        {
            const AUPreset* preset = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(presets, i));
            Core::CCharString name;
            if (preset)
                GUI::CFStringToString(preset->presetName, name);
            // Place and number are kept apart: if the unit's first preset has number 5, index 0
            // holds a preset that applies number 5. Only a null entry falls back to its index.
            m_Presets.GetVector()[static_cast<int>(i)] =
                CAUPreset(preset ? static_cast<int>(preset->presetNumber) : static_cast<int>(i), m_Instance, name);
        }
    }
    CFRelease(presets);
}

bool CAUPluginAdapter::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool result = stream.WriteInt(CHostedStateData::kStateVersionKey, 1);
    // The write stands left of `&&` here and below, so one failed write does not skip the later
    // ones but still makes the result false.
    result = stream.WriteBool(CHostedStateData::kStateBypassedKey, m_pProcessor->IsBypassed()) && result;
    // The stream holds signed integers. An identity code with its top bit set is stored as a
    // negative number, and the cast back in DeSerialize restores the same 32 bits.
    result = stream.WriteInt(kAUStateTypeKey, static_cast<int>(m_Id.type)) && result;
    result = stream.WriteInt(kAUStateSubTypeKey, static_cast<int>(m_Id.subType)) && result;
    result = stream.WriteInt(kAUStateManufacturerKey, static_cast<int>(m_Id.manufacturer)) && result;
    bool written = false;
    result = WriteAUClassInfoChunk(m_Instance, stream, written) && result;
    return result;
}

bool CAUPluginAdapter::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    stream.ReadInt(CHostedStateData::kStateVersionKey, version);
    int type = 0, subType = 0, manufacturer = 0;
    // Reading stops at the first absent key. With the subtype absent, for instance, `hasId` is
    // false and the comparison below is skipped: the state is still applied, but the result is
    // true only for an incremental stream.
    const bool hasId = stream.ReadInt(kAUStateTypeKey, type) && stream.ReadInt(kAUStateSubTypeKey, subType) &&
                       stream.ReadInt(kAUStateManufacturerKey, manufacturer);
    AUComponentId id;
    id.type = static_cast<uint32_t>(type);
    id.subType = static_cast<uint32_t>(subType);
    id.manufacturer = static_cast<uint32_t>(manufacturer);
    // Must come before the bypass and chunk steps, so that another unit's state leaves this one as
    // it was.
    if (hasId && id != m_Id)
        return false;

    bool bypassed = false;
    const bool hasBypassed = stream.ReadBool(CHostedStateData::kStateBypassedKey, bypassed);
    if (hasBypassed)
        m_pProcessor->SetBypass(bypassed);

    unsigned size = 0;
    const EAUStateChunk chunk = ReadAUClassInfoChunk(stream, m_Instance, nullptr, size);
    // This outranks the incremental case: a chunk that is present but unusable gives false there
    // too, though the bypass above has already been applied.
    if (chunk == kAUStateChunkIgnored)
        return false;
    return (hasBypassed && hasId && chunk == kAUStateChunkRead) || stream.IsIncremental();
}

const DSP::IConstFilterProductInfo& CAUPluginAdapter::GetProductInfo() const { return m_ProductInfo; }

Plugin::IAudioProcessor& CAUPluginAdapter::GetAudioProcessor() { return *m_pProcessor; }

Plugin::IPluginEditor* CAUPluginAdapter::GetEditor() { return m_pEditor; }

Containers::IVector<Plugin::IPreset>& CAUPluginAdapter::GetPresets() { return m_Presets; }

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
