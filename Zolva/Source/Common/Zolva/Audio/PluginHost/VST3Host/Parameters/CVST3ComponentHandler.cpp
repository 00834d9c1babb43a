/*
 * Receives what a plug-in's edit controller reports and passes the edits on to the parameter list.
 * A gesture arrives as beginEdit, performEdit calls and endEdit: the outer two open and close a
 * capture on the parameter's adapter, while performEdit carries the value. The other notifications
 * are answered without any effect on the parameters.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3ComponentHandler.h"

#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3HostParamsAdapter.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The parameter list is borrowed, not owned, so Detach must be called before it is destroyed.
CVST3ComponentHandler::CVST3ComponentHandler(CVST3HostParamsAdapter* parameters)
    : m_pParameters(parameters)
{
}

CVST3ComponentHandler::~CVST3ComponentHandler() {}

::VST3::tresult CVST3ComponentHandler::queryInterface(const ::VST3::TUID iid, void** object)
{
    if (!object)
        return ::VST3::kInvalidArgument;
    void* answer = nullptr;
    // Each interface is a separate base with its own address inside the object, so the cast has to
    // come before the pointer turns into void*.
    if (::VST3::IdsEqual(iid, ::VST3::IComponentHandler::iid))
        answer = static_cast<::VST3::IComponentHandler*>(this);
    else if (::VST3::IdsEqual(iid, ::VST3::IComponentHandler2::iid))
        answer = static_cast<::VST3::IComponentHandler2*>(this);
    else if (::VST3::IdsEqual(iid, ::VST3::IUnitHandler::iid))
        answer = static_cast<::VST3::IUnitHandler*>(this);
    else if (::VST3::IdsEqual(iid, ::VST3::FUnknown::iid))
        answer = static_cast<VST3FUnknown*>(this);
    return AnswerInterface(answer, object);
}

::VST3::uint32 CVST3ComponentHandler::addRef() { return AddReference(); }

::VST3::uint32 CVST3ComponentHandler::release() { return ReleaseReference(); }

::VST3::tresult CVST3ComponentHandler::beginEdit(::VST3::ParamID id)
{
    if (m_pParameters)
    {
        int index = m_pParameters->GetAutomatableIndex(id);
        // The index is -1 for an id that is unknown or cannot be automated; such a parameter gets
        // no capture, though performEdit still takes its value.
        if (index >= 0 && index < m_pParameters->GetCount())
            m_pParameters->GetAdapter(index).BeginCapture();
    }
    return ::VST3::kResultOk;
}

::VST3::tresult CVST3ComponentHandler::performEdit(::VST3::ParamID id, ::VST3::ParamValue valueNormalized)
{
    // The value stays normalised here; the value slots hold the same scale.
    if (m_pParameters)
        m_pParameters->OnPerformEdit(id, valueNormalized);
    return ::VST3::kResultOk;
}

::VST3::tresult CVST3ComponentHandler::endEdit(::VST3::ParamID id)
{
    if (m_pParameters)
    {
        int index = m_pParameters->GetAutomatableIndex(id);
        // The same test as in beginEdit, so a gesture ends on the adapter on which it began.
        if (index >= 0 && index < m_pParameters->GetCount())
            m_pParameters->GetAdapter(index).EndCapture();
    }
    return ::VST3::kResultOk;
}

// Parameter lists, latency and I/O are read once, when the plug-in is loaded.
::VST3::tresult CVST3ComponentHandler::restartComponent(::VST3::int32) { return ::VST3::kResultOk; }

::VST3::tresult CVST3ComponentHandler::notifyUnitSelection(::VST3::UnitID) { return ::VST3::kResultOk; }

::VST3::tresult CVST3ComponentHandler::notifyProgramListChange(::VST3::ProgramListID, ::VST3::int32)
{
    return ::VST3::kResultOk;
}

::VST3::tresult CVST3ComponentHandler::setDirty(bool) { return ::VST3::kResultOk; }

::VST3::tresult CVST3ComponentHandler::requestOpenEditor(::VST3::FIDString) { return ::VST3::kNotImplemented; }

::VST3::tresult CVST3ComponentHandler::startGroupEdit() { return ::VST3::kResultOk; }

::VST3::tresult CVST3ComponentHandler::finishGroupEdit() { return ::VST3::kResultOk; }

// A plug-in may keep its reference longer than the parameters live; with null here its late calls
// return without touching them.
void CVST3ComponentHandler::Detach() { m_pParameters = nullptr; }

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
