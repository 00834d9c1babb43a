#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {

// The clock that decides when a filter's output values (meter levels, spectra, curves) are published: it
// counts processed samples and is ready once a refresh period has gone by. Run on the audio thread (or on the
// instance's loop thread while the host is stopped); no allocation, no lock.
class IOutputDataSync
{
public:
    virtual bool IsReady() const = 0;
    // Starts a new period.
    virtual void Reset() = 0;
    // Refreshes per second; 0 makes every check ready.
    virtual void SetRefreshRate(double rate) = 0;
    virtual double GetRefreshRate() const = 0;
    virtual ~IOutputDataSync() {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
