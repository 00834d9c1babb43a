#pragma once

#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/DSP/OutputSync/IOutputDataSync.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The output refresh clock of a filter pair: combines whatever clocks the two filters have, asked for at each call
// (a filter may have none). Ready when either clock is ready; resets and rate changes reach both. Owns neither
// filter. Threads and costs as IOutputDataSync.
class COutputDataSyncMux : public virtual IOutputDataSync
{
public:
    COutputDataSyncMux(IFilter* first, IFilter* second);

    // True when an existing clock is ready; false when neither filter has one.
    bool IsReady() const override;
    void Reset() override;
    void SetRefreshRate(double rate) override;
    // The largest of 0 and the existing clocks' rates.
    double GetRefreshRate() const override;

    // This mux when at least one filter has a clock, else null: what the pair answers for GetOutputDataSync.
    IOutputDataSync* GetActiveSync();

private:
    IFilter* m_First;
    IFilter* m_Second;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
