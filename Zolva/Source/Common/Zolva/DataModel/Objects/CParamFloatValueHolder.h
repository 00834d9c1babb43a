#pragma once

#include "Zolva/DataModel/CProxyCaptureState.h"

#include <atomic>

namespace Zolva {
namespace DataModel {
namespace Objects {

// The value holder of a multi-thread parameter proxy: the local value that the proxy's thread sees, the pending
// value that the source's side fills, and (CProxyCaptureState) the pending captured flag. It has no lock: every
// value and flag is read and written as one indivisible access (no read-modify-write), so no thread ever sees a
// torn value. Two values compare equal when they are equal or either is NaN.
//
// Threads: Init runs on the source's thread while the proxy's thread waits for it; StorePending and the pending
// captured flag belong to the source's side; TakePending, BeginWrite and EndWrite to the proxy's thread. GetLocal
// may be called on any thread.
class CParamFloatValueHolder : public CProxyCaptureState
{
public:
    typedef double Value;

    CParamFloatValueHolder();

    CParamFloatValueHolder(const CParamFloatValueHolder&) = delete;
    CParamFloatValueHolder& operator=(const CParamFloatValueHolder&) = delete;

    // The first value of the source, as local and pending value.
    void Init(double value);
    // Stores the source's value as pending value; true when it differs from the local value (an update is due).
    bool StorePending(double value);
    // Takes a pending value that differs from the local one; true when the local value changed.
    bool TakePending();
    double GetLocal() const;
    // A write of the proxy's thread: stores the value, unclamped, when it differs from the local one (true then)
    // and remembers the previous one for EndWrite.
    bool BeginWrite(double value);
    // Keeps the written value when the source took the write; otherwise restores the previous local value.
    void EndWrite(bool accepted);

    static bool AreSame(double a, double b);

private:
    std::atomic<double> m_Local;
    std::atomic<double> m_Pending;
    // The proxy's thread only.
    double m_BeforeWrite;

    static_assert(std::atomic<double>::is_always_lock_free, "a value access must not take a lock");
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
