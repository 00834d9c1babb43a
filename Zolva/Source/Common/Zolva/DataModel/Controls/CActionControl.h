#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Flags/IConstEnable.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// The widget side of an action: follows one action (not owned), reports its enabled state and the changes of it,
// and brackets each press of the widget as a gesture of its own (the action is not told). Action buttons run an
// action by BeginCapture on the control, Execute on the action, EndCapture on the control.
//
// Not synchronised: used on the thread that notifies the action, which must outlive the control or be replaced
// with Connect before it dies. Not copyable.
class CActionControl : public Core::CCapture,
                       public virtual Core::TIConnect<Objects::IConstAction>,
                       public virtual Core::IConstEnable
{
public:
    explicit CActionControl(Objects::IConstAction& action);
    // Stops listening to the action; listeners still registered on the control's events are forgotten.
    ~CActionControl() override;

    CActionControl(const CActionControl&) = delete;
    CActionControl& operator=(const CActionControl&) = delete;

    // The connected action's state.
    bool IsEnabled() const override;
    // Relays the action's enable changes, and notified by Connect when the new action's state differs.
    Core::IEventProvider& GetEnabledChangedEvent() override;
    // Follows the action: notifies action changed, then enable changed when the enabled state differs from the
    // previous action's.
    void Connect(Objects::IConstAction& action) override;

    Objects::IConstAction* GetAction() const { return m_pAction; }
    Core::IEventProvider& GetActionChangedEvent() { return m_ActionChangedEvent; }

private:
    Core::TCommand<Core::CEventProvider> m_EnableRelay;
    Objects::IConstAction* m_pAction;
    Core::CEventProvider m_ActionChangedEvent;
    Core::CEventProvider m_EnabledChangedEvent;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
