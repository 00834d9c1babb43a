#pragma once

namespace Zolva {
namespace DataModel {

// The shortest period, in milliseconds, at which an object of the data model asks a timer provider to run it.
// Periods come from model files; a shorter one (zero and negative ones included) would only load the thread that
// runs the timers.
const int MinRefreshTime = 10;

// The period an object registers for a requested period: at least MinRefreshTime.
inline int ClampRefreshTime(int milliseconds)
{
    return milliseconds < MinRefreshTime ? MinRefreshTime : milliseconds;
}

} // namespace DataModel
} // namespace Zolva
