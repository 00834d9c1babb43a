/*
 * Builds one bound adapter per parameter the instance announces and passes the audio thread's
 * reports to them. Each report goes to its adapter first; if that could not deliver it,
 * m_AnyPending is raised, and RetryPendingNotifications scans the adapters only then.
 */
#include "Zolva/Audio/PluginHost/VSTHost/Parameters/CVSTHostParamsAdapter.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

CVSTHostParamsAdapter::CVSTHostParamsAdapter(AEffect* effect, audioMasterCallback host)
    : m_Refused(false), m_AnyPending(false)
{
    const int count = effect ? effect->numParams : 0;
    // Checked before Resize, so that an absurd count never becomes an allocation.
    if (count < 0 || count > kMaxParameterCount)
    {
        m_Refused = true;
        return;
    }
    m_Vector.Resize(count, true);
    for (int i = 0; i < count; ++i)
        m_Vector[i].Bind(effect, host, i);
}

CVSTHostParamsAdapter::~CVSTHostParamsAdapter() {}

void CVSTHostParamsAdapter::KeepPending(bool delivered)
{
    if (!delivered)
        m_AnyPending.store(true);
}

void CVSTHostParamsAdapter::TryNotifyValueChanged(int index)
{
    KeepPending(m_Vector[index].TryNotifyValueChanged());
}

void CVSTHostParamsAdapter::TryNotifyEditBegun(int index)
{
    KeepPending(m_Vector[index].TryNotifyEditBegun());
}

void CVSTHostParamsAdapter::TryNotifyEditEnded(int index)
{
    KeepPending(m_Vector[index].TryNotifyEditEnded());
}

void CVSTHostParamsAdapter::RetryPendingNotifications()
{
    // A plain read first: the exchange (a locked instruction) only runs when something waits.
    if (!m_AnyPending.load(std::memory_order_relaxed) || !m_AnyPending.exchange(false))
        return;
    // The flag was cleared before this scan and is only ever raised after it, so a report left
    // pending by a listener during the scan is not forgotten.
    bool left = false;
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (m_Vector[i].HasPendingNotifications() && !m_Vector[i].RetryPendingNotifications())
            left = true;
    if (left)
        m_AnyPending.store(true);
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
