// The instance state of the instance internals: the named-key record of everything a user can set, written into
// and read from any data stream (host chunk, preset file, undo snapshot).

#include "Zolva/Audio/Plugin/State/CInstanceState.h"

#include "Zolva/Audio/Plugin/IAudioPluginModel.h"
#include "Zolva/Audio/Plugin/Model/CAudioPluginModel.h"
#include "Zolva/Audio/Plugin/IPluginGUI.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/Settings/CAudioPluginDefaultSettings.h"
#include "Zolva/Audio/Plugin/State/CCustomPropertyValuePostCreateCallback.h"
#include "Zolva/Audio/Plugin/State/CInputParamsSerializer.h"
#include "Zolva/Audio/Plugin/State/CInputStringsDeSerializer.h"
#include "Zolva/Audio/Plugin/State/CInputStringsSerializer.h"
#include "Zolva/Audio/Plugin/State/TInputObjectsDeSerializer.h"
#include "Zolva/Audio/Plugin/State/TInputObjectsSerializer.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Containers/TVectorDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TVectorSerializer.h"

#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

const int kStateVersion = 4;

typedef CAudioPluginInternalsBase::CInputParamsSerializer CInputParamsSerializer;
typedef CAudioPluginInternalsBase::InputCurvesFactories InputCurvesFactories;
typedef CAudioPluginInternalsBase::InputSurfacesFactories InputSurfacesFactories;
typedef CAudioPluginInternalsBase::InputPropertiesFactories InputPropertiesFactories;

// Whether the stream carries the undo context ("ApplicativeContext" = "Undo").
bool IsUndoContext(const Containers::IConstNamedAttributes* context)
{
    if (!context)
        return false;
    const char* value = context->GetValue("ApplicativeContext");
    return value && std::strcmp(value, "Undo") == 0;
}

// The state of a part of the instance that is not there (the plug-in model before it is built): written as an
// empty object, so that the saved format is the same with and without it.
class CEmptyState : public virtual Serialization::ISerialize
{
public:
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
};

// Reads only the stored number of input parameters ("count" of "inputParams").
class CStoredParamsCount : public virtual Serialization::IDeSerialize
{
public:
    CStoredParamsCount() : m_Found(false), m_Count(0) {}
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        m_Found = stream.ReadInt("count", m_Count);
        return true;
    }
    bool m_Found;
    int m_Count;
};

typedef std::remove_reference<decltype(std::declval<CMIDIController::InputSettings&>().GetVector())>::type
    InputSettingsVector;
typedef std::remove_reference<decltype(std::declval<CMIDIController::OutputSettings&>().GetVector())>::type
    OutputSettingsVector;

// The controller's own vectors of settings (one per input parameter, one per output parameter).
InputSettingsVector& GetInputVector(IMIDIController& controller)
{
    return static_cast<CMIDIController::InputSettings&>(controller.GetInputCCSettings()).GetVector();
}

OutputSettingsVector& GetOutputVector(IMIDIController& controller)
{
    return static_cast<CMIDIController::OutputSettings&>(controller.GetOutputCCSettings()).GetVector();
}

// One side of the MIDI CC settings: the uses-defaults flag (an absent key keeps it), then either the global
// defaults (copyDefaults) or the stored settings read into the existing ones.
template <class Vector, class CopyDefaults>
void ReadCCSettings(const Serialization::IReadDataStream& stream, const char* defaultKey, const char* settingsKey,
                    Core::TIValue<bool>& usesDefaults, Vector& settings, CopyDefaults copyDefaults)
{
    bool value = usesDefaults.GetValue();
    stream.ReadBool(defaultKey, value);
    usesDefaults.SetValue(value);
    if (value)
        copyDefaults();
    else
    {
        Serialization::TVectorDeSerializer<Vector> reader(settings, "setting");
        stream.ReadObject(settingsKey, reader);
    }
}

// The current preset's name and, in an undo snapshot, its file path (under the state lock). A complete state
// without them names the preset "Default" and no file.
void ReadPresetNames(const Serialization::IReadDataStream& stream, CAudioPluginInternalsBase& owner)
{
    const bool incremental = stream.IsIncremental();
    CInstancePresets& presets = owner.GetPresets();
    {
        Core::CAutoLock lock(owner.GetStateLock());
        std::unique_ptr<char[]> text;
        if (stream.ReadString("progName", text))
            presets.SetCurrentName(text ? text.get() : "");
        else if (!incremental)
            presets.SetCurrentName("Default");
        if (IsUndoContext(stream.GetContext()))
        {
            text.reset();
            if (stream.ReadString("currentPresetFilePath", text))
                presets.SetCurrentFilePath(text ? text.get() : "");
            else if (!incremental)
                presets.SetCurrentFilePath("");
        }
        else
            presets.SetCurrentFilePath("");
    }
    presets.NotifyPresetChanged();
}

