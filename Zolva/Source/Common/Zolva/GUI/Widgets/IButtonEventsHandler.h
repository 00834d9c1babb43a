#pragma once

namespace Zolva {
namespace GUI {

// Told of a click on a check box after the platform changed its state, before the check box's changed event.
class IButtonEventsHandler
{
public:
    virtual void OnClicked() = 0;
    virtual ~IButtonEventsHandler() {}
};

} // namespace GUI
} // namespace Zolva
