#pragma once

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Widgets/IChildCreate.h"

namespace Zolva {
namespace GUI {

// A system widget that creates its own native view.
class ICreatableWidget : public virtual IWidget, public virtual IChildCreate
{
};

} // namespace GUI
} // namespace Zolva
