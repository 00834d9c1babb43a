#pragma once

#include "Zolva/Core/System/CCriticalSection.h"

#include <vector>

namespace Zolva {
namespace GUI {

class IObjectAdapter;

namespace Private {

// The live adapters of one kind in this image. Adapters enter on construction and leave when they go; whatever
// is still listed when the list is destroyed (the image unloads) is detached and deleted, in list order, so that
// no foreign object keeps a class of the unloaded image. Any thread; each call holds the list's lock.
class CAdapterList
{
public:
    CAdapterList() = default;
    // DetachAll.
    ~CAdapterList();
    CAdapterList(const CAdapterList&) = delete;
    CAdapterList& operator=(const CAdapterList&) = delete;

    void AddAdapter(IObjectAdapter* adapter);
    // Drops every entry equal to the adapter.
    void RemoveAdapter(IObjectAdapter* adapter);
    // Detaches and deletes every listed adapter, in list order, under the lock; the list is emptied.
    void DetachAll();
    bool Contains(const IObjectAdapter* adapter) const;

    // The lists of widget adapters and of window adapters of this image, created on first use.
    static CAdapterList& GetWidgetAdapters();
    static CAdapterList& GetWindowAdapters();

private:
    mutable System::CCriticalSection m_Lock;
    std::vector<IObjectAdapter*> m_Adapters;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
