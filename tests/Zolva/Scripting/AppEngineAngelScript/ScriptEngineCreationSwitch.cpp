/*
 * A flag, set by the constructor and cleared by the destructor, is read at each creation call to
 * choose between returning null and calling the library's function.
 */
#include "ScriptEngineCreationSwitch.h"

#include <angelscript.h>
#include <dlfcn.h>

namespace {

bool s_FailScriptEngineCreation = false;

} // namespace

namespace AngelScript {

extern "C" asIScriptEngine* asCreateScriptEngine(asDWORD version)
{
    if (s_FailScriptEngineCreation)
        return nullptr;
    typedef asIScriptEngine* (*CreateFunction)(asDWORD);
    // RTLD_NEXT searches the objects loaded after this one, so the lookup finds the library's
    // function and not this one, which would recurse. The static keeps the result for later calls.
    static const CreateFunction library =
        reinterpret_cast<CreateFunction>(dlsym(RTLD_NEXT, "asCreateScriptEngine"));
    return library ? library(version) : nullptr;
}

} // namespace AngelScript

namespace AppEngineAngelScriptTest {

CScriptEngineCreationFailure::CScriptEngineCreationFailure()
{
    s_FailScriptEngineCreation = true;
}

CScriptEngineCreationFailure::~CScriptEngineCreationFailure()
{
    s_FailScriptEngineCreation = false;
}

} // namespace AppEngineAngelScriptTest
