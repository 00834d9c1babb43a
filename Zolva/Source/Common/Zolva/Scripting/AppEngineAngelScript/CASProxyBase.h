#pragma once

#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

namespace Zolva {
namespace AppEngineAngelScript {

class CASProxyPool;

// The root of the script proxies: what a script sees of one model object. Constructed in place in the storage
// of its pool, whose count it shares (AddRef and Release are the script type's behaviours); after Invalidate it
// stays in place and every script operation on it raises "Dead object access".
class CASProxyBase
{
public:
    // Of the base kind; appends itself to the pool.
    explicit CASProxyBase(CASProxyPool* pool);
    CASProxyBase(const CASProxyBase&) = delete;
    CASProxyBase& operator=(const CASProxyBase&) = delete;

    // Forgets the model object (nothing to forget here).
    virtual void Invalidate() {}
    // Run in place by the pool; the storage belongs to the pool.
    virtual ~CASProxyBase() {}

    void AddRef();
    void Release();

    EProxyKind GetKind() const { return m_Kind; }
    CASProxyPool* GetPool() const { return m_Pool; }

    // Sets the script exception "Dead object access" on the script context running on this thread, if any.
    static void RaiseDeadObjectAccess();
    // Sets that script exception on the running script context, if any.
    static void RaiseScriptException(const char* text);

    static const char* const s_DeadObjectAccess;

protected:
    void SetKind(EProxyKind kind) { m_Kind = kind; }

private:
    EProxyKind m_Kind;
    CASProxyPool* m_Pool;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
