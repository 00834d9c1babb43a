#pragma once

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class IAppGui;

// Makes the application objects of one registered skin element from the element's attributes.
class ICustomWidgetFactory
{
public:
    // A new object owned by the caller, or null when the attributes do not give one.
    virtual IAppGui* CreateAppGui(const Containers::IConstNamedAttributes& attributes) const = 0;
    virtual ~ICustomWidgetFactory() {}
};

} // namespace AppEngine
} // namespace Zolva
