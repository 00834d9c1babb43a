#pragma once

#include "VST3/IComponentHandler.h"
#include "VST3/IEditController.h"
#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// One program of a hosted plug-in's program list as a preset: applying it sets the program-change parameter to
// the program's normalised value on the controller and, through the component handler, for the processor and
// the framework's parameter. A default preset (id -1) does nothing. Controller and handler are not owned; the
// plug-in adapter that holds the presets outlives neither. The main thread.
class CVST3Preset : public Plugin::IPreset
{
public:
    CVST3Preset();
    CVST3Preset(::VST3::int32 parameterId, double value, ::VST3::IEditController* controller,
                ::VST3::IComponentHandler* handler, const char* name);

    // The UTF-8 name; empty, never null.
    const char* GetName() const override;
    void Apply() override;

    ::VST3::int32 GetParameterId() const { return m_ParameterId; }
    double GetValue() const { return m_Value; }

private:
    ::VST3::int32 m_ParameterId;
    double m_Value;
    ::VST3::IEditController* m_pController;
    ::VST3::IComponentHandler* m_pHandler;
    Core::CCharString m_Name;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