// Both sides of the MIDI CC settings.
void ReadAllCCSettings(const Serialization::IReadDataStream& stream, CAudioPluginInternalsBase& owner)
{
    IMIDIController& controller = owner.GetMIDIController();
    IStaticSettings* settings = owner.GetStaticSettings();
    CAudioPluginDefaultSettings* defaults = settings ? &settings->GetDefaultSettings() : nullptr;
    ReadCCSettings(stream, "MIDIInputDefault", "MIDIInputSettings", owner.GetMIDIInputUsesDefaults(),
                   GetInputVector(controller), [&] {
                       if (defaults)
                           defaults->GetInputCCSettings(controller.GetInputCCSettings());
                   });
    ReadCCSettings(stream, "MIDIOutputDefault", "MIDIOutputSettings", owner.GetMIDIOutputUsesDefaults(),
                   GetOutputVector(controller), [&] {
                       if (defaults)
                           defaults->GetOutputCCSettings(controller.GetOutputCCSettings());
                   });
}

// The host input parameters; a complete state without them sets every one to its default. True when they were
// read.
bool ReadInputParams(const Serialization::IReadDataStream& stream, CAudioPluginInternalsBase& owner)
{
    if (!owner.GetHostInputParams())
        return false;
    CInputParamsSerializer params(owner.GetHostInputParams());
    const bool read = stream.ReadObject("inputParams", params);
    if (!read && !stream.IsIncremental())
    {
        const Serialization::CMemDataObject empty;
        params.DeSerialize(empty);
    }
    return read;
}

// The input strings, curves, surfaces and custom properties (states before version 3 hold none: every one goes
// to its default).
void ReadInputObjects(const Serialization::IReadDataStream& stream, int version, CAudioPluginInternalsBase& owner)
{
    if (version <= 2 && !stream.IsIncremental())
    {
        owner.ResetInputObjectsToDefaults();
        return;
    }
    CInputStringsDeSerializer strings(owner.GetInputStrings());
    stream.ReadObject("inputStrings", strings);
    TInputObjectsDeSerializer<InputCurvesFactories> curves(owner.GetInputCurves());
    stream.ReadObject("inputCurves", curves);
    TInputObjectsDeSerializer<InputSurfacesFactories> surfaces(owner.GetInputSurfaces());
    stream.ReadObject("inputSurfaces", surfaces);
    DSP::AudioInitInfo info;
    owner.GetAudioInitConfig(info);
    CCustomPropertyValuePostCreateCallback callback(owner.GetPluginModel(), &info);
    TInputObjectsDeSerializer<InputPropertiesFactories> properties(owner.GetInputProperties(), &callback);
    stream.ReadObject("inputCustomProperties", properties);
}

// The filter's internal state (version 4 on), under the DSP lock. True when it was read.
bool ReadInternalState(const Serialization::IReadDataStream& stream, int version, CAudioPluginInternalsBase& owner)
{
    DSP::IFilter* filter = owner.GetFilter();
    Serialization::ISerializable* internalState = filter ? filter->GetInternalState() : nullptr;
    if (!internalState || !owner.IsDSPLockNeeded() || (version <= 3 && !stream.IsIncremental()))
        return false;
    owner.LockDSP();
    const bool read = stream.ReadObject("internalDSPState", *internalState);
    owner.UnlockDSP();
    return read;
}

// The object under key, or (complete state) its state from an empty stream.
void ReadOrClear(const Serialization::IReadDataStream& stream, const char* key, Serialization::IDeSerialize& object)
{
    if (!stream.ReadObject(key, object) && !stream.IsIncremental())
    {
        const Serialization::CMemDataObject empty;
        object.DeSerialize(empty);
    }
}

} // namespace

CInstanceState::CInstanceState(CAudioPluginInternalsBase& owner) : m_Owner(owner), m_Reading(false) {}

