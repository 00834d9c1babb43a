#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/GUI/Widgets/CWidget.h"
#include "Zolva/GUI/Widgets/IButton.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

// A push button on the platform's button ("CButton" over NSButton), 80 x 25, a keyboard focus stop. A click (the
// user's or Click) notifies the click event, listeners in insertion order. The caption is kept before creation
// and applied at creation. GUI thread only.
class CButton : public CWidget, public virtual IButton
{
public:
    CButton();
    // Releases the action target.
    ~CButton() override;

    bool CreateNative(IWidget& parent) override;

    // UTF-8; none is the empty caption.
    void SetCaption(const char* caption);
    // The native title when created, else the stored caption; valid until the caption changes.
    const char* GetCaption();
    Core::IEventProvider& GetClickEvent() { return m_ClickEvent; }

    void SetDefault(bool isDefault) override;
    void Click() override;

private:
    void OnClickCommand() { m_ClickEvent.Notify(); }

    Core::CEventProvider m_ClickEvent;
    Core::TCommand<CButton> m_ClickCommand;
    id m_ActionTarget;
    Core::CCharString m_Caption;
};

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
