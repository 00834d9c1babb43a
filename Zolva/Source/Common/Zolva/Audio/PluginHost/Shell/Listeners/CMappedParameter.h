#pragma once

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/Listeners/CParameterListener.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// Mirrors one mapped hosted parameter on its mapping control: each change of the hosted parameter sets the control
// to the value at the same normalised position (through both descriptors' position mappers), and each hosted
// gesture is a gesture of the control (the own gesture). A change is not copied while somebody else holds the
// control (the user dragging it), nor while the mirror believes it owns a gesture the control no longer has. The copy
// goes one way only: changes of the control are not passed on to the hosted parameter.
// Made and deleted by the shell (BuildMappedParameters, ClearMappedParameters).
class CLoadAudioPluginAction::CMappedParameter : public CParameterListener
{
public:
    typedef DataModel::Objects::ICaptureParam Control;

    // When the hosted parameter is in a gesture already, the control enters one at once (ended by the hosted one).
    CMappedParameter(HostedParameter* parameter, System::IThreadInvoker* invoker, Control* control);

    // Disconnects from the hosted parameter; ends the control's gesture when it is in one; forgets the control.
    void Disconnect() override;

    void OnBeginCapture() override;
    void OnValueChanged() override;
    void OnEndCapture() override;

    // The control, null once disconnected.
    Control* GetControl() const { return m_pControl; }
    bool HasOwnGesture() const { return m_OwnGesture; }

private:
    Control* m_pControl;
    bool m_OwnGesture;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
