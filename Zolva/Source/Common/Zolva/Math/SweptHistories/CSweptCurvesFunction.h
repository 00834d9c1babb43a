#pragma once

#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/Math/SweptHistories/CSweptRing.h"

namespace Zolva {
namespace Math {

// The recent history of a curve as a function of two variables: z = the value at y of the curve x time units
// before the newest one, interpolated linearly in time between the curves of neighbouring points; any x >= 0 gives
// the newest curve at y, and an x before the oldest point (or a history with fewer than two points, for x < 0)
// gives the default curve at y. The owner chooses the clock and the unit of time: it sizes the ring, sets the
// default curve, and adds curves as time goes on; once the ring is full each new curve replaces the oldest.
//
// Ownership: the object owns its default curve (never null; a constant 0 curve until set) and every curve in its
// ring (a slot without a curve is null; every valid point has a curve). Callers keep the curves they pass in: the
// object stores clones. The ring (CSweptRing) has N slots, N a power of two addressed through mask = N - 1.
// Evaluation allocates and locks nothing; AddCurve allocates only the clone of the curve. Sizing, adding, shifting,
// reading and evaluation must not overlap on different threads.
//
// Stored as "version" (1), "values" (the curve ring slot by slot as typed objects, item key "value", a null slot as
// a null typed object), "times" (item key "time"), "currentIndex", "mask", "pointsCount", "duration",
// "pointsPerSecond" and "defaultValue" (the default curve as a typed object).
class CSweptCurvesFunction : public virtual IBinaryFunction, public CSweptRing
{
public:
    typedef SweptHistory::TRing<IFunction*> CurvesRing;

    // No ring (N = 0) and a constant 0 default curve: evaluates to 0 everywhere until sized and fed.
    CSweptCurvesFunction();
    // Clones the default curve and every stored curve.
    CSweptCurvesFunction(const CSweptCurvesFunction& other);
    CSweptCurvesFunction& operator=(const CSweptCurvesFunction&) = delete;
    // Deletes every stored curve and the default curve.
    ~CSweptCurvesFunction() override;

    // The class id.
    static const char* GetClassId();

    // Every field, both rings and the default curve are written; true only when all writes succeeded.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override;
    double GetValue(double x, double y) const override;
    IBinaryFunction* Clone() const override;
    // Reads the stored history (see the source for the checks). A stored ring whose curve ring and time ring differ
    // in size, whose size is not a power of two of at least 2, or whose mask does not match clears the history (no
    // ring, a constant 0 default curve) and answers false. A ring with currentIndex outside [-1, N - 1],
    // pointsCount outside [0, N], points but no current slot, a valid point without a curve, a non-finite point
    // rate, or a ring list that is present but cannot be read, answers false and leaves the history as it was.
    // Otherwise the history takes the stored fields (a stored curve of the class of the slot's curve is read into
    // a copy of it) and the result is true when the eight keys other than "version" were found, else whether the
    // stream is incremental. A default curve absent from a complete stream, stored as null or unreadable there
    // becomes a constant 0 curve.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

    // Sizes the ring for n curves (see SweptHistory::GetRingSize) and deletes every stored curve; every slot is
    // empty. The default curve, duration and point rate stay.
    void SetCurvesCount(int n);
    // Replaces the default curve with a clone of `curve`; the caller keeps its curve.
    void SetDefaultCurve(const IFunction& curve);

    // Appends a point holding a clone of `curve` (the caller keeps its curve); the curve it replaces, if any, is
    // deleted. Rejected with false, changing nothing, when the ring is not sized, the time is NaN, or it is not
    // later than the newest point's time. Renews the point rate once there are two points.
    bool AddCurve(double time, const IFunction& curve);

    const IFunction& GetDefaultCurve() const { return *m_pDefaultCurve; }
    // The curve of slot i, 0 <= i < N (not tested), or null for an empty slot.
    const IFunction* GetSlotCurve(int i) const { return m_Curves[i]; }

private:
    static void DeleteCurves(CurvesRing& curves);
    bool AreValidPointsFilled(const CurvesRing& curves, int currentIndex, int mask, int pointsCount) const;
    void Clear();

    IFunction* m_pDefaultCurve;
    CurvesRing m_Curves;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CSweptCurvesFunction>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CSweptCurvesFunction>::s_pId;

} // namespace Runtime
} // namespace Zolva
