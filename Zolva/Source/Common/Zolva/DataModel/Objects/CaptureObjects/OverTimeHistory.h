#pragma once

namespace Zolva {
namespace DataModel {
namespace Objects {
namespace OverTimeHistory {

// The sizing rules of the objects that keep a parameter's or a curve's recent history (CCurveFromParamOverTime,
// CCaptureSurfaceFromCurveOverTime). Durations and periods come from model files, so they are bounded here before
// they size an allocation.

// The duration of a new history, in milliseconds.
const int DefaultDuration = 10000;

// The number of samples that cover a duration at a period: duration / period, truncated; 0 for a duration of 0
// or less (and for a period of 0 or less, which never reaches here); at most maxCount.
inline int GetSamplesCount(int durationMs, int periodMs, int maxCount)
{
    if (durationMs <= 0 || periodMs <= 0)
        return 0;
    const int count = durationMs / periodMs;
    return count > maxCount ? maxCount : count;
}

// A duration of 0 or more.
inline int ClampDuration(int durationMs)
{
    return durationMs < 0 ? 0 : durationMs;
}

} // namespace OverTimeHistory
} // namespace Objects
} // namespace DataModel
} // namespace Zolva
