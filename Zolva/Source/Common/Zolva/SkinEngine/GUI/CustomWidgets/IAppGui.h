#pragma once

namespace Zolva {
namespace Core {
class IMessageLog;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class IAppGuiConnect;
class IAppGuiGraphics;
class IAppGuiKeyboardHandler;
class IAppGuiMouseHandler;

// An application object shown as a skin element: it draws itself and takes input through its delegates (each may
// be null), and reaches the skin model while it is connected. Destroyed by its owner through the destructor.
class IAppGui
{
public:
    // Sets the message log (may be null) and answers the previous one.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // The view is valid during the call only; false when the object could not connect.
    virtual bool Connect(IAppGuiConnect& connect) = 0;
    virtual void Disconnect() = 0;
    virtual IAppGuiGraphics* GetGraphics() = 0;
    virtual IAppGuiKeyboardHandler* GetKeyboardHandler() = 0;
    virtual IAppGuiMouseHandler* GetMouseHandler() = 0;
    virtual ~IAppGui() {}
};

} // namespace AppEngine
} // namespace Zolva
