#pragma once

#include "Zolva/GUI/Widgets/IWidgetEventsTarget.h"

namespace Zolva {
namespace GUI {

// Passes every notification to the handler (not owned) and returns its answer. Windows, dialogs and panes that
// are their own events target derive from it, override what they care about, call the inherited forwarder to
// pass the event on, and give the widget's or window's default handler as the handler.
class CWidgetEventsTarget : public IWidgetEventsTarget
{
public:
    explicit CWidgetEventsTarget(IWidgetEventsTarget& handler) : m_Handler(handler) {}
    // A forwarder is never copied; to forward to another forwarder, pass it as IWidgetEventsTarget&.
    CWidgetEventsTarget(const CWidgetEventsTarget&) = delete;
    CWidgetEventsTarget& operator=(const CWidgetEventsTarget&) = delete;

    void OnSize(const IEvent& event) override { m_Handler.OnSize(event); }
    void OnMove(const IEvent& event) override { m_Handler.OnMove(event); }
    void OnEnable(const IEvent& event) override { m_Handler.OnEnable(event); }
    void OnNotification(const IEvent& event) override { m_Handler.OnNotification(event); }
    bool OnCreate(const IEvent& event) override { return m_Handler.OnCreate(event); }
    void OnDestroy(const IEvent& event) override { m_Handler.OnDestroy(event); }
    void OnMovedToWindow(const IEvent& event) override { m_Handler.OnMovedToWindow(event); }

private:
    IWidgetEventsTarget& m_Handler;
};

} // namespace GUI
} // namespace Zolva
