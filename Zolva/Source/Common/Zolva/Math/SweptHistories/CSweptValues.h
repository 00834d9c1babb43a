#pragma once

#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/Math/SweptHistories/CSweptRing.h"

namespace Zolva {
namespace Math {

// The recent history of a number as a function of one variable: y = the value x time units before the newest point,
// interpolated linearly in time between neighbouring points; any x >= 0 gives the newest point, and an x before the
// oldest point (or a history with fewer than two points, for x < 0) gives the default value. The owner chooses the
// clock and the unit of time (the argument uses the same unit): it sizes the ring, sets the default, and adds points
// as time goes on; once the ring is full each new point overwrites the oldest.
//
// The points lie in a ring of N slots (CSweptRing), N a power of two addressed through mask = N - 1.
// Evaluation starts its search at the position estimated from the measured point rate, so it takes a constant
// number of steps for evenly spaced points. Evaluation and AddPoint allocate nothing and lock nothing; sizing, adding,
// shifting, reading and evaluation must not overlap on different threads.
//
// Stored as "version" (1), "values" and "times" (the rings slot by slot, item keys "value" and "time"),
// "currentIndex", "mask", "pointsCount", "duration", "pointsPerSecond" and "defaultValue".
class CSweptValues : public virtual IFunction, public CSweptRing
{
public:

    // No ring (N = 0), default value 0: evaluates to 0 everywhere until sized and fed.
    CSweptValues();
    CSweptValues(const CSweptValues& other);
    CSweptValues& operator=(const CSweptValues& other);

    // The class id.
    static const char* GetClassId();

    // Every field and both rings are written; true only when all writes succeeded.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override;
    double GetValue(double x) const override;
    IFunction* Clone() const override;
    // Reads the stored history (see the source for the checks). A stored ring whose two rings differ in size, whose
    // size is not a power of two of at least 2, or whose mask does not match clears the history (no ring, default
    // 0) and answers false. A ring with currentIndex outside [-1, N - 1], pointsCount outside [0, N], points but
    // no current slot, or a non-finite point rate, or a ring list that is present but cannot be read, answers false
    // and leaves the history as it was. Otherwise the history takes the stored fields and the result is true when
    // every key was found, else whether the stream is incremental.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

    // Sizes the ring for n points (see SweptHistory::GetRingSize: 0 gives 1, 3 gives 4, 1000 gives 1024) and
    // discards every point; values 0. The default value, duration and point rate stay.
    void SetPointsCount(int n);
    void SetDefaultValue(double value) { m_DefaultValue = value; }

    // Appends the point (time, value). Rejected with false, changing nothing, when the ring is not sized, the time
    // is NaN, or it is not later than the newest point's time. Renews the point rate once there are two points.
    // Allocates nothing.
    bool AddPoint(double time, double value);

    double GetDefaultValue() const { return m_DefaultValue; }
    // Slot i, 0 <= i < N (not tested).
    double GetSlotValue(int i) const { return m_Values[i]; }

private:
    void Clear();

    double m_DefaultValue;
    Ring m_Values;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CSweptValues>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CSweptValues>::s_pId;

} // namespace Runtime
} // namespace Zolva
