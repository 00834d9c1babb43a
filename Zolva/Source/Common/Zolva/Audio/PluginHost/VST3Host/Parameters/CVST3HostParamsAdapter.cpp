/*
 * Builds the parameter list of a hosted plug-in from its edit controller and routes the plug-in's
 * edits into it. Every controller parameter has a value slot, but adapters reach only as far as
 * the last automatable one. Both use the controller's index, so one number addresses slot, id and
 * adapter. Detach cuts the adapters off and gives the controller back.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3HostParamsAdapter.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace VST3Host {

CVST3HostParamsAdapter::CVST3HostParamsAdapter(::VST3::IEditController* controller)
    : m_pController(controller), m_Refused(false)
{
    if (!m_pController)
        return;
    // A reference of its own, given back in Detach.
    m_pController->addRef();
    int count = m_pController->getParameterCount();
    // A negative or too large count marks the plug-in as refused; a count of 0 is valid and just
    // leaves the list empty.
    if (count < 0 || count > kMaxParameterCount)
        m_Refused = true;
    if (count <= 0 || count > kMaxParameterCount)
        return;
    m_ValueSlots.reset(new std::atomic<double>[count]);
    // An index whose info cannot be read keeps the id -1 and a slot value of 0.
    m_ParameterIds.assign(count, static_cast<::VST3::ParamID>(-1));
    int lastAutomatable = -1;
    for (int i = 0; i < count; ++i)
    {
        m_ValueSlots[i].store(0.0);
        ::VST3::ParameterInfo info;
        std::memset(&info, 0, sizeof(info));
        if (m_pController->getParameterInfo(i, info) != ::VST3::kResultOk)
            continue;
        // If two parameters report the same id, the later index replaces the earlier one.
        m_IdIndices[info.id] = i;
        m_ParameterIds[i] = info.id;
        if (info.flags & ::VST3::ParameterInfo::kCanAutomate)
        {
            m_AutomatableIndices[info.id] = i;
            lastAutomatable = i;
        }
        m_ValueSlots[i].store(m_pController->getParamNormalized(info.id));
    }
    // Parameters in between get an adapter even when they cannot be automated, which keeps both
    // indices equal. With six parameters of which 1 and 3 are automatable, adapters 0 to 3 exist,
    // and 4 and 5 have only slots.
    m_Adapters.reserve(lastAutomatable + 1);
    for (int i = 0; i <= lastAutomatable; ++i)
    {
        m_Adapters.emplace_back(new CVST3HostParamAdapter());
        // The adapter keeps the slot's address, so the array must not be reallocated while
        // adapters are attached.
        m_Adapters.back()->Attach(m_pController, i, &m_ValueSlots[i]);
    }
}

CVST3HostParamsAdapter::~CVST3HostParamsAdapter() { Detach(); }

int CVST3HostParamsAdapter::GetCount() const { return static_cast<int>(m_Adapters.size()); }

const DataModel::Objects::ICaptureParam& CVST3HostParamsAdapter::GetItem(int index) const
{
    return *m_Adapters[index];
}

DataModel::Objects::ICaptureParam& CVST3HostParamsAdapter::GetItem(int index) { return *m_Adapters[index]; }

int CVST3HostParamsAdapter::GetAutomatableIndex(::VST3::ParamID id) const
{
    auto found = m_AutomatableIndices.find(id);
    return found == m_AutomatableIndices.end() ? -1 : found->second;
}

int CVST3HostParamsAdapter::GetControllerIndex(::VST3::ParamID id) const
{
    auto found = m_IdIndices.find(id);
    return found == m_IdIndices.end() ? -1 : found->second;
}

::VST3::ParamID CVST3HostParamsAdapter::GetParameterId(int controllerIndex) const
{
    if (controllerIndex < 0 || controllerIndex >= static_cast<int>(m_ParameterIds.size()))
        return static_cast<::VST3::ParamID>(-1);
    return m_ParameterIds[controllerIndex];
}

void CVST3HostParamsAdapter::OnPerformEdit(::VST3::ParamID id, ::VST3::ParamValue valueNormalized)
{
    if (!m_pController)
        return;
    int index = GetControllerIndex(id);
    // The slot is set for any known id, before listeners are notified; only automatable parameters
    // raise the event.
    if (index >= 0)
        m_ValueSlots[index].store(valueNormalized);
    int automatable = GetAutomatableIndex(id);
    if (automatable >= 0 && automatable < GetCount())
        m_Adapters[automatable]->OnPluginEdit();
}

void CVST3HostParamsAdapter::SetValueSlot(int controllerIndex, double valueNormalized)
{
    if (controllerIndex >= 0 && controllerIndex < GetControllerParameterCount())
        m_ValueSlots[controllerIndex].store(valueNormalized);
}

void CVST3HostParamsAdapter::Detach()
{
    // Adapters drop their plain controller pointers before the reference behind them is released.
    for (auto& adapter : m_Adapters)
        adapter->Detach();
    if (m_pController)
    {
        ::VST3::IEditController* controller = m_pController;
        // Cleared before the release, so a second Detach, such as the destructor's, does not
        // release twice.
        m_pController = nullptr;
        controller->release();
    }
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
