/*
 * Keeps the time stamps and the write position of a ring whose values live in the owning class.
 * Advance records a time and returns the slot the owner must fill, and Locate turns an offset from
 * the newest time into the slots to evaluate. Both wrap indices with m_Mask, so it has to stay one
 * less than the slot count while there are slots. Loading runs through ReadFields, CheckFields and
 * TakeFields in that order, and the members change only in the last step.
 */
#include "Zolva/Math/SweptHistories/CSweptRing.h"

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Math/Functions/CKeyPresenceReader.h"
#include "Zolva/Math/SweptHistories/CDoubleRingDeSerializer.h"
#include "Zolva/Math/SweptHistories/CDoubleRingSerializer.h"
#include "Zolva/Math/SweptHistories/SweptHistory.h"

#include <cmath>

namespace Zolva {
namespace Math {

CSweptRing::CSweptRing() : m_CurrentIndex(-1), m_Mask(0), m_PointsCount(0), m_Duration(0.0), m_PointsPerSecond(0.0) {}

// Adds one offset to every stamp so that the newest becomes `now`. The gaps between points stay
// the same, which is why the point rate needs no update.
void CSweptRing::ShiftTimes(double now)
{
    if (m_PointsCount == 0 || m_Times.GetCount() == 0)
        return;
    const double shift = now - m_Times[m_CurrentIndex & m_Mask];
    for (int i = 0; i < m_Times.GetCount(); ++i)
        m_Times[i] += shift;
}

void CSweptRing::ResizeRing(int n)
{
    const int slots = SweptHistory::GetRingSize(n);
    m_Times.Resize(0, true);
    m_Times.Resize(slots, true);
    m_Mask = slots - 1;
    // From -1 the first Advance lands in slot 0.
    m_CurrentIndex = -1;
    m_PointsCount = 0;
}

void CSweptRing::ClearRing()
{
    m_Times.Resize(0, true);
    m_Mask = 0;
    m_CurrentIndex = 0;
    m_PointsCount = 0;
}

int CSweptRing::Advance(double time)
{
    const int slots = m_Times.GetCount();
    if (slots == 0 || time != time)
        return -1;
    // Written as a negated comparison so that an equal time is refused too. Strictly rising stamps
    // keep the divisor of the rate below above zero.
    if (m_PointsCount > 0 && !(time > m_Times[m_CurrentIndex & m_Mask]))
        return -1;
    m_CurrentIndex = (m_CurrentIndex + 1) & m_Mask;
    m_PointsCount = m_PointsCount + 1 < slots ? m_PointsCount + 1 : slots;
    m_Times[m_CurrentIndex] = time;
    // The rate is the number of gaps over the time they span. With 4 full slots and the newest in
    // slot 1, the oldest is at (1 - 4 + 1) & 3 = 2; stamps 10, 11, 12 and 13 give 3 / 3 = 1.
    if (m_PointsCount >= 2)
        m_PointsPerSecond =
            (m_PointsCount - 1) / (time - m_Times[(m_CurrentIndex - m_PointsCount + 1) & m_Mask]);
    return m_CurrentIndex;
}

CSweptRing::EPosition CSweptRing::Locate(double x, SInterval& interval) const
{
    const int n = m_PointsCount;
    if (n == 0)
        return PositionDefault;
    const int c = m_CurrentIndex;
    if (x >= 0.0)
    {
        interval.m_Older = interval.m_Newer = c & m_Mask;
        return PositionNewest;
    }
    if (n == 1)
        return PositionDefault;
    const double* times = m_Times.GetData();
    // Offsets count back from the newest stamp: with that at 10, x = -2.5 asks for time 7.5.
    const double t = times[c & m_Mask] + x;
    int k = 0;
    if (!SweptHistory::FindInterval(times, m_Mask, c, n, m_PointsPerSecond, x, t, k))
        return PositionDefault;
    // Each end is masked on its own, so a pair that crosses the end of the ring still works: k = 3
    // with 4 slots gives slots 3 and 0.
    interval.m_Older = k & m_Mask;
    interval.m_Newer = (k + 1) & m_Mask;
    interval.m_Time = t;
    interval.m_OlderTime = times[interval.m_Older];
    interval.m_NewerTime = times[interval.m_Newer];
    return PositionBetween;
}

bool CSweptRing::WriteFields(Zolva::Serialization::IWriteDataStream& stream) const
{
    bool result = stream.WriteObject("times", CDoubleRingSerializer(m_Times, "time"));
    // The write stands before `&& result` so that it is made even after an earlier one failed.
    result = stream.WriteInt("currentIndex", m_CurrentIndex) && result;
    result = stream.WriteInt("mask", m_Mask) && result;
    result = stream.WriteInt("pointsCount", m_PointsCount) && result;
    result = stream.WriteDouble("duration", m_Duration) && result;
    result = stream.WriteDouble("pointsPerSecond", m_PointsPerSecond) && result;
    return result;
}

void CSweptRing::ReadFields(const Zolva::Serialization::IReadDataStream& stream, SStoredFields& stored,
                            bool& allFound, bool clearAbsentTimes) const
{
    // Starting from the current stamps lets an incremental stream leave out unchanged slots.
    stored.m_Times = m_Times;
    CDoubleRingDeSerializer timesReader(stored.m_Times, "time");
    CKeyPresenceReader timesPresence(timesReader);
    stored.m_TimesRead = stream.ReadObject("times", timesPresence);
    stored.m_TimesFound = timesPresence.WasFound();
    allFound = stored.m_TimesRead && allFound;
    // An emptied ring has fewer than 2 slots, so CheckFields answers CheckClear for it.
    if (clearAbsentTimes && !stored.m_TimesFound && !stream.IsIncremental())
        stored.m_Times.Resize(0, true);
    stored.m_CurrentIndex = ReadIntField(stream, "currentIndex", m_CurrentIndex, allFound);
    stored.m_Mask = ReadIntField(stream, "mask", m_Mask, allFound);
    stored.m_PointsCount = ReadIntField(stream, "pointsCount", m_PointsCount, allFound);
    stored.m_Duration = ReadDoubleField(stream, "duration", m_Duration, allFound);
    stored.m_PointsPerSecond = ReadDoubleField(stream, "pointsPerSecond", m_PointsPerSecond, allFound);
}

// An unreadable time ring is rejected first, before its size can lead to a clear. For 8 slots the
// mask must be 7, the index -1 to 7 and the count 0 to 8, with index -1 allowed only when there
// are no points.
CSweptRing::ECheck CSweptRing::CheckFields(const SStoredFields& stored, int slots)
{
    if (stored.m_TimesFound && !stored.m_TimesRead)
        return CheckReject;
    if (slots != stored.m_Times.GetCount() || slots < 2 || !SweptHistory::IsPowerOfTwo(slots) ||
        stored.m_Mask != slots - 1)
        return CheckClear;
    if (stored.m_CurrentIndex < -1 || stored.m_CurrentIndex >= slots || stored.m_PointsCount < 0 ||
        stored.m_PointsCount > slots || (stored.m_PointsCount > 0 && stored.m_CurrentIndex < 0) ||
        !std::isfinite(stored.m_PointsPerSecond))
        return CheckReject;
    return CheckAccept;
}

// Tests nothing itself, so pass only fields that CheckFields accepted, and replace the owner's
// value ring together with them to keep both the same size.
void CSweptRing::TakeFields(const SStoredFields& stored)
{
    m_Times = stored.m_Times;
    m_CurrentIndex = stored.m_CurrentIndex;
    m_Mask = stored.m_Mask;
    m_PointsCount = stored.m_PointsCount;
    m_Duration = stored.m_Duration;
    m_PointsPerSecond = stored.m_PointsPerSecond;
}

int CSweptRing::ReadIntField(const Zolva::Serialization::IReadDataStream& stream, const char* name, int current,
                             bool& allFound)
{
    int value = current;
    if (!stream.ReadInt(name, value))
    {
        allFound = false;
        // A mask missing from a complete stream becomes 0 this way and then fails the mask test in
        // CheckFields.
        if (!stream.IsIncremental())
            value = 0;
    }
    return value;
}

double CSweptRing::ReadDoubleField(const Zolva::Serialization::IReadDataStream& stream, const char* name,
                                   double current, bool& allFound)
{
    double value = current;
    if (!stream.ReadDouble(name, value))
    {
        allFound = false;
        // Unlike a zero mask, a zero point rate passes CheckFields, so its absence shows only in
        // allFound.
        if (!stream.IsIncremental())
            value = 0.0;
    }
    return value;
}

} // namespace Math
} // namespace Zolva
