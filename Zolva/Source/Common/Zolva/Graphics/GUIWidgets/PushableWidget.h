#pragma once

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {
namespace PushableWidget {

// The displayed state of a pushable widget. When several hold, disabled wins, then pushed, hover and focus;
// normal is the rest. The numbers index the state images and state colours of the widget's drawers.
enum EStateValue
{
    StateDisabled = 0,
    StateNormal = 1,
    StateFocus = 2,
    StateHover = 3,
    StatePushed = 4
};

// The number of displayed states (slots of state images).
const int StateCount = 5;

} // namespace PushableWidget
} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
