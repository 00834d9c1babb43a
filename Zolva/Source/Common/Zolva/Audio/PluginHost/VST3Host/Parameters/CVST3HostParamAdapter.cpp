/*
 * Presents one controller parameter in plain units, while the controller and the value slot work
 * with normalised values. A set converts the value, writes the slot, then tells the controller and
 * the listeners. A shared counter marks sets and notifications in progress, so that the plug-in's
 * echo of a set does not notify again.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3HostParamAdapter.h"

#include <cstring>

#include "Zolva/Audio/PluginHost/VST3Host/Common/VST3Text.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

CVST3HostParamAdapter::CVST3HostParamAdapter()
    : m_ControllerIndex(-1), m_pController(nullptr), m_SetCounter(0), m_Info(*this),
      m_pValueSlot(nullptr)
{
    std::memset(&m_ParameterInfo, 0, sizeof(m_ParameterInfo));
}

CVST3HostParamAdapter::~CVST3HostParamAdapter() {}

void CVST3HostParamAdapter::Attach(::VST3::IEditController* controller, int controllerIndex,
                                   std::atomic<double>* valueSlot)
{
    // Controller and index must be in place before Refresh, which reads through both.
    m_pController = controller;
    m_ControllerIndex = controllerIndex;
    m_pValueSlot = valueSlot;
    Refresh();
}

void CVST3HostParamAdapter::Detach()
{
    m_pController = nullptr;
    m_pValueSlot = nullptr;
}

void CVST3HostParamAdapter::Refresh()
{
    if (!m_pController)
        return;
    ::VST3::ParameterInfo info;
    // The call's result is not looked at, so a controller that writes nothing leaves empty texts
    // and id 0 rather than stray memory.
    std::memset(&info, 0, sizeof(info));
    m_pController->getParameterInfo(m_ControllerIndex, info);
    m_ParameterInfo = info;
    // Texts are read up to their size: a title that lacks its terminating zero does not run past the record.
    std::string name = VST3TextToUTF8(m_ParameterInfo.title, 128);
    std::string unit = VST3TextToUTF8(m_ParameterInfo.units, 128);
    m_Info.SetTexts(name.c_str(), unit.c_str());
}

Core::IEventProvider& CVST3HostParamAdapter::GetValueChangedEvent() { return m_ValueChangedEvent; }

double CVST3HostParamAdapter::GetValue() const
{
    if (!m_pController)
        return 0.0;
    ::VST3::ParamID id = m_ParameterInfo.id;
    return m_pController->normalizedParamToPlain(id, m_pController->getParamNormalized(id));
}

const DataModel::Objects::IConstParamInfo& CVST3HostParamAdapter::GetInfo() const { return m_Info; }

const DataModel::Objects::IConstParamInfo& CVST3HostParamAdapter::GetInfo() { return m_Info; }

void CVST3HostParamAdapter::SetValue(double value)
{
    if (!m_pController)
        return;
    ::VST3::ParamID id = m_ParameterInfo.id;
    double normalized = m_pController->plainParamToNormalized(id, value);
    double current = m_pController->getParamNormalized(id);
    // Equal values end here, and so does a NaN on either side, as both comparisons are then false.
    // If plain 50 maps to 0.25 and the controller already holds 0.25, nothing is stored or
    // notified.
    if (!(normalized < current) && !(normalized > current))
        return;
    // Written before the controller is told: if the plug-in answers with a performEdit of its own,
    // that value lands in the slot last and stays.
    if (m_pValueSlot)
        m_pValueSlot->store(normalized);
    // While this is raised, a performEdit made from inside the call brings the counter to 2 in
    // OnPluginEdit, which then stays quiet.
    ++m_SetCounter;
    m_pController->setParamNormalized(id, normalized);
    --m_SetCounter;
    // Kept raised during the notification, so a listener that sets the value again changes it
    // without a nested event.
    if (++m_SetCounter == 1)
        m_ValueChangedEvent.Notify();
    --m_SetCounter;
}

void CVST3HostParamAdapter::SetValueSilently(double value)
{
    if (!m_pController)
        return;
    ::VST3::ParamID id = m_ParameterInfo.id;
    double normalized = m_pController->plainParamToNormalized(id, value);
    if (m_pValueSlot)
        m_pValueSlot->store(normalized);
    // Raised here too, so the plug-in's echo does not break the silence.
    ++m_SetCounter;
    m_pController->setParamNormalized(id, normalized);
    --m_SetCounter;
}

void CVST3HostParamAdapter::OnPluginEdit()
{
    // Only the step from 0 to 1 notifies; the counter is shared by all threads, so a set running
    // on another one mutes this as well.
    if (++m_SetCounter == 1)
        m_ValueChangedEvent.Notify();
    --m_SetCounter;
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
