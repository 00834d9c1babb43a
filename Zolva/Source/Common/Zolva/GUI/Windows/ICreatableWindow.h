#pragma once

#include "Zolva/GUI/Core/Windows/IWindow.h"
#include "Zolva/GUI/Widgets/IChildCreate.h"

namespace Zolva {
namespace GUI {

// A window that creates its own native window, owned by a parent window or by the window of a parent widget.
class ICreatableWindow : public virtual IWindow, public virtual IChildCreate
{
};

} // namespace GUI
} // namespace Zolva
