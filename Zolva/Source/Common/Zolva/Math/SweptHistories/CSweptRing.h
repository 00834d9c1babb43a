#pragma once

#include "Zolva/Math/SweptHistories/SweptHistory.h"

namespace Zolva {
namespace Serialization {
class IReadDataStream;
class IWriteDataStream;
} // namespace Serialization
} // namespace Zolva

namespace Zolva {
namespace Math {

// The one ring behind the swept histories (CSweptValues, CSweptCurvesFunction): the time stamps of N slots (N a
// power of two addressed through mask = N - 1, see SweptHistory.h), the slot of the newest point, the number of
// valid points, the measured point rate and the duration the owner asked for. The owner keeps the values of the
// slots beside it and sizes both together. Advancing, evaluation and shifting allocate and lock nothing; nothing is
// synchronised.
class CSweptRing
{
public:
    typedef SweptHistory::TRing<double> Ring;

    // The stored ring fields, read by ReadFields and taken by TakeFields once the owner accepts them.
    struct SStoredFields
    {
        Ring m_Times;
        bool m_TimesFound;
        bool m_TimesRead;
        int m_CurrentIndex;
        int m_Mask;
        int m_PointsCount;
        double m_Duration;
        double m_PointsPerSecond;
    };

    // What an evaluation at x reads: nothing (the default), the newest point, or the interval between two slots.
    enum EPosition
    {
        PositionDefault,
        PositionNewest,
        PositionBetween
    };

    // The slots and times around an argument.
    struct SInterval
    {
        int m_Older;
        int m_Newer;
        double m_Time;
        double m_OlderTime;
        double m_NewerTime;
    };

    void SetDuration(double duration) { m_Duration = duration; }
    // Moves every time stamp of the ring so that the newest point's time becomes `now`. No effect without a point.
    void ShiftTimes(double now);

    double GetDuration() const { return m_Duration; }
    double GetPointsPerSecond() const { return m_PointsPerSecond; }
    // The number of valid points, 0 to N.
    int GetPointsCount() const { return m_PointsCount; }
    // N, the number of slots.
    int GetSlotsCount() const { return m_Times.GetCount(); }
    int GetCurrentIndex() const { return m_CurrentIndex; }
    int GetMask() const { return m_Mask; }
    // Slot i, 0 <= i < N (not tested).
    double GetSlotTime(int i) const { return m_Times[i]; }

protected:
    // No ring (N = 0), no point, rate and duration 0.
    CSweptRing();

    // Sizes the ring for n points (see SweptHistory::GetRingSize) and discards every point; duration and rate stay.
    // The owner resizes its values to GetSlotsCount.
    void ResizeRing(int n);
    // No ring: N = 0, current slot 0, no point. The owner empties its values.
    void ClearRing();
    // The slot of a new point at the time, into which the owner stores the value: the ring advances and renews the
    // point rate once there are two points. -1, changing nothing, when the ring is not sized, the time is NaN or it
    // is not later than the newest point's time.
    int Advance(double time);
    // Where the value at x lies (any x >= 0 is the newest point; x before the oldest point, or fewer than two points
    // for x < 0, is the default). The interval is set for PositionNewest (both slots the newest) and
    // PositionBetween.
    EPosition Locate(double x, SInterval& interval) const;
    // The linear interpolation between the values a and b of an interval's older and newer slots.
    static double Interpolate(double a, double b, const SInterval& interval)
    {
        return a + (b - a) * (interval.m_Time - interval.m_OlderTime) / (interval.m_NewerTime - interval.m_OlderTime);
    }

    // Writes "times" (item key "time"), "currentIndex", "mask", "pointsCount", "duration" and "pointsPerSecond";
    // false when a write failed.
    bool WriteFields(Zolva::Serialization::IWriteDataStream& stream) const;
    // Reads what WriteFields writes into `stored`, starting from this ring's fields. A field absent from a complete
    // stream becomes 0 and clears allFound; absent from an incremental stream it keeps its value. "times" absent from
    // a complete stream gives no slots when clearAbsentTimes, otherwise this ring's times.
    void ReadFields(const Zolva::Serialization::IReadDataStream& stream, SStoredFields& stored, bool& allFound,
                    bool clearAbsentTimes) const;
    // Whether stored fields can be taken for values of `slots` slots.
    enum ECheck
    {
        CheckAccept,
        // The stored ring is unusable: the owner clears its history.
        CheckClear,
        // The stored fields are refused: the history stays as it was.
        CheckReject
    };
    // Reject for a stored "times" that could not be read; Clear when the time ring and the values differ in size,
    // the size is not a power of two of at least 2 or the mask does not match; Reject for a current slot outside
    // [-1, N - 1], a point count outside [0, N], points without a current slot, or a non-finite point rate.
    static ECheck CheckFields(const SStoredFields& stored, int slots);
    void TakeFields(const SStoredFields& stored);
    // A field absent from a complete stream becomes 0 and clears allFound; absent from an incremental one it keeps
    // the current value.
    static int ReadIntField(const Zolva::Serialization::IReadDataStream& stream, const char* name, int current,
                            bool& allFound);
    static double ReadDoubleField(const Zolva::Serialization::IReadDataStream& stream, const char* name,
                                  double current, bool& allFound);

private:
    Ring m_Times;
    // The slot of the newest point; -1 when no point has been added since the ring was sized.
    int m_CurrentIndex;
    int m_Mask;
    int m_PointsCount;
    // The history length the owner asked for: stored, not used by evaluation.
    double m_Duration;
    // (pointsCount - 1) / (newest time - oldest valid time).
    double m_PointsPerSecond;
};

} // namespace Math
} // namespace Zolva
