/*
 * Wraps one opened AEffect record as the framework's hosted plug-in, asking the plug-in's
 * dispatcher for texts, programs and state. Construction runs in a fixed order: attach and open
 * the instance, build the processor over it, mark the adapter ready, then describe it, create the
 * editor and list the presets. Saving and restoring split on the program-chunk flag: either the
 * plug-in's own chunk, or one value per parameter through the processor's parameter adapters.
 * Destruction detaches first and releases the bundle last.
 */
#include "Zolva/Audio/PluginHost/VSTHost/Module/CVSTPluginAdapter.h"

#include <cstring>
#include <memory>

#include "VST2/EffectOpcodes.h"
#include "Zolva/Audio/PluginHost/Processing/HostedStateChunk.h"
#include "Zolva/Audio/PluginHost/PropertyValue/CHostedStateData.h"
#include "Zolva/Audio/DSP/Properties/EFilterCategory.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTHostCallback.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTStateKeys.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

using PluginHost::CHostedStateData;

namespace {

// Bytes of the buffer the plug-in's texts are asked into.
const int kVSTTextBytes = 255;

// The framework's category for the plug-in's category answer (effGetPlugCategory).
int VSTCategoryOf(VstIntPtr answer)
{
    switch (answer)
    {
    case 0:
        return DSP::kCategoryUnclassified;
    case 1:
        return DSP::kCategoryEffect;
    case 2:
        return DSP::kCategoryInstrument;
    case 3:
        return DSP::kCategoryAnalysis;
    case 4:
        return DSP::kCategoryMastering;
    case 11:
        return DSP::kCategoryGenerator;
    default:
        // Spacializer, room effects, surround, restoration, offline, shell, and anything unknown.
        return DSP::kCategoryOther;
    }
}

} // namespace

AEffect* CVSTPluginAdapter::OpenVSTInstance(AEffect* effect, CVSTPluginAdapter* adapter)
{
    // Set before effOpen, so a callback made while opening already finds the adapter. HostCallback
    // still treats it as absent, because m_Ready is declared before m_pEffect and is therefore
    // already false; keep that member order.
    effect->resvd1 = reinterpret_cast<VstIntPtr>(adapter);
    effect->resvd2 = 0;
    if (effect->dispatcher)
        effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    return effect;
}

CVSTPluginAdapter::CVSTPluginAdapter(AEffect* effect, System::BundleHandle bundle, const char* fallbackName)
    : m_Ready(false),
      m_pEffect(OpenVSTInstance(effect, this)),
      m_ProductInfo("", "", "", "", "", DSP::kCategoryUnclassified),
      m_Bundle(bundle),
      m_Processor(effect, &HostCallback),
      m_pEditor(nullptr),
      m_StateVersion(kVSTStateVersion)
{
    // All members are initialised by now, so callbacks raised by the questions below may reach the
    // processor. The release store pairs with the acquire load in IsReady. m_pEditor is still null
    // at this point, which the callback checks for.
    m_Ready.store(true, std::memory_order_release);
    Describe(fallbackName);
    if (m_pEffect->flags & effFlagsHasEditor)
        m_pEditor = new CVSTEditorAdapter(m_pEffect);
    BuildPresets();
}

CVSTPluginAdapter::~CVSTPluginAdapter()
{
    // Cleared first, so callbacks made while the editor is destroyed or during effClose find no
    // adapter and get the defaults.
    m_pEffect->resvd1 = 0;
    delete m_pEditor;
    m_pEditor = nullptr;
    Dispatch(effClose, 0, 0, nullptr);
    // Comes after effClose, because the dispatcher called there is code of this bundle.
    System::ReleaseBundle(m_Bundle);
}

VstIntPtr CVSTPluginAdapter::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr) const
{
    // An instance without a dispatcher answers 0, which the callers take as no text, category 0,
    // an empty chunk or program 0.
    return m_pEffect->dispatcher ? m_pEffect->dispatcher(m_pEffect, opcode, index, value, ptr, 0.0f) : 0;
}

bool CVSTPluginAdapter::HasProgramChunks() const { return (m_pEffect->flags & effFlagsProgramChunks) != 0; }

