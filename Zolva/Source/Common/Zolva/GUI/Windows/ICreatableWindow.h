#pragma once

#include "Zolva/GUI/Widgets/IChildCreate.h"
#include "Zolva/GUI/Windows/IWindow.h"

namespace Zolva {
namespace GUI {

// A window that creates its own native window, owned by a parent window or by the window of a parent widget.
class ICreatableWindow : public virtual IWindow, public virtual IChildCreate
{
};

} // namespace GUI
} // namespace Zolva
