#include "Zolva/Scripting/AngelScriptEngine/ScriptExtensions.h"

namespace Zolva {
namespace AngelScriptEngine {

namespace {

// Set at load time by the binding's static registration, before any engine runs; read on the scripts' threads.
ScriptExtensionRegistration& OpenGLBindingRegistrationSlot()
{
    static ScriptExtensionRegistration registration = nullptr;
    return registration;
}

} // namespace

void SetOpenGLBindingRegistration(ScriptExtensionRegistration registration)
{
    OpenGLBindingRegistrationSlot() = registration;
}

ScriptExtensionRegistration GetOpenGLBindingRegistration()
{
    return OpenGLBindingRegistrationSlot();
}

} // namespace AngelScriptEngine
} // namespace Zolva
