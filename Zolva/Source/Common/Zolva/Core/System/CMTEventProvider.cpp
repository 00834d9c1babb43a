/*
 * Wraps each operation of the base event provider in m_Lock and then calls the base version by its
 * qualified name, which bypasses virtual dispatch and so cannot come back into these overrides.
 */
#include "Zolva/Core/System/CMTEventProvider.h"

#include "Zolva/Core/Core/CAutoLock.h"

namespace Zolva {
namespace System {

void CMTEventProvider::AddListener(Core::ICommand* listener)
{
    Core::CAutoLock lock(m_Lock);
    Core::CEventProvider::AddListener(listener);
}

void CMTEventProvider::AddListener(Core::ICommand& listener)
{
    Core::CAutoLock lock(m_Lock);
    Core::CEventProvider::AddListener(listener);
}

void CMTEventProvider::RemoveListener(Core::ICommand*& listener, bool destroy)
{
    Core::CAutoLock lock(m_Lock);
    Core::CEventProvider::RemoveListener(listener, destroy);
}

void CMTEventProvider::RemoveListener(Core::ICommand* listener)
{
    Core::CAutoLock lock(m_Lock);
    Core::CEventProvider::RemoveListener(listener);
}

void CMTEventProvider::Notify()
{
    Core::CAutoLock lock(m_Lock);
    Core::CEventProvider::Notify();
}

bool CMTEventProvider::TryNotify()
{
    // The lock is taken by hand because this method must not block; a failed attempt leaves
    // nothing to release, while a successful one must reach the Unlock below.
    if (!m_Lock.TryLock())
        return false;
    Core::CEventProvider::Notify();
    m_Lock.Unlock();
    return true;
}

bool CMTEventProvider::HasListeners() const
{
    Core::CAutoLock lock(m_Lock);
    return Core::CEventProvider::HasListeners();
}

} // namespace System
} // namespace Zolva
