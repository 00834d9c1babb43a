/*
 * Puts the controller's MIDI state into the skin model under "midi." ids, as the last stage of
 * Run. The last CC message becomes one refreshable object plus two read-only fields that read it.
 * A CC setting becomes up to five writable values, named after the parameter with the same index.
 * Skin edits pass through a timer proxy and a wrapper into the setting, and the proxy's change
 * event drives the commands. Id filter, listeners and descriptor setup are shared with the "dsp."
 * stage.
 */
#include "Zolva/Audio/Plugin/SkinObjects/CPluginObjectsExposure.h"

#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Audio/Plugin/IMIDIController.h"
#include "Zolva/Audio/Plugin/MIDIControl/CConstMIDICCMessageTimerProxy.h"
#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/Proxies/CCaptureParamTimerProxy.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"
#include "Zolva/DataModel/TCaptureValueWrapper.h"
#include "Zolva/DataModel/TConstCaptureValueWrapper.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <cstdio>

// The "midi." objects of ExposePluginObjects: the last controller message and the five objects of every input and
// output MIDI CC setting.

namespace Zolva {
namespace Audio {
namespace Plugin {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

// The longest id, "midi.output" with a ten-digit index and ".enabled", takes 30 bytes with its
// terminator.
const size_t kMIDIExposedIdSize = 96;

// The name of a setting object: the parameter's name and the suffix.
Core::CCharString MIDISettingObjectName(const IConstParamInfo& param, const char* suffix)
{
    // A parameter without a name yields the suffix alone; one called "Gain" gives "Gain CC".
    const char* name = param.GetName();
    Core::CCharString text(name ? name : "");
    text.Append(suffix);
    return text;
}

} // namespace

void CPluginObjectsExposure::ExposeMIDIObjects()
{
    // Without a controller no "midi." object appears, even when the required set asks for one.
    IMIDIController* controller = m_pConnections->GetMIDIController();
    if (!controller)
        return;
    ExposeLastMessage(*controller);
    ExposeSettings(controller->GetInputCCSettings(), m_pConnections->GetInputParams(), true);
    ExposeSettings(controller->GetOutputCCSettings(), m_pConnections->GetOutputParams(), false);
}

void CPluginObjectsExposure::ExposeLastMessage(IMIDIController& controller)
{
    CConstMIDICCMessageTimerProxy* message =
        new CConstMIDICCMessageTimerProxy(controller.GetLastCCMessage(), *m_pTimers);
    // The published object and both fields below point at the message proxy, so the model has to
    // own it before they are added.
    m_pModel->AdoptObject(new CoreUtilities::TDestroyAdapter<CConstMIDICCMessageTimerProxy>(message));

    // Created whatever the required set holds; a taken id is reported by the dictionary.
    Runtime::CDynamicObject* published = new Runtime::CDynamicObject(1);
    Runtime::TDynamicInterface<Core::IRefreshTime>::AddTo(
        *published, AppEngine::TModelObjectKind<Core::IRefreshTime>::GetId(), static_cast<Core::IRefreshTime*>(message),
        false);
    m_pModel->GetAllObjects().Add("midi.last_message", published, true);

    // The fields read the message proxy directly and take its change event, so they need no timer
    // proxy of their own.
    typedef DataModel::TConstCaptureValueWrapper<CConstMIDICCMessageTimerProxy, IConstParamInfo, CParamInfo, int,
                                                 Core::IEventProvider>
        Field;
    const struct
    {
        // The ranges describe a received message: channels count from 1 here, whereas a setting's
        // channel range below starts at 0.
        const char* id;
        const char* name;
        double min;
        double max;
        double defaultValue;
        int (IConstMIDICCMessage::*getter)() const;
    } fields[] = {
        {"midi.last_message.channel", "Channel", 1.0, 16.0, 1.0, &IConstMIDICCMessage::GetChannel},
        {"midi.last_message.cc", "CC", 0.0, 127.0, 0.0, &IConstMIDICCMessage::GetNumber},
    };
    for (const auto& field : fields)
    {
        if (!IsRequired(field.id))
            continue;
        CParamInfo info;
        PrepareInfo(info, field.name, field.min, field.max, DataModel::Objects::ParamTypeInteger);
        // PrepareInfo leaves the default alone; setting it keeps the channel's default at 1,
        // inside its 1 to 16 range.
        info.SetDefaultValue(field.defaultValue);
        Field* wrapper = new Field(message, field.getter, &message->GetChangeEvent());
        wrapper->GetDescriptor().CopyFrom(info);
        m_pModel->AddConnectedConstParam(field.id, wrapper, m_pRequired, true);
    }
}

// Settings and parameters are paired by index alone, so both vectors must be in the same order.
// With 5 settings and 3 parameters, only settings 0 to 2 are exposed. The required set is asked
// for each of the five ids separately, so a setting may appear in part.
void CPluginObjectsExposure::ExposeSettings(Containers::IVector<IMIDICCSetting>& settings,
                                            CaptureParamsVector* params, bool input)
{
    const char* prefix = input ? "midi.input" : "midi.output";
    // The count is read again after every setting.
    for (int index = 0; index < settings.GetCount(); ++index)
    {
        // Each setting belongs to the parameter with its index; a setting without one cannot be named.
        if (!params || index >= params->GetCount())
            break;
        IMIDICCSetting& setting = settings.GetItem(index);
        const IConstParamInfo& param = params->GetItem(index).GetInfo();
        char id[kMIDIExposedIdSize];

        // The one buffer is reused for the five ids; index 2 of the inputs gives
        // "midi.input2.channel" first.
        std::snprintf(id, sizeof(id), "%s%d.channel", prefix, index);
        if (IsRequired(id))
        {
            CParamInfo info;
            PrepareInfo(info, MIDISettingObjectName(param, " Channel").GetString(), 0.0, 16.0,
                        DataModel::Objects::ParamTypeInteger);
            // Values travel as doubles, so the format drops the decimals and a channel reads as a
            // whole number.
            info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), true);
            ExposeSettingValue<int>(id, setting, info, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel,
                                    input);
        }

