#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/GUI/Widgets/CWidget.h"

namespace Zolva {
namespace GUI {

class IButtonEventsHandler;

namespace Widgets {

// A check box on the platform's button ("CCheckBoxBase" over NSButton), 18 x 18, a keyboard focus stop; in
// push-button style it looks like a toggle button. After the platform toggles its state on a click, the handler's
// OnClicked runs (GetCheck gives the new state), then the changed event is notified. The caption is kept before
// creation and applied at creation. GUI thread only.
class CCheckBoxBase : public CWidget
{
public:
    CCheckBoxBase();
    // Releases the action target.
    ~CCheckBoxBase() override;

    bool CreateNative(IWidget& parent) override;

    void SetPushButtonStyle(bool pushButton);
    void SetCaption(const char* caption);
    const char* GetCaption();
    // The native state is on; false without native view.
    bool GetCheck() const;
    // Sets the native state; nothing without native view.
    void SetCheck(bool check);
    void Click();
    Core::IEventProvider& GetChangedEvent() { return m_ChangedEvent; }
    // Told of every click before the changed event.
    virtual IButtonEventsHandler& GetEventsHandler() = 0;

private:
    void OnAction();
    void ApplyStyle();

    Core::CEventProvider m_ChangedEvent;
    Core::TCommand<CCheckBoxBase> m_ActionCommand;
    id m_ActionTarget;
    bool m_PushButtonStyle;
    Core::CCharString m_Caption;
};

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
