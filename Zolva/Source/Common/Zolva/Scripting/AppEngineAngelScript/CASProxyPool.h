#pragma once

#include <cstddef>
#include <vector>

namespace Zolva {
namespace AppEngineAngelScript {

class CASProxyBase;

// One storage block holding the script proxies of one model (or of one collection item), constructed in place,
// with a single reference count for all of them: a script handle to any proxy of the block keeps the whole
// block. Plain counting, no lock: a pool belongs to the thread of its script engine.
class CASProxyPool
{
public:
    // A pool with a storage block of that many bytes (none for 0 or less) and one reference, the creator's.
    explicit CASProxyPool(int size);
    CASProxyPool(const CASProxyPool&) = delete;
    CASProxyPool& operator=(const CASProxyPool&) = delete;

    // The address at which a proxy of that many bytes may be constructed at the offset: null when the pool has no
    // storage or the proxy would not fit inside it (a negative offset included).
    void* GetAddress(int offset, int proxySize = 1) const;
    void AddRef();
    // At 0 references: invalidates every proxy, runs their destructors in place (in creation order) and frees the
    // storage and the pool.
    void Release();
    // Invalidates every proxy in creation order; the proxies stay in place.
    void InvalidateAll();

    // Run by the proxy constructors: the proxy becomes part of the pool.
    void Append(CASProxyBase* proxy) { m_Proxies.push_back(proxy); }
    int GetProxyCount() const { return static_cast<int>(m_Proxies.size()); }
    CASProxyBase* GetProxy(int index) const { return m_Proxies[static_cast<std::size_t>(index)]; }
    int GetRefCount() const { return m_RefCount; }
    int GetSize() const { return m_Size; }

private:
    ~CASProxyPool();

    std::vector<CASProxyBase*> m_Proxies;
    int m_RefCount;
    int m_Size;
    unsigned char* m_Storage;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
