#pragma once

#include "Zolva/GUI/Core/Events/IEvent.h"

namespace Zolva {
namespace GUI {

// Lifecycle notifications shared by widgets and light widgets: size, position, enabled state and free-form
// notifications. GUI thread only.
class IWidgetBaseEventsTarget
{
public:
    virtual void OnSize(const IEvent& event) = 0;
    virtual void OnMove(const IEvent& event) = 0;
    virtual void OnEnable(const IEvent& event) = 0;
    virtual void OnNotification(const IEvent& event) = 0;
    virtual ~IWidgetBaseEventsTarget() {}
};

} // namespace GUI
} // namespace Zolva