void CVSTPluginAdapter::Describe(const char* fallbackName)
{
    char text[kVSTTextBytes];
    // Each call clears and refills the same buffer, so an answer must be handed on before the next
    // question overwrites it.
    const auto ask = [&](VstInt32 opcode) -> const char* {
        std::memset(text, 0, sizeof(text));
        Dispatch(opcode, 0, 0, text);
        // A plug-in that fills the whole buffer is cut to 254 characters.
        text[sizeof(text) - 1] = '\0';
        return text;
    };
    const char* name = ask(effGetEffectName);
    m_ProductInfo.SetName(name[0] ? name : (fallbackName ? fallbackName : ""));
    const char* vendor = ask(effGetVendorString);
    m_ProductInfo.SetCopyright(vendor);
    m_ProductInfo.SetManufacturer(vendor);
    m_ProductInfo.SetDescription(ask(effGetProductString));
    int category = VSTCategoryOf(Dispatch(effGetPlugCategory, 0, 0, nullptr));
    // The synth flag outranks the category answer: a plug-in that answers 1 (effect) but carries
    // the flag is listed as an instrument.
    if (m_pEffect->flags & effFlagsIsSynth)
        category = DSP::kCategoryInstrument;
    m_ProductInfo.SetCategory(category);
}

void CVSTPluginAdapter::BuildPresets()
{
    const int count = m_pEffect->numPrograms;
    // A count of 100000 is still listed; 0, a negative count or 100001 leaves the presets empty.
    if (count <= 0 || count > kMaxPrograms)
        return;
    m_Presets.GetVector().Resize(count, true);
    // Stores just the index and the instance; the plug-in is not asked for a name until GetName
    // runs.
    for (int i = 0; i < count; ++i)
        m_Presets.GetVector()[i] = CVSTPreset(i, m_pEffect);
}

int CVSTPluginAdapter::GetUniqueID() const { return m_pEffect->uniqueID; }

bool CVSTPluginAdapter::Serialize(Serialization::IWriteDataStream& stream) const
{
    // In these chained writes the call stands before "&& result", so a failed write does not keep
    // the later keys from being written.
    bool result = stream.WriteInt(CHostedStateData::kStateVersionKey, kVSTStateVersion);
    result = stream.WriteBool(CHostedStateData::kStateBypassedKey, m_Processor.IsBypassed()) && result;
    result = stream.WriteInt(kVSTStateUniqueIDKey, m_pEffect->uniqueID) && result;
    if (HasProgramChunks())
    {
        // The plug-in points data at its own memory and answers the size; the bytes are written
        // before the plug-in is called again.
        void* data = nullptr;
        const VstIntPtr size = Dispatch(effGetChunk, 0, 0, &data);
        // Gives the zero-length write a valid pointer. The chunk key is written even when the
        // plug-in answers no size or no data.
        static const char kNoBytes[1] = {0};
        if (size > static_cast<VstIntPtr>(DSP::kMaxHostedStateChunkSize))
            result = false; // restoring would refuse it
        else if (size > 0 && data)
            result = stream.WriteData(CHostedStateData::kStateChunkKey, data, static_cast<unsigned>(size)) && result;
        else
            result = stream.WriteData(CHostedStateData::kStateChunkKey, kNoBytes, 0) && result;
    }
    else
    {
        // Serialize is const but the accessor is reached through a non-const processor; the values
        // are just read here.
        CVSTHostParamsAdapter& params = const_cast<CVSTAudioProcessor&>(m_Processor).GetParamsAdapter();
        char key[kVSTParameterKeyBytes];
        for (int i = 0; i < params.GetCount(); ++i)
        {
            FormatVSTParameterKey(i, key);
            result = stream.WriteDouble(key, params.GetAdapter(i).GetValue()) && result;
        }
    }
    result = stream.WriteInt(kVSTStateProgramNumberKey, static_cast<int>(Dispatch(effGetProgram, 0, 0, nullptr))) &&
             result;
    char name[kVSTProgramNameBytes];
    std::memset(name, 0, sizeof(name));
    Dispatch(effGetProgramName, 0, 0, name);
    name[sizeof(name) - 1] = '\0';
    result = stream.WriteString(kVSTStateProgramNameKey, name) && result;
    return result;
}

