// The instance state of the instance internals: the named-key record of everything a user can set, written into
// and read from any data stream (host chunk, preset file, undo snapshot).

#include "Zolva/Audio/Plugin/Settings/CAudioPluginDefaultSettings.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/State/CCustomPropertyValuePostCreateCallback.h"
#include "Zolva/Audio/Plugin/State/CInputParamsSerializer.h"
#include "Zolva/Audio/Plugin/State/CInputStringsDeSerializer.h"
#include "Zolva/Audio/Plugin/State/CInputStringsSerializer.h"
#include "Zolva/Audio/Plugin/IAudioPluginModel.h"
#include "Zolva/Audio/Plugin/IPluginGUI.h"
#include "Zolva/Audio/Plugin/State/TInputObjectsDeSerializer.h"
#include "Zolva/Audio/Plugin/State/TInputObjectsSerializer.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Serialization/CMemDataObject.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/TVectorDeSerializer.h"
#include "Zolva/Core/Serialization/TVectorSerializer.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// DeSerialize compares the stored number: above 2 the input strings, curves, surfaces and custom
// properties are read, above 3 the DSP state as well. A change of the format needs a higher number
// and a matching test there.
const int kStateVersion = 4;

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

// GetVector returns a reference, which has to be stripped before the type can serve as the
// argument of the vector serializers.
typedef std::remove_reference<decltype(std::declval<CMIDIController::InputSettings&>().GetVector())>::type
    InputSettingsVector;
typedef std::remove_reference<decltype(std::declval<CMIDIController::OutputSettings&>().GetVector())>::type
    OutputSettingsVector;

// The controller's own vectors of settings (one per input parameter, one per output parameter).
InputSettingsVector& GetInputVector(IMIDIController& controller)
{
    // The downcast is valid only for settings that really are of the CMIDIController type. The
    // callers here pass the m_MIDIController member, which meets this.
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
    // Starts from the current flag, so a stream without the key leaves the choice between global
    // and own settings as it was.
    bool value = usesDefaults.GetValue();
    stream.ReadBool(defaultKey, value);
    usesDefaults.SetValue(value);
    // Mirrors Serialize, which leaves the settings out while the flag is set: there is nothing to
    // read then, and the defaults are fetched instead.
    if (value)
        copyDefaults();
    else
    {
        // The element name "setting" must equal the one Serialize gives its vector writers.
        Serialization::TVectorDeSerializer<Vector> reader(settings, "setting");
        stream.ReadObject(settingsKey, reader);
    }
}

} // namespace

