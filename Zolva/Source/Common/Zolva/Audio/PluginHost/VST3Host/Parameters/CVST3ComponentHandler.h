#pragma once

#include <atomic>

#include "VST3/IComponentHandler.h"
#include "VST3/IComponentHandler2.h"
#include "VST3/IUnitHandler.h"
#include "Zolva/Audio/PluginHost/VST3Host/Common/VST3FUnknown.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

class CVST3HostParamsAdapter;

// The host object given to a hosted plug-in's edit controller: the edits the plug-in reports (usually from its
// own editor) reach the framework's parameters and the processor's value slots. Reference counted; created with
// one reference. Once detached from the parameters, edits are accepted and ignored.
class CVST3ComponentHandler : public ::VST3::IComponentHandler,
                              public ::VST3::IUnitHandler,
                              public ::VST3::IComponentHandler2,
                              public VST3FUnknown
{
public:
    explicit CVST3ComponentHandler(CVST3HostParamsAdapter* parameters);

    ::VST3::tresult queryInterface(const ::VST3::TUID iid, void** object) override;
    ::VST3::uint32 addRef() override;
    ::VST3::uint32 release() override;
    ::VST3::tresult beginEdit(::VST3::ParamID id) override;
    ::VST3::tresult performEdit(::VST3::ParamID id, ::VST3::ParamValue valueNormalized) override;
    ::VST3::tresult endEdit(::VST3::ParamID id) override;
    ::VST3::tresult restartComponent(::VST3::int32 flags) override;
    ::VST3::tresult notifyUnitSelection(::VST3::UnitID unitId) override;
    ::VST3::tresult notifyProgramListChange(::VST3::ProgramListID listId, ::VST3::int32 programIndex) override;
    ::VST3::tresult setDirty(bool state) override;
    ::VST3::tresult requestOpenEditor(::VST3::FIDString name) override;
    ::VST3::tresult startGroupEdit() override;
    ::VST3::tresult finishGroupEdit() override;

    // Forgets the parameters (the plug-in adapter goes away).
    void Detach();

protected:
    ~CVST3ComponentHandler() override;

private:
    CVST3HostParamsAdapter* m_pParameters;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
