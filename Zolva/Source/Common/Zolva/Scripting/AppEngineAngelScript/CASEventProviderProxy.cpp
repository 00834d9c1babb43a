/*
 * Connects a model event to script functions. The operators += and -= edit the callback list, and
 * the first and last callbacks switch the single listener on the event on and off. A notification
 * arrives in OnEvent, which copies the callbacks with references of their own and passes each one
 * to RunCallback. m_Callbacks and m_DeclaringFunctions are parallel lists: index i in both belongs
 * to one callback, so a change to one needs the same change to the other.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASEventProviderProxy.h"

#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"
#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"

#include <angelscript.h>

#include <utility>

using AngelScript::asIScriptContext;
using AngelScript::asIScriptEngine;
using AngelScript::asIScriptFunction;

namespace Zolva {
namespace AppEngineAngelScript {

CASEventProviderProxy::CASEventProviderProxy(CASProxyPool* pool, Core::IEventProvider* provider)
    : CASProxyBase(pool), m_Provider(provider), m_Listener(this, &CASEventProviderProxy::OnEvent),
      m_Listening(false)
{
    SetKind(kProxyEvent);
}

CASEventProviderProxy::~CASEventProviderProxy()
{
    // The pool has usually invalidated the proxy by now; the second pass then finds a null event
    // and null entries and releases nothing twice.
    Invalidate();
    m_Callbacks.clear();
    m_DeclaringFunctions.clear();
}

void CASEventProviderProxy::StopListening()
{
    if (m_Listening && m_Provider)
        m_Provider->RemoveListener(&m_Listener);
    m_Listening = false;
}

void CASEventProviderProxy::Invalidate()
{
    // Must come before m_Provider is cleared, because the listener is removed through that
    // pointer.
    StopListening();
    for (std::size_t i = 0; i < m_Callbacks.size(); ++i)
    {
        ReleaseCallback(m_Callbacks[i], m_DeclaringFunctions[i]);
        m_Callbacks[i] = nullptr;
        m_DeclaringFunctions[i] = nullptr;
    }
    m_Provider = nullptr;
}

int CASEventProviderProxy::GetCallbackCount() const
{
    int count = 0;
    for (asIScriptFunction* callback : m_Callbacks)
        if (callback)
            ++count;
    return count;
}

bool CASEventProviderProxy::AcceptsCallback(asIScriptFunction* callback)
{
    if (!m_Provider)
    {
        RaiseDeadObjectAccess();
        if (callback)
            callback->Release();
        return false;
    }
    return callback != nullptr;
}

CASEventProviderProxy& CASEventProviderProxy::OpAddAssign(asIScriptFunction* callback)
{
    if (!AcceptsCallback(callback))
        return *this;
    // A refused charge leaves the list unchanged, but the reference handed over by the caller
    // still has to be given back.
    if (!AngelScriptEngine::CASRunBudget::ChargeMemory(kCallbackBytes))
    {
        callback->Release();
        return *this;
    }
    // The list keeps the reference the call handed over.
    m_Callbacks.push_back(callback);
    m_DeclaringFunctions.push_back(GetDeclaringFunction(callback));
    // One listener serves the whole list; adding it again for a second callback would run the list
    // twice per notification.
    if (!m_Listening)
    {
        m_Provider->AddListener(m_Listener);
        m_Listening = true;
    }
    return *this;
}

std::string CASEventProviderProxy::GetCallbackKey(asIScriptFunction* callback)
{
    // A delegate is only a wrapper around a method, so the key is the method's full declaration.
    // Two delegates made separately for one method get equal keys, and GetBoundObject tells their
    // objects apart.
    asIScriptFunction* function = callback;
    if (callback->GetFuncType() == AngelScript::asFUNC_DELEGATE)
        function = callback->GetDelegateFunction();
    if (!function)
        return std::string();
    const char* declaration = function->GetDeclaration(true, true, true);
    return declaration ? std::string(declaration) : std::string();
}

void* CASEventProviderProxy::GetBoundObject(asIScriptFunction* callback)
{
    return callback->GetFuncType() == AngelScript::asFUNC_DELEGATE ? callback->GetDelegateObject() : nullptr;
}

CASEventProviderProxy& CASEventProviderProxy::OpSubAssign(asIScriptFunction* callback)
{
    if (!AcceptsCallback(callback))
        return *this;
    // The search may build a declaration text for every entry, so the whole list is charged up
    // front: 10 entries cost 10 * 256 = 2560, even if the first one looked at matches.
    AngelScriptEngine::CASRunBudget::ChargeWork(m_Callbacks.size() * kCallbackBytes);
    const std::string key = GetCallbackKey(callback);
    void* boundObject = GetBoundObject(callback);
    // Counts down without letting the unsigned index go below 0: with 3 entries it visits 2, 1, 0.
    // If the same function was added twice, one -= removes only the later entry.
    for (std::size_t i = m_Callbacks.size(); i-- > 0;)
    {
        asIScriptFunction* entry = m_Callbacks[i];
        // The pointer comparison stands before the key comparison because the latter builds a
        // string.
        if (!entry || GetBoundObject(entry) != boundObject || GetCallbackKey(entry) != key)
            continue;
        ReleaseCallback(entry, m_DeclaringFunctions[i]);
        m_Callbacks.erase(m_Callbacks.begin() + static_cast<std::ptrdiff_t>(i));
        m_DeclaringFunctions.erase(m_DeclaringFunctions.begin() + static_cast<std::ptrdiff_t>(i));
        AngelScriptEngine::CASRunBudget::CreditMemory(kCallbackBytes);
        break;
    }
    // Counts live entries, not the size of the list, and also runs when nothing matched.
    if (GetCallbackCount() == 0)
        StopListening();
    // This is the reference passed to -= itself; the one the list held was released with the
    // entry.
    callback->Release();
    return *this;
}

asIScriptFunction* CASEventProviderProxy::GetDeclaringFunction(asIScriptFunction* callback)
{
    const char* name = callback->GetName();
    asIScriptContext* context = AngelScript::asGetActiveContext();
    // The leading '$' is how the engine names anonymous functions. Without an active context there
    // is no running function to keep.
    if (callback->GetFuncType() != AngelScript::asFUNC_SCRIPT || !name || name[0] != '$' || !context)
        return nullptr;
    // Level 0 of the call stack is the function executing now, the one that evaluated the +=
    // expression.
    asIScriptFunction* declaring = context->GetFunction(0);
    if (declaring)
        declaring->AddRef();
    return declaring;
}

void CASEventProviderProxy::ReleaseCallback(asIScriptFunction* callback, asIScriptFunction* declaring)
{
    if (callback)
        callback->Release();
    if (declaring)
        declaring->Release();
}

void CASEventProviderProxy::RunCallback(asIScriptFunction* callback)
{
    asIScriptContext* active = AngelScript::asGetActiveContext();
    asIScriptEngine* engine = callback->GetEngine();
    if (active && active->GetEngine() == engine)
    {
        // Saves the running script's state so that the same context can be prepared for the
        // callback; PopState restores it. If the state cannot be saved, the callback is skipped.
        if (active->PushState() < 0)
            return;
        // The result of Execute is not examined, so the walk in OnEvent goes on to the next
        // callback whatever this one did.
        if (active->Prepare(callback) >= 0)
            active->Execute();
        active->PopState();
        return;
    }
    // A notification from native code (a user action): a context of the callback's engine, through its owner
    // when there is one, so that exceptions reach the owner's message log.
    if (AngelScriptEngine::CASEngine* owner = AngelScriptEngine::CASEngine::FromScriptEngine(engine))
    {
        owner->RunCallback(callback);
        return;
    }
    asIScriptContext* context = engine->RequestContext();
    if (!context)
        return;
    // The context goes back to the engine even when Prepare fails.
    if (context->Prepare(callback) >= 0)
        context->Execute();
    engine->ReturnContext(context);
}

void CASEventProviderProxy::OnEvent()
{
    if (!m_Provider)
        return;
    // Each callback with the function that declared it, so that a callback removed during the walk goes as the
    // list would release it.
    std::vector<std::pair<asIScriptFunction*, asIScriptFunction*>> snapshot;
    snapshot.reserve(m_Callbacks.size());
    for (std::size_t i = 0; i < m_Callbacks.size(); ++i)
    {
        if (!m_Callbacks[i])
            continue;
        // The extra references keep a function alive until its turn, even if an earlier callback
        // removes it with -= or the proxy is invalidated.
        m_Callbacks[i]->AddRef();
        if (m_DeclaringFunctions[i])
            m_DeclaringFunctions[i]->AddRef();
        snapshot.emplace_back(m_Callbacks[i], m_DeclaringFunctions[i]);
    }
    // One notification is one run: its callbacks share the run's budget (or the budget of the script that
    // raised the event).
    AngelScriptEngine::CASRunBudget budget;
    // A callback may drop the last script handle to this proxy: the pool stays until the walk is over.
    CASProxyPool* pool = GetPool();
    pool->AddRef();
    for (const auto& entry : snapshot)
    {
        // The loop reads only the snapshot, not the members, so the remaining callbacks still run
        // after one of them invalidates this proxy.
        RunCallback(entry.first);
        ReleaseCallback(entry.first, entry.second);
    }
    pool->Release();
}

} // namespace AppEngineAngelScript
} // namespace Zolva
