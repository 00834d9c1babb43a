#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/GUI/Widgets/CDropDownListWidgetBase.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

// A drop-down list that turns each user's choice into a plain event (begin and end report nothing); read the
// chosen index with GetSelectedIndex. GUI thread only.
class CDropDownList : public CDropDownListWidgetBase
{
public:
    class CDropDownListEventsHandler : public IDropDownListEventsHandler
    {
    public:
        void OnSelectionBegin() override {}
        void OnSelectionChanged(int) override { m_SelectionChangedEvent.Notify(); }
        void OnSelectionEnd() override {}
        Core::IEventProvider& GetSelectionChangedEvent() { return m_SelectionChangedEvent; }

    private:
        Core::CEventProvider m_SelectionChangedEvent;
    };

    ~CDropDownList() override {}

    IDropDownListEventsHandler& GetEventsHandler() override { return m_EventsHandler; }
    Core::IEventProvider& GetSelectionChangedEvent() { return m_EventsHandler.GetSelectionChangedEvent(); }

private:
    CDropDownListEventsHandler m_EventsHandler;
};

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
