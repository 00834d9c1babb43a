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

} // namespace

CInstanceState::CInstanceState(CAudioPluginInternalsBase& owner) : m_Owner(owner), m_Reading(false) {}

bool CInstanceState::Write(Serialization::IWriteDataStream& stream, const char* presetName) const
{
    Core::CAutoLock io(m_IOLock);
    CAudioPluginInternalsBase& o = m_Owner;
    const CInstancePresets& presets = o.m_Presets;
    bool result = stream.WriteInt("version", kStateVersion);
    {
        Core::CAutoLock lock(o.m_StateLock);
        result = stream.WriteString("progName", presetName ? presetName : presets.GetCurrentName().GetString()) &&
                 result;
        if (IsUndoContext(stream.GetContext()))
            stream.WriteString("currentPresetFilePath", presets.GetCurrentFilePath().GetString());
    }

    IMIDIController& controller = o.m_MIDIController;
    const bool inputDefault = o.m_MIDIInputUsesDefaults.GetValue();
    result = stream.WriteBool("MIDIInputDefault", inputDefault) && result;
    if (!inputDefault)
        result = stream.WriteObject("MIDIInputSettings", Serialization::TVectorSerializer<InputSettingsVector>(
                                                       GetInputVector(controller), "setting")) &&
                 result;
    const bool outputDefault = o.m_MIDIOutputUsesDefaults.GetValue();
    result = stream.WriteBool("MIDIOutputDefault", outputDefault) && result;
    if (!outputDefault)
        result =
            stream.WriteObject("MIDIOutputSettings", Serialization::TVectorSerializer<OutputSettingsVector>(
                                                        GetOutputVector(controller), "setting")) &&
            result;

    if (o.m_pHostInputParams)
        result = stream.WriteObject("inputParams", CInputParamsSerializer(o.m_pHostInputParams)) && result;

    result = stream.WriteObject("inputStrings", CInputStringsSerializer(o.m_InputStrings)) && result;
    result = stream.WriteObject("inputCurves", TInputObjectsSerializer<InputCurvesFactories>(o.m_InputCurves)) &&
             result;
    result =
        stream.WriteObject("inputSurfaces", TInputObjectsSerializer<InputSurfacesFactories>(o.m_InputSurfaces)) &&
        result;
    result = stream.WriteObject("inputCustomProperties",
                                TInputObjectsSerializer<InputPropertiesFactories>(o.m_InputProperties)) &&
             result;

    Serialization::ISerializable* internalState = o.m_pFilter ? o.m_pFilter->GetInternalState() : nullptr;
    if (internalState && o.m_DSPLockNeeded)
    {
        Core::CAutoLock dsp(o.m_DSPLock);
        result = stream.WriteObject("internalDSPState", *internalState) && result;
    }

    const Serialization::ISerialize* model = dynamic_cast<const Serialization::ISerialize*>(o.m_pPluginModel);
    const CEmptyState noModel;
    result = stream.WriteObject("model", model ? *model : static_cast<const Serialization::ISerialize&>(noModel)) &&
             result;
    if (o.m_pEditor)
        result = stream.WriteObject("GUI", *o.m_pEditor) && result;
    return result;
}

