#pragma once

namespace Zolva {
namespace Runtime {
class IDynamicObject;
}
namespace System {
class IThreadInvoker;
class ITimerProvider;
} // namespace System
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// The application model as a registered action sees it while it connects: the objects by id, and the thread
// invoker and timer provider of the skin model. The views are made on the stack for one call.
class IAppModelConnect
{
public:
    // The object of the id, or null (the pre-parse view answers null and notes the id as required).
    virtual Runtime::IDynamicObject* FindObject(const char* id) = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() = 0;
    virtual System::ITimerProvider* GetTimerProvider() = 0;
    virtual ~IAppModelConnect() {}
};

} // namespace AppEngine
} // namespace Zolva
