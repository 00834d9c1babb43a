#pragma once

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {
namespace InactiveWidget {

// The displayed state of a widget that shows a value and takes no input: inactive while its light widget is
// disabled, active otherwise. The numbers index the state images of the widget's drawers ("_disabled" images in
// slot 0, the main images in slot 1).
enum EStateValue
{
    StateInactive = 0,
    StateActive = 1
};

// The number of displayed states (slots of state images).
const int StateCount = 2;

} // namespace InactiveWidget
} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