bool CInstanceState::Write(Serialization::IWriteDataStream& stream, const char* presetName) const
{
    Core::CAutoLock io(m_IOLock);
    CAudioPluginInternalsBase& o = m_Owner;
    const CInstancePresets& presets = o.GetPresets();
    bool result = stream.WriteInt("version", kStateVersion);
    {
        Core::CAutoLock lock(o.GetStateLock());
        result = stream.WriteString("progName", presetName ? presetName : presets.GetCurrentName().GetString()) &&
                 result;
        if (IsUndoContext(stream.GetContext()))
            stream.WriteString("currentPresetFilePath", presets.GetCurrentFilePath().GetString());
    }

    IMIDIController& controller = o.GetMIDIController();
    const bool inputDefault = o.GetMIDIInputUsesDefaults().GetValue();
    result = stream.WriteBool("MIDIInputDefault", inputDefault) && result;
    if (!inputDefault)
        result = stream.WriteObject("MIDIInputSettings", Serialization::TVectorSerializer<InputSettingsVector>(
                                                       GetInputVector(controller), "setting")) &&
                 result;
    const bool outputDefault = o.GetMIDIOutputUsesDefaults().GetValue();
    result = stream.WriteBool("MIDIOutputDefault", outputDefault) && result;
    if (!outputDefault)
        result =
            stream.WriteObject("MIDIOutputSettings", Serialization::TVectorSerializer<OutputSettingsVector>(
                                                        GetOutputVector(controller), "setting")) &&
            result;

    if (o.GetHostInputParams())
        result = stream.WriteObject("inputParams", CInputParamsSerializer(o.GetHostInputParams())) && result;

    result = stream.WriteObject("inputStrings", CInputStringsSerializer(o.GetInputStrings())) && result;
    result = stream.WriteObject("inputCurves", TInputObjectsSerializer<InputCurvesFactories>(o.GetInputCurves())) &&
             result;
    result = stream.WriteObject("inputSurfaces",
                                TInputObjectsSerializer<InputSurfacesFactories>(o.GetInputSurfaces())) &&
             result;
    result = stream.WriteObject("inputCustomProperties",
                                TInputObjectsSerializer<InputPropertiesFactories>(o.GetInputProperties())) &&
             result;

    Serialization::ISerializable* internalState = o.GetFilter() ? o.GetFilter()->GetInternalState() : nullptr;
    if (internalState && o.IsDSPLockNeeded())
    {
        o.LockDSP();
        result = stream.WriteObject("internalDSPState", *internalState) && result;
        o.UnlockDSP();
    }

    const Serialization::ISerialize* model = dynamic_cast<const Serialization::ISerialize*>(o.GetPluginModel());
    const CEmptyState noModel;
    result = stream.WriteObject("model", model ? *model : static_cast<const Serialization::ISerialize&>(noModel)) &&
             result;
    if (o.GetEditor())
        result = stream.WriteObject("GUI", *o.GetEditor()) && result;
    return result;
}

bool CInstanceState::IsForThisInstance(const Serialization::IReadDataStream& stream) const
{
    // The saved format names no parameters: the count tells one edition (or product) from another. Undo
    // snapshots (incremental) are the instance's own.
    if (stream.IsIncremental())
        return true;
    // A later version's state may mean something else by what this version reads.
    int version = 0;
    if (stream.ReadInt("version", version) && version > kStateVersion)
    {
        std::fprintf(stderr,
                     "%s: Cannot read the state: it was saved in version %d of the state format, and this plug-in "
                     "reads versions up to %d; the current state is kept\n",
                     Core::IMessageLog::GetTypeName(Core::IMessageLog::kError), version, kStateVersion);
        return false;
    }
    CStoredParamsCount stored;
    if (!stream.ReadObject("inputParams", stored) || !stored.m_Found)
        return true;
    const int count = m_Owner.GetInputParamsInfo().GetCount();
    if (stored.m_Count == count)
        return true;
    std::fprintf(stderr,
                 "%s: Cannot read the state: it holds %d input parameters where this plug-in has %d (a state of "
                 "another edition or product); the current state is kept\n",
                 Core::IMessageLog::GetTypeName(Core::IMessageLog::kError), stored.m_Count, count);
    return false;
}

bool CInstanceState::Read(const Serialization::IReadDataStream& stream)
{
    Core::CAutoLock io(m_IOLock);
    if (!IsForThisInstance(stream))
        return false;
    CAudioPluginInternalsBase& o = m_Owner;
    CAudioPluginModel* pluginModel = o.GetPluginModel();
    IPluginGUI* editor = o.GetEditor();
    m_Reading.store(true);
    o.GetMIDIDispatch().ForgetLastCCValues();
    if (editor)
        editor->BeginStateLoad();
    if (pluginModel)
        pluginModel->SetEnabled(false);

    int version = 0;
    stream.ReadInt("version", version);
    ReadPresetNames(stream, o);
    ReadAllCCSettings(stream, o);
    const bool paramsRead = ReadInputParams(stream, o);
    ReadInputObjects(stream, version, o);
    const bool dspStateRead = ReadInternalState(stream, version, o);
    if (Serialization::IDeSerialize* model = dynamic_cast<Serialization::IDeSerialize*>(pluginModel))
        ReadOrClear(stream, "model", *model);
    if (editor)
        ReadOrClear(stream, "GUI", *editor);

    if (pluginModel)
    {
        pluginModel->SetEnabled(true);
        // Enabling the model brings the targets of its links up to date, input parameters among them (a link into
        // "dsp.input3", say); the stored values win over that, so that a state reads back as it was saved.
        if (paramsRead)
        {
            CInputParamsSerializer params(o.GetHostInputParams());
            stream.ReadObject("inputParams", params);
        }
    }
    if (editor)
        editor->EndStateLoad();
    if (dspStateRead)
    {
        if (Core::ICommand* notifier = o.GetHostNotifier())
            notifier->Execute();
    }
    m_Reading.store(false);
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
