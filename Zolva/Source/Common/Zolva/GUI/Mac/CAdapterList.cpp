#include "Zolva/GUI/Mac/CAdapterList.h"

#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/GUI/Mac/CClassRegistry.h"
#include "Zolva/GUI/Mac/IObjectAdapter.h"

#include <algorithm>

namespace Zolva {
namespace GUI {
namespace Private {

CAdapterList::~CAdapterList()
{
    DetachAll();
}

void CAdapterList::AddAdapter(IObjectAdapter* adapter)
{
    if (!adapter)
        return;
    Core::CAutoLock lock(m_Lock);
    m_Adapters.push_back(adapter);
}

void CAdapterList::RemoveAdapter(IObjectAdapter* adapter)
{
    Core::CAutoLock lock(m_Lock);
    m_Adapters.erase(std::remove(m_Adapters.begin(), m_Adapters.end(), adapter), m_Adapters.end());
}

void CAdapterList::DetachAll()
{
    Core::CAutoLock lock(m_Lock);
    // An adapter may leave the list while it is detached or deleted; take each from the front.
    while (!m_Adapters.empty())
    {
        IObjectAdapter* adapter = m_Adapters.front();
        m_Adapters.erase(m_Adapters.begin());
        adapter->Detach();
        delete adapter;
    }
}

bool CAdapterList::Contains(const IObjectAdapter* adapter) const
{
    Core::CAutoLock lock(m_Lock);
    return std::find(m_Adapters.begin(), m_Adapters.end(), adapter) != m_Adapters.end();
}

// The class registry is made before each list, so that it is destroyed after the lists have given every
// foreign object its prior class back.
CAdapterList& CAdapterList::GetWidgetAdapters()
{
    CClassRegistry::GetInstance();
    static CAdapterList s_List;
    return s_List;
}

CAdapterList& CAdapterList::GetWindowAdapters()
{
    CClassRegistry::GetInstance();
    static CAdapterList s_List;
    return s_List;
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
