#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/IUpdate.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// A widget look published as one value of TLook with a change event for the drawer, recomputed by Update on every
// change of the light widget's state. The light widget is not owned: the look is a member of that widget and
// listens to its state from construction to destruction; the concrete look computes its first value in its own
// constructor. GUI thread only; listeners run synchronously.
template <class TLook>
class TLightWidgetLook : public Core::TValue<TLook, Core::CEventProvider>, public Core::IUpdate
{
public:
    TLightWidgetLook(GUI::ILightWidget& widget, TLook initial)
        : Core::TValue<TLook, Core::CEventProvider>(initial), m_Widget(widget),
          m_OnWidgetState(this, &TLightWidgetLook::OnWidgetState)
    {
        m_Widget.GetState().GetValueChangedEvent().AddListener(m_OnWidgetState);
    }
    // Stops following the widget's state.
    ~TLightWidgetLook() override { m_Widget.GetState().GetValueChangedEvent().RemoveListener(&m_OnWidgetState); }

    TLightWidgetLook(const TLightWidgetLook&) = delete;
    TLightWidgetLook& operator=(const TLightWidgetLook&) = delete;

protected:
    GUI::ILightWidget& GetWidget() const { return m_Widget; }

private:
    void OnWidgetState() { this->Update(); }

    GUI::ILightWidget& m_Widget;
    Core::TCommand<TLightWidgetLook> m_OnWidgetState;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