// Writes the record under the keys that DeSerialize looks up. Each write stands to the left of "&&
// result", so it is still carried out after an earlier one has failed, and the failure is kept in
// the return value. The state lock covers only name and path, and the DSP lock only the internal
// DSP state.
bool CAudioPluginInternalsBase::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool result = stream.WriteInt("version", kStateVersion);
    {
        Core::CAutoLock lock(m_StateLock);
        result = stream.WriteString("progName", m_CurrentPresetName.GetString()) && result;
        // Only undo snapshots carry the file path. Host chunks and preset files leave it out, and
        // DeSerialize clears the path when it reads them.
        if (IsUndoContext(stream.GetContext()))
            stream.WriteString("currentPresetFilePath", m_CurrentPresetFilePath.GetString());
    }

    // The cast is needed because this method is const while the accessors of the settings vectors
    // take a non-const controller.
    IMIDIController& controller = const_cast<CMIDIController&>(m_MIDIController);
    const bool inputDefault = m_MIDIInputUsesDefaults.GetValue();
    result = stream.WriteBool("MIDIInputDefault", inputDefault) && result;
    // Own settings are stored only while the global defaults are not in use; otherwise the flag
    // alone is enough to restore this side.
    if (!inputDefault)
        result = stream.WriteObject("MIDIInputSettings", Serialization::TVectorSerializer<InputSettingsVector>(
                                                       GetInputVector(controller), "setting")) &&
                 result;
    const bool outputDefault = m_MIDIOutputUsesDefaults.GetValue();
    result = stream.WriteBool("MIDIOutputDefault", outputDefault) && result;
    if (!outputDefault)
        result =
            stream.WriteObject("MIDIOutputSettings", Serialization::TVectorSerializer<OutputSettingsVector>(
                                                        GetOutputVector(controller), "setting")) &&
            result;

    if (m_pHostInputParams)
        result = stream.WriteObject("inputParams", CInputParamsSerializer(m_pHostInputParams)) && result;

    // As with the controller above, the serializers are given non-const containers.
    CAudioPluginInternalsBase& self = const_cast<CAudioPluginInternalsBase&>(*this);
    result = stream.WriteObject("inputStrings", CInputStringsSerializer(self.m_InputStrings)) && result;
    result = stream.WriteObject("inputCurves", TInputObjectsSerializer<InputCurvesFactories>(self.m_InputCurves)) &&
             result;
    result =
        stream.WriteObject("inputSurfaces", TInputObjectsSerializer<InputSurfacesFactories>(self.m_InputSurfaces)) &&
        result;
    result = stream.WriteObject("inputCustomProperties",
                                TInputObjectsSerializer<InputPropertiesFactories>(self.m_InputProperties)) &&
             result;

    Serialization::ISerializable* internalState = m_pFilter ? m_pFilter->GetInternalState() : nullptr;
    // DeSerialize makes the same test of m_DSPLockNeeded, so an instance without that flag neither
    // writes nor reads this key. The lock keeps other holders of m_DSPLock out while the state is
    // written.
    if (internalState && m_DSPLockNeeded)
    {
        Core::CAutoLock dsp(m_DSPLock);
        result = stream.WriteObject("internalDSPState", *internalState) && result;
    }

    // Gives null both for a missing model and for one that cannot be serialized; either way the
    // key is written with an empty object.
    const Serialization::ISerialize* model = dynamic_cast<const Serialization::ISerialize*>(m_pPluginModel);
    const CEmptyState noModel;
    result = stream.WriteObject("model", model ? *model : static_cast<const Serialization::ISerialize&>(noModel)) &&
             result;
    if (m_pEditor)
        result = stream.WriteObject("GUI", *m_pEditor) && result;
    return result;
}

