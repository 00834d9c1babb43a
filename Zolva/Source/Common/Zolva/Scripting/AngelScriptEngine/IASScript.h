#pragma once

namespace Zolva {
namespace Core {
class IMessageLog;
}

namespace AngelScriptEngine {

// A compiled piece of script, ready to run any number of times on the thread that runs it. Script exceptions
// and engine messages raised by a run go to the given log when it is not null (else to the engine's log).
class IASScript
{
public:
    // Runs the script; true when the run finished.
    virtual bool Run(Core::IMessageLog* log) = 0;
    // Runs the script; true when the run finished and the script's return type id is typeId. Then, when result
    // is not null and typeId is not 0, the returned value is copied to result: a handle is stored with a
    // reference added (the receiver owns it), an object is assigned to the object at result, a primitive is
    // copied. With any other type id the result is left untouched and the answer is false.
    virtual bool RunWithResult(void* result, int typeId, Core::IMessageLog* log) = 0;
    virtual ~IASScript() {}
};

} // namespace AngelScriptEngine
} // namespace Zolva
