/*
 * Moves texts from the source's side to the proxy's thread through a pending and a local copy,
 * each with its own lock. Where both locks are held, the pending one is taken first; nesting them
 * the other way round could deadlock. A BeginWrite is settled by EndWrite, which also resets the
 * write state.
 */
#include "Zolva/DataModel/Objects/CStringValueHolder.h"

#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/Strings/NonNullText.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

using Core::NonNullText;

CStringValueHolder::CStringValueHolder() : m_WriteChanged(false)
{
}

void CStringValueHolder::Init(const char* text)
{
    Core::CAutoLock pendingLock(m_PendingLock);
    Core::CAutoLock localLock(m_LocalLock);
    m_Local.Assign(NonNullText(text));
    m_Pending.Assign(NonNullText(text));
}

bool CStringValueHolder::StorePending(const char* text)
{
    Core::CAutoLock pendingLock(m_PendingLock);
    m_Pending.Assign(NonNullText(text));
    Core::CAutoLock localLock(m_LocalLock);
    return m_Pending != m_Local;
}

bool CStringValueHolder::TakePending()
{
    Core::CCharString taken;
    {
        // Held only for the copy, so comparing and replacing the local text never keep
        // StorePending waiting for this lock.
        Core::CAutoLock pendingLock(m_PendingLock);
        taken.Assign(m_Pending);
    }
    if (taken == m_Local)
        return false;
    Core::CAutoLock localLock(m_LocalLock);
    m_Local.Assign(taken);
    return true;
}

const char* CStringValueHolder::GetLocal() const
{
    return m_Local.GetString();
}

bool CStringValueHolder::BeginWrite(const char* text)
{
    m_WriteChanged = false;
    if (m_Local == NonNullText(text))
        return false;
    m_BeforeWrite.Assign(m_Local);
    Core::CAutoLock localLock(m_LocalLock);
    m_Local.Assign(NonNullText(text));
    m_WriteChanged = true;
    return true;
}

void CStringValueHolder::EndWrite(bool accepted)
{
    // Without the flag, a refused write of an unchanged text would replace the local text with an
    // m_BeforeWrite that was never filled for it.
    if (!accepted && m_WriteChanged)
    {
        Core::CAutoLock localLock(m_LocalLock);
        m_Local.Assign(m_BeforeWrite);
    }
    m_WriteChanged = false;
    m_BeforeWrite.Clear(true);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
