#pragma once

#include "Zolva/GUI/Widgets/IWidgetEventsTarget.h"

namespace Zolva {
namespace GUI {

class INativeEvent;
class IWindowProc;

// The default events target of a widget or window: OnCreate answers true, OnMovedToWindow gets the native
// default processing, every other notification is ignored.
class CNativeWidgetEventsHandler : public IWidgetEventsTarget
{
public:
    explicit CNativeWidgetEventsHandler(IWindowProc& owner) : m_Owner(owner) {}

    void OnSize(const IEvent&) override {}
    void OnMove(const IEvent&) override {}
    void OnEnable(const IEvent&) override {}
    void OnNotification(const IEvent&) override {}
    bool OnCreate(const IEvent&) override { return true; }
    void OnDestroy(const IEvent&) override {}
    void OnMovedToWindow(const IEvent& event) override;
    // The default processing of a native event.
    virtual void OnNativeEvent(INativeEvent& event);

private:
    IWindowProc& m_Owner;
};

} // namespace GUI
} // namespace Zolva