        std::snprintf(id, sizeof(id), "%s%d.cc", prefix, index);
        if (IsRequired(id))
        {
            CParamInfo info;
            PrepareInfo(info, MIDISettingObjectName(param, " CC").GetString(), 0.0, 127.0,
                        DataModel::Objects::ParamTypeInteger);
            info.SetDefaultValue(65.0);
            info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), true);
            ExposeSettingValue<int>(id, setting, info, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber,
                                    input);
        }

        std::snprintf(id, sizeof(id), "%s%d.min", prefix, index);
        if (IsRequired(id))
        {
            // Starts from a copy of the parameter's descriptor, because the limit is a value of
            // that parameter: for a range of -60 to 12, both the min and the max object offer -60
            // to 12. Only the name is replaced.
            CParamInfo info(param);
            info.SetName(MIDISettingObjectName(param, " min").GetString());
            ExposeSettingValue<double>(id, setting, info, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, input);
        }

        std::snprintf(id, sizeof(id), "%s%d.max", prefix, index);
        if (IsRequired(id))
        {
            CParamInfo info(param);
            info.SetName(MIDISettingObjectName(param, " max").GetString());
            ExposeSettingValue<double>(id, setting, info, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, input);
        }

        std::snprintf(id, sizeof(id), "%s%d.enabled", prefix, index);
        if (IsRequired(id))
        {
            CParamInfo info;
            PrepareInfo(info, MIDISettingObjectName(param, " Enabled").GetString(), 0.0, 1.0,
                        DataModel::Objects::ParamTypeBoolean);
            // The two texts match the two ends of the 0 to 1 range.
            info.SetValueToText(new DataModel::Objects::CEnumToText("Off;On", 0), true);
            ExposeSettingValue<bool>(id, setting, info, &IMIDICCSetting::IsMIDIEnabled,
                                     &IMIDICCSetting::SetMIDIEnabled, input);
        }
    }
}

// G is named by the caller and must fit getter and setter alike: int for channel and number,
// double for the limits, bool for the switch. The wrapper turns the pair into a parameter, and the
// proxy over it is what the skin sees.
template <class G>
void CPluginObjectsExposure::ExposeSettingValue(const char* id, IMIDICCSetting& setting, const CParamInfo& info,
                                                G (IMIDICCSetting::*getter)() const,
                                                void (IMIDICCSetting::*setter)(G), bool input)
{
    typedef DataModel::TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, G, G, Core::IEventProvider>
        Wrapper;
    // The setting's own change event is handed over too, so changes made outside the skin can be
    // noticed.
    Wrapper* wrapper = new Wrapper(&setting, getter, setter, nullptr, nullptr, &setting.GetChangeEvent());
    wrapper->GetDescriptor().CopyFrom(info);
    // Adopted before the proxy is built on it, so that the proxy never outlives what it reads.
    m_pModel->AdoptObject(new CoreUtilities::TDestroyAdapter<Wrapper>(wrapper));

    DataModel::Objects::CCaptureParamTimerProxy* proxy =
        new DataModel::Objects::CCaptureParamTimerProxy(*wrapper, *m_pTimers);
    proxy->SetPollFlag(m_Poll);
    m_pModel->AddParamTimerProxy(id, proxy, m_pRequired, true);

    // One change reaches up to three commands. An output setting also counts as an input change,
    // since the user edits it; only the last command tells the two sides apart.
    Listen(proxy->GetValueChangedEvent(), m_pInputChanged);
    Listen(proxy->GetValueChangedEvent(), m_pParamChanged);
    Listen(proxy->GetValueChangedEvent(), input ? m_pMIDIInputChanged : m_pMIDIOutputChanged);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
