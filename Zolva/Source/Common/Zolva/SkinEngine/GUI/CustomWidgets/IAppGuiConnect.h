#pragma once

#include "Zolva/SkinEngine/Actions/IAppModelConnect.h"

namespace Zolva {
namespace AppEngine {

class IAppGuiNotifier;

// The model and the widget as an application object sees them while it connects.
class IAppGuiConnect : public IAppModelConnect
{
public:
    // The notifier of the object's widget.
    virtual IAppGuiNotifier& GetGuiNotifier() = 0;
};

} // namespace AppEngine
} // namespace Zolva
