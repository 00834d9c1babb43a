#pragma once

#include "Zolva/GUI/Core/Widgets/IWidget.h"

namespace Zolva {
namespace GUI {

// A push button. GUI thread only.
class IButton : public virtual IWidget
{
public:
    // true: the button becomes its window's default button; false: it stops being the default (another control's
    // default status is left alone).
    virtual void SetDefault(bool isDefault) = 0;
    // Clicks the button as a person would: its action runs.
    virtual void Click() = 0;
};

} // namespace GUI
} // namespace Zolva
