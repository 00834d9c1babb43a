#pragma once

#include "Zolva/GUI/Widgets/CWidget.h"

namespace Zolva {
namespace GUI {

// A plain widget the plug-in editor creates directly inside the host's view, as the container of its content.
class CIsolationWidget : public CWidget
{
public:
    bool CreateNative(IWidget& parent) override;
    // Creates the view inside a native parent view given directly.
    bool Create(NSView* parentView);
};

} // namespace GUI
} // namespace Zolva
