#pragma once

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
namespace Core {
class IMessageLog;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class ICustomAction;

// Makes the actions of one registered action type from the attributes of ACTION elements.
class ICustomActionFactory
{
public:
    // Called once, when the factory is registered, with the model factory's log (not owned); answers the previous
    // one.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // A new action owned by the caller, or null when the attributes do not give one.
    virtual ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const = 0;
    virtual ~ICustomActionFactory() {}
};

} // namespace AppEngine
} // namespace Zolva
