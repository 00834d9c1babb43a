#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyBase.h"

#include <string>
#include <vector>

namespace AngelScript {
class asIScriptFunction;
}

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "Event": scripts attach callbacks ("void CallbackFunc()") with += and detach them with -=; the
// proxy listens to the event exactly while it holds callbacks and runs them, in order of addition, when the event
// notifies. With a script running on the thread the callbacks run nested in its context, otherwise in a context
// of their engine. A notification walks a snapshot of the callbacks: ones added or removed meanwhile take no
// part in it.
class CASEventProviderProxy : public CASProxyBase
{
public:
    CASEventProviderProxy(CASProxyPool* pool, Core::IEventProvider* provider);
    ~CASEventProviderProxy() override;

    // Stops listening, releases every callback (the entries stay, null) and forgets the event.
    void Invalidate() override;

    // Both take over the caller's reference on the function and return the proxy.
    CASEventProviderProxy& OpAddAssign(AngelScript::asIScriptFunction* callback);
    // Removes the newest callback with the same function (for a delegate: the same method bound to the same
    // object).
    CASEventProviderProxy& OpSubAssign(AngelScript::asIScriptFunction* callback);

    void OnEvent();

    int GetCallbackCount() const;
    bool IsListening() const { return m_Listening; }
    Core::IEventProvider* GetProvider() const { return m_Provider; }

private:
    // What one callback weighs in the memory of the run that adds it: its entry and the reference it holds on
    // the function (the engine counts a function's references up to a million only).
    static constexpr std::size_t kCallbackBytes = 256;
    // False for a null callback, and once the event is gone: then after raising "Dead object access" and
    // releasing the callback's reference.
    bool AcceptsCallback(AngelScript::asIScriptFunction* callback);
    static std::string GetCallbackKey(AngelScript::asIScriptFunction* callback);
    static void* GetBoundObject(AngelScript::asIScriptFunction* callback);
    static void RunCallback(AngelScript::asIScriptFunction* callback);
    // The function that declared an anonymous callback and is running now (it made the callback), or null for a
    // named function. The engine requires that an anonymous function declared in a text compiled at run time
    // loses its last reference through that text's function: the event keeps the declaring function for as long
    // as the callback, and releases it after the callback.
    static AngelScript::asIScriptFunction* GetDeclaringFunction(AngelScript::asIScriptFunction* callback);
    // Releases the callback, then the function that declared it (if any).
    static void ReleaseCallback(AngelScript::asIScriptFunction* callback, AngelScript::asIScriptFunction* declaring);
    void StopListening();

    Core::IEventProvider* m_Provider;
    Core::TCommand<CASEventProviderProxy> m_Listener;
    std::vector<AngelScript::asIScriptFunction*> m_Callbacks;
    // For each callback, the function that declared it when it is anonymous (with a reference), else null.
    std::vector<AngelScript::asIScriptFunction*> m_DeclaringFunctions;
    bool m_Listening;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