bool CInstanceState::IsForThisInstance(const Serialization::IReadDataStream& stream) const
{
    // The saved format names no parameters: the count tells one edition (or product) from another. Undo
    // snapshots (incremental) are the instance's own.
    CStoredParamsCount stored;
    if (stream.IsIncremental() || !stream.ReadObject("inputParams", stored) || !stored.m_Found)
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
    CInstancePresets& presets = o.m_Presets;
    m_Reading.store(true);
    o.m_MIDI.ForgetLastCCValues();
    if (o.m_pEditor)
        o.m_pEditor->BeginStateLoad();
    if (o.m_pPluginModel)
        o.m_pPluginModel->SetEnabled(false);

    const bool incremental = stream.IsIncremental();
    int version = 0;
    stream.ReadInt("version", version);

    {
        Core::CAutoLock lock(o.m_StateLock);
        char* text = nullptr;
        if (stream.ReadString("progName", text))
            presets.SetCurrentName(text ? text : "");
        else if (!incremental)
            presets.SetCurrentName("Default");
        delete[] text;
        text = nullptr;
        if (IsUndoContext(stream.GetContext()))
        {
            if (stream.ReadString("currentPresetFilePath", text))
                presets.SetCurrentFilePath(text ? text : "");
            else if (!incremental)
                presets.SetCurrentFilePath("");
            delete[] text;
        }
        else
            presets.SetCurrentFilePath("");
    }
    presets.NotifyPresetChanged();

    IMIDIController& controller = o.m_MIDIController;
    CAudioPluginDefaultSettings* defaults = o.m_pStaticSettings ? &o.m_pStaticSettings->GetDefaultSettings() : nullptr;
    ReadCCSettings(stream, "MIDIInputDefault", "MIDIInputSettings", o.m_MIDIInputUsesDefaults,
                   GetInputVector(controller), [&] {
                       if (defaults)
                           defaults->GetInputCCSettings(controller.GetInputCCSettings());
                   });
    ReadCCSettings(stream, "MIDIOutputDefault", "MIDIOutputSettings", o.m_MIDIOutputUsesDefaults,
                   GetOutputVector(controller), [&] {
                       if (defaults)
                           defaults->GetOutputCCSettings(controller.GetOutputCCSettings());
                   });

    bool paramsRead = false;
    if (o.m_pHostInputParams)
    {
        CInputParamsSerializer params(o.m_pHostInputParams);
        paramsRead = stream.ReadObject("inputParams", params);
        if (!paramsRead && !incremental)
        {
            const Serialization::CMemDataObject empty;
            params.DeSerialize(empty);
        }
    }

    if (version > 2 || incremental)
    {
        CInputStringsDeSerializer strings(o.m_InputStrings);
        stream.ReadObject("inputStrings", strings);
        TInputObjectsDeSerializer<InputCurvesFactories> curves(o.m_InputCurves);
        stream.ReadObject("inputCurves", curves);
        TInputObjectsDeSerializer<InputSurfacesFactories> surfaces(o.m_InputSurfaces);
        stream.ReadObject("inputSurfaces", surfaces);
        DSP::AudioInitInfo info;
        o.GetAudioInitConfig(info);
        CCustomPropertyValuePostCreateCallback callback(o.m_pPluginModel, &info);
        TInputObjectsDeSerializer<InputPropertiesFactories> properties(o.m_InputProperties, &callback);
        stream.ReadObject("inputCustomProperties", properties);
    }
    else
        o.ResetInputObjectsToDefaults();

    bool dspStateRead = false;
    Serialization::ISerializable* internalState = o.m_pFilter ? o.m_pFilter->GetInternalState() : nullptr;
    if (internalState && o.m_DSPLockNeeded && (version > 3 || incremental))
    {
        Core::CAutoLock dsp(o.m_DSPLock);
        dspStateRead = stream.ReadObject("internalDSPState", *internalState);
    }

    if (Serialization::IDeSerialize* model = dynamic_cast<Serialization::IDeSerialize*>(o.m_pPluginModel))
    {
        if (!stream.ReadObject("model", *model) && !incremental)
        {
            const Serialization::CMemDataObject empty;
            model->DeSerialize(empty);
        }
    }
    if (o.m_pEditor)
    {
        if (!stream.ReadObject("GUI", *o.m_pEditor) && !incremental)
        {
            const Serialization::CMemDataObject empty;
            o.m_pEditor->DeSerialize(empty);
        }
    }

    if (o.m_pPluginModel)
    {
        o.m_pPluginModel->SetEnabled(true);
        // Enabling the model brings the targets of its links up to date, input parameters among them (a link into
        // "dsp.input3", say); the stored values win over that, so that a state reads back as it was saved.
        if (paramsRead)
        {
            CInputParamsSerializer params(o.m_pHostInputParams);
            stream.ReadObject("inputParams", params);
        }
    }
    if (o.m_pEditor)
        o.m_pEditor->EndStateLoad();
    if (dspStateRead)
    {
        if (Core::ICommand* notifier = o.m_pHostNotifier.load())
            notifier->Execute();
    }
    m_Reading.store(false);
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
