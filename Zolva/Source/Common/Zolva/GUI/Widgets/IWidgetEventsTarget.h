#pragma once

#include "Zolva/GUI/Widgets/IWidgetBaseEventsTarget.h"

namespace Zolva {
namespace GUI {

// The lifecycle of a widget's or window's native object: OnCreate right after it was created (false destroys
// it again), OnDestroy when it goes, OnMovedToWindow when a view moved to another window.
class IWidgetEventsTarget : public IWidgetBaseEventsTarget
{
public:
    virtual bool OnCreate(const IEvent& event) = 0;
    virtual void OnDestroy(const IEvent& event) = 0;
    virtual void OnMovedToWindow(const IEvent& event) = 0;
};

} // namespace GUI
} // namespace Zolva
