#pragma once

#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/System/CCriticalSection.h"

#include <cstdint>
#include <unordered_map>

namespace Zolva {
namespace GUI {
namespace Private {

// The adapters of this image by the foreign native object they adopted (a view or a window), because an
// adopted object has no instance variable pointing to its adapter. Any thread; each call holds the registry's
// lock for its own lookup, insertion or removal only. Nothing is owned.
template <class Native, class Adapter>
class TAdapterRegistry
{
public:
    TAdapterRegistry() : m_Adapters(17) { m_Adapters.max_load_factor(1.0f); }
    TAdapterRegistry(const TAdapterRegistry&) = delete;
    TAdapterRegistry& operator=(const TAdapterRegistry&) = delete;

    // Records (or replaces) the adapter of the native object; nothing for none.
    void Add(const Native* native, Adapter* adapter)
    {
        if (!native || !adapter)
            return;
        Core::CAutoLock lock(m_Lock);
        m_Adapters[native] = adapter;
    }

    void Remove(const Native* native)
    {
        Core::CAutoLock lock(m_Lock);
        m_Adapters.erase(native);
    }

    // The adapter of the native object; none when absent.
    Adapter* Lookup(const Native* native) const
    {
        if (!native)
            return nullptr;
        Core::CAutoLock lock(m_Lock);
        const auto found = m_Adapters.find(native);
        return found == m_Adapters.end() ? nullptr : found->second;
    }

private:
    // p + p / 8: spreads the aligned addresses of objects.
    struct SHash
    {
        std::size_t operator()(const Native* native) const
        {
            const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(native);
            return static_cast<std::size_t>(p + p / 8);
        }
    };

    mutable System::CCriticalSection m_Lock;
    std::unordered_map<const Native*, Adapter*, SHash> m_Adapters;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