// Restores in the order identity, version, bypass, chunk, program, parameters. Apart from a
// foreign identity, a missing key does not stop the restore: what is present is applied, and the
// gap shows in the result.
bool CVSTPluginAdapter::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    // The identity first: a state of another plug-in changes nothing, not even bypass.
    int uniqueID = 0;
    const bool hasUniqueID = stream.ReadInt(kVSTStateUniqueIDKey, uniqueID);
    // A missing identity is no refusal: the restore goes on, but a stream that is not incremental
    // then ends with false.
    if (hasUniqueID && uniqueID != m_pEffect->uniqueID)
        return false;

    int version = 0;
    // A full state without a version key counts as version 1, while an incremental one keeps the
    // version of the state restored before it.
    if (stream.ReadInt(CHostedStateData::kStateVersionKey, version))
        m_StateVersion = version;
    else if (!incremental)
        m_StateVersion = 1;

    bool bypassed = false;
    bool result = stream.ReadBool(CHostedStateData::kStateBypassedKey, bypassed);
    if (result)
        m_Processor.SetBypass(bypassed);
    result = result && hasUniqueID;

    bool refused = false;
    if (HasProgramChunks())
    {
        std::unique_ptr<char[]> data;
        unsigned size = 0;
        const DSP::EHostedStateChunk chunk =
            DSP::ReadHostedStateChunk(stream, CHostedStateData::kStateChunkKey, data, size);
        // Index 1 hands over a single program's chunk, 0 the whole bank. A state of version 1
        // therefore goes in as a program, one of version 2 as a bank.
        if (chunk == DSP::kHostedStateChunkRead && size > 0)
            Dispatch(effSetChunk, m_StateVersion < 2 ? 1 : 0, static_cast<VstIntPtr>(size), data.get());
        refused = chunk == DSP::kHostedStateChunkRefused;
        result = result && chunk == DSP::kHostedStateChunkRead;
    }

    // The program is selected before it is named, because effSetProgramName renames the current
    // program. Missing program keys do not count against the result.
    if (m_StateVersion > 1)
    {
        int program = 0;
        if (stream.ReadInt(kVSTStateProgramNumberKey, program))
            Dispatch(effSetProgram, 0, program, nullptr);
        std::unique_ptr<char[]> name;
        if (stream.ReadString(kVSTStateProgramNameKey, name))
        {
            // The plug-in reads at most a program name's bytes.
            char text[kVSTProgramNameBytes];
            std::memset(text, 0, sizeof(text));
            // Copies at most one byte less than the buffer, so the last zero from memset stays as
            // terminator; a null name is handed over as an empty text.
            if (name)
                std::strncpy(text, name.get(), sizeof(text) - 1);
            Dispatch(effSetProgramName, 0, 0, text);
        }
    }

    // Parameter values come after the program selection, which would otherwise replace them with
    // the program's own values.
    if (!HasProgramChunks())
    {
        CVSTHostParamsAdapter& params = m_Processor.GetParamsAdapter();
        char key[kVSTParameterKeyBytes];
        for (int i = 0; i < params.GetCount(); ++i)
        {
            FormatVSTParameterKey(i, key);
            double value = 0.0;
            const bool present = stream.ReadDouble(key, value);
            // A parameter without a key keeps its current value.
            if (present)
                params.GetAdapter(i).SetValue(value);
            result = result && present;
        }
    }
    // Tested before the incremental case, so a refused chunk answers false even for an incremental
    // stream. Bypass and program may have been applied by then.
    if (refused)
        return false;
    return result || incremental;
}

const DSP::IConstFilterProductInfo& CVSTPluginAdapter::GetProductInfo() const { return m_ProductInfo; }

Plugin::IAudioProcessor& CVSTPluginAdapter::GetAudioProcessor() { return m_Processor; }

Plugin::IPluginEditor* CVSTPluginAdapter::GetEditor() { return m_pEditor; }

Containers::IVector<Plugin::IPreset>& CVSTPluginAdapter::GetPresets() { return m_Presets; }

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
