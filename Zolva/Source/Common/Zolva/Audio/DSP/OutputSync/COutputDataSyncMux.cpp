/*
 * Presents the output clocks of two filters as one. Each call asks both filters for their clock
 * again through SyncOf and passes over a missing one, so nothing is cached and a clock that
 * appears or goes away later is taken into account. Resets and rates are passed on to both, while
 * readiness and rate are combined from both.
 */
#include "Zolva/Audio/DSP/OutputSync/COutputDataSyncMux.h"

#include <initializer_list>

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

IOutputDataSync* SyncOf(IFilter* filter)
{
    return filter ? filter->GetOutputDataSync() : nullptr;
}

} // namespace

COutputDataSyncMux::COutputDataSyncMux(IFilter* first, IFilter* second) : m_First(first), m_Second(second)
{
}

bool COutputDataSyncMux::IsReady() const
{
    for (IFilter* filter : {m_First, m_Second})
    {
        const IOutputDataSync* sync = SyncOf(filter);
        if (sync && sync->IsReady())
            return true;
    }
    return false;
}

void COutputDataSyncMux::Reset()
{
    for (IFilter* filter : {m_First, m_Second})
        if (IOutputDataSync* sync = SyncOf(filter))
            sync->Reset();
}

void COutputDataSyncMux::SetRefreshRate(double rate)
{
    for (IFilter* filter : {m_First, m_Second})
        if (IOutputDataSync* sync = SyncOf(filter))
            sync->SetRefreshRate(rate);
}

double COutputDataSyncMux::GetRefreshRate() const
{
    // Starting at 0.0 gives the answer when no clock exists; with rates of 25 and 40 the result is
    // 40.
    double rate = 0.0;
    for (IFilter* filter : {m_First, m_Second})
    {
        const IOutputDataSync* sync = SyncOf(filter);
        if (sync && sync->GetRefreshRate() > rate)
            rate = sync->GetRefreshRate();
    }
    return rate;
}

IOutputDataSync* COutputDataSyncMux::GetActiveSync()
{
    return SyncOf(m_First) || SyncOf(m_Second) ? this : nullptr;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
