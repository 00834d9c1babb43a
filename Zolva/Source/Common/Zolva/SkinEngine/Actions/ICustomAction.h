#pragma once

namespace Zolva {
namespace Core {
class IMessageLog;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class IAppModelConnect;

// An action of a type registered with the model factory (an ACTION element whose "type" names it). It is made
// from the element's attributes, connected once the model is complete (it looks up every object it names through
// the model view it is given), run any number of times and disconnected with the model. Used on the thread of its
// model.
class ICustomAction
{
public:
    // The log that Connect reports to (null: Connect reports nothing); answers the previous one. Not owned.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // Looks up every model object the action names and keeps them; true when all were found with the interface
    // the action needs.
    virtual bool Connect(IAppModelConnect& model) = 0;
    // Forgets every object found by Connect and stops what Connect started.
    virtual void Disconnect() = 0;
    // Runs the action.
    virtual void Execute() = 0;
    virtual ~ICustomAction() {}
};

} // namespace AppEngine
} // namespace Zolva