// Restores the record inside a bracket: the reading flag is raised, the editor is told that a load
// begins and the model is disabled, and the end undoes these steps. Absent keys are not errors, so
// the result is always true. An incremental stream leaves parts it does not mention as they are,
// while in a full one a missing part is generally reset.
bool CAudioPluginInternalsBase::DeSerialize(const Serialization::IReadDataStream& stream)
{
    m_ReadingState.store(true);
    ForgetLastCCValues();
    if (m_pEditor)
        m_pEditor->BeginStateLoad();
    if (m_pPluginModel)
        m_pPluginModel->SetEnabled(false);

    const bool incremental = stream.IsIncremental();
    // A stream without the key counts as version 0, and so as older than each version tested
    // below, unless it is incremental.
    int version = 0;
    stream.ReadInt("version", version);

    {
        Core::CAutoLock lock(m_StateLock);
        // The text that ReadString hands over is an array to be freed here; delete[] on a pointer
        // that is still null does nothing.
        char* text = nullptr;
        if (stream.ReadString("progName", text))
            m_CurrentPresetName.Assign(text ? text : "");
        else if (!incremental)
            m_CurrentPresetName.Assign("Default");
        delete[] text;
        // Cleared before the second read: if that read left the pointer untouched, the delete[]
        // after it would free the same array twice.
        text = nullptr;
        if (IsUndoContext(stream.GetContext()))
        {
            if (stream.ReadString("currentPresetFilePath", text))
                m_CurrentPresetFilePath.Assign(text ? text : "");
            else if (!incremental)
                m_CurrentPresetFilePath.Assign("");
            delete[] text;
        }
        else
            m_CurrentPresetFilePath.Assign("");
    }
    // Sent outside the lock, with name and path in place but before the parameters below are read,
    // so listeners should not expect the new parameter values yet.
    m_PresetChangedEvent.Notify();

    IMIDIController& controller = m_MIDIController;
    // Without static settings the two callbacks below copy nothing, and the controller keeps its
    // present CC settings.
    CAudioPluginDefaultSettings* defaults = m_pStaticSettings ? &m_pStaticSettings->GetDefaultSettings() : nullptr;
    ReadCCSettings(stream, "MIDIInputDefault", "MIDIInputSettings", m_MIDIInputUsesDefaults,
                   GetInputVector(controller), [&] {
                       if (defaults)
                           defaults->GetInputCCSettings(controller.GetInputCCSettings());
                   });
    ReadCCSettings(stream, "MIDIOutputDefault", "MIDIOutputSettings", m_MIDIOutputUsesDefaults,
                   GetOutputVector(controller), [&] {
                       if (defaults)
                           defaults->GetOutputCCSettings(controller.GetOutputCCSettings());
                   });

    if (m_pHostInputParams)
    {
        CInputParamsSerializer params(m_pHostInputParams);
        // When a full stream lacks the key, an empty object is read instead, so the serializer
        // meets every parameter as absent. The model and the editor are treated the same way
        // further down.
        if (!stream.ReadObject("inputParams", params) && !incremental)
        {
            const Serialization::CMemDataObject empty;
            params.DeSerialize(empty);
        }
    }

    // Version 2 resets these objects, version 3 reads them but no DSP state, and version 4 reads
    // both. The incremental test matters because such a stream may omit the version, which then
    // stays 0.
    if (version > 2 || incremental)
    {
        CInputStringsDeSerializer strings(m_InputStrings);
        stream.ReadObject("inputStrings", strings);
        TInputObjectsDeSerializer<InputCurvesFactories> curves(m_InputCurves);
        stream.ReadObject("inputCurves", curves);
        TInputObjectsDeSerializer<InputSurfacesFactories> surfaces(m_InputSurfaces);
        stream.ReadObject("inputSurfaces", surfaces);
        // The callback receives the address of this record, so the record has to stay alive until
        // the custom properties have been read.
        const DSP::AudioInitInfo info = MakeAudioInitInfo();
        CCustomPropertyValuePostCreateCallback callback(m_pPluginModel, &info);
        TInputObjectsDeSerializer<InputPropertiesFactories> properties(m_InputProperties, &callback);
        stream.ReadObject("inputCustomProperties", properties);
    }
    else
        ResetInputObjectsToDefaults();

    // Remembers the outcome so that the host is notified only after the DSP lock is released and
    // the load has ended.
    bool dspStateRead = false;
    Serialization::ISerializable* internalState = m_pFilter ? m_pFilter->GetInternalState() : nullptr;
    if (internalState && m_DSPLockNeeded && (version > 3 || incremental))
    {
        Core::CAutoLock dsp(m_DSPLock);
        dspStateRead = stream.ReadObject("internalDSPState", *internalState);
    }

    // A missing model, or one that cannot be deserialized, is skipped and its key ignored.
    if (Serialization::IDeSerialize* model = dynamic_cast<Serialization::IDeSerialize*>(m_pPluginModel))
    {
        if (!stream.ReadObject("model", *model) && !incremental)
        {
            const Serialization::CMemDataObject empty;
            model->DeSerialize(empty);
        }
    }
    if (m_pEditor)
    {
        if (!stream.ReadObject("GUI", *m_pEditor) && !incremental)
        {
            const Serialization::CMemDataObject empty;
            m_pEditor->DeSerialize(empty);
        }
    }

    // The model is enabled before the editor ends its load, so the editor finishes with a working
    // model.
    if (m_pPluginModel)
        m_pPluginModel->SetEnabled(true);
    if (m_pEditor)
        m_pEditor->EndStateLoad();
    if (dspStateRead)
    {
        // The atomic pointer is loaded once, so the pointer that is tested is also the one that is
        // executed.
        if (Core::ICommand* notifier = m_pHostNotifier.load())
            notifier->Execute();
    }
    // Lowered last, so code that runs during the notification above still sees a state load in
    // progress.
    m_ReadingState.store(false);
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
