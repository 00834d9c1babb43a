#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"

#include "Zolva/Scripting/AppEngineAngelScript/CASProxyBase.h"

#include <new>

namespace Zolva {
namespace AppEngineAngelScript {

CASProxyPool::CASProxyPool(int size) : m_RefCount(1), m_Size(size > 0 ? size : 0), m_Storage(nullptr)
{
    // operator new aligns for every proxy class; the proxy sizes keep the following proxies aligned.
    if (m_Size > 0)
        m_Storage = static_cast<unsigned char*>(::operator new(static_cast<std::size_t>(m_Size)));
}

CASProxyPool::~CASProxyPool()
{
    ::operator delete(m_Storage);
}

void* CASProxyPool::GetAddress(int offset, int proxySize) const
{
    if (!m_Storage || offset < 0 || proxySize < 0 || proxySize > m_Size || offset > m_Size - proxySize)
        return nullptr;
    return m_Storage + offset;
}

void CASProxyPool::AddRef()
{
    ++m_RefCount;
}

void CASProxyPool::Release()
{
    if (--m_RefCount > 0)
        return;
    // A proxy's invalidation may release other pools (a collection's items); this pool is gone for everyone.
    InvalidateAll();
    for (CASProxyBase*& proxy : m_Proxies)
    {
        proxy->~CASProxyBase();
        proxy = nullptr;
    }
    delete this;
}

void CASProxyPool::InvalidateAll()
{
    for (std::size_t i = 0; i < m_Proxies.size(); ++i)
        if (m_Proxies[i])
            m_Proxies[i]->Invalidate();
}

} // namespace AppEngineAngelScript
} // namespace Zolva
