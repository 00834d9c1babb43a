#include "Zolva/Math/SweptHistories/CSweptValues.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Math/Functions/CKeyPresenceReader.h"
#include "Zolva/Math/SweptHistories/CDoubleRingDeSerializer.h"
#include "Zolva/Math/SweptHistories/CDoubleRingSerializer.h"
#include "Zolva/Math/SweptHistories/SweptHistory.h"

#include <cmath>

namespace Zolva {
namespace Math {

CSweptValues::CSweptValues()
    : m_DefaultValue(0.0), m_CurrentIndex(-1), m_Mask(0), m_PointsCount(0), m_Duration(0.0), m_PointsPerSecond(0.0)
{
}

CSweptValues::CSweptValues(const CSweptValues& other)
    : Zolva::Serialization::ISerialize(other), Zolva::Serialization::IDeSerialize(other),
      Zolva::Serialization::ISerializable(other), Zolva::Serialization::ITypeSerializable(other), IFunction(other),
      m_DefaultValue(other.m_DefaultValue), m_Values(other.m_Values), m_Times(other.m_Times),
      m_CurrentIndex(other.m_CurrentIndex), m_Mask(other.m_Mask), m_PointsCount(other.m_PointsCount),
      m_Duration(other.m_Duration), m_PointsPerSecond(other.m_PointsPerSecond)
{
}

CSweptValues& CSweptValues::operator=(const CSweptValues& other)
{
    if (this == &other)
        return *this;
    m_DefaultValue = other.m_DefaultValue;
    m_Values = other.m_Values;
    m_Times = other.m_Times;
    m_CurrentIndex = other.m_CurrentIndex;
    m_Mask = other.m_Mask;
    m_PointsCount = other.m_PointsCount;
    m_Duration = other.m_Duration;
    m_PointsPerSecond = other.m_PointsPerSecond;
    return *this;
}

const char* CSweptValues::GetClassId()
{
    return Zolva::Runtime::TTypeInfo<CSweptValues>::GetInstance().GetId();
}

bool CSweptValues::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    bool result = stream.WriteInt("version", 1);
    result = stream.WriteObject("values", CDoubleRingSerializer(m_Values, "value")) && result;
    result = stream.WriteObject("times", CDoubleRingSerializer(m_Times, "time")) && result;
    result = stream.WriteInt("currentIndex", m_CurrentIndex) && result;
    result = stream.WriteInt("mask", m_Mask) && result;
    result = stream.WriteInt("pointsCount", m_PointsCount) && result;
    result = stream.WriteDouble("duration", m_Duration) && result;
    result = stream.WriteDouble("pointsPerSecond", m_PointsPerSecond) && result;
    result = stream.WriteDouble("defaultValue", m_DefaultValue) && result;
    return result;
}

const char* CSweptValues::GetTypeId() const
{
    return GetClassId();
}

double CSweptValues::GetValue(double x) const
{
    const int n = m_PointsCount;
    if (n == 0)
        return m_DefaultValue;
    const int c = m_CurrentIndex;
    if (x >= 0.0)
        return m_Values[c & m_Mask];
    if (n == 1)
        return m_DefaultValue;
    const double* times = m_Times.GetData();
    const double t = times[c & m_Mask] + x;
    int k = 0;
    if (!SweptHistory::FindInterval(times, m_Mask, c, n, m_PointsPerSecond, x, t, k))
        return m_DefaultValue;
    const int older = k & m_Mask;
    const int newer = (k + 1) & m_Mask;
    const double a = m_Values[older];
    const double b = m_Values[newer];
    return a + (b - a) * (t - times[older]) / (times[newer] - times[older]);
}

IFunction* CSweptValues::Clone() const
{
    return new CSweptValues(*this);
}

bool CSweptValues::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    int version = 0;
    bool allFound = stream.ReadInt("version", version);

    Ring values(m_Values);
    CDoubleRingDeSerializer valuesReader(values, "value");
    CKeyPresenceReader valuesPresence(valuesReader);
    const bool valuesRead = stream.ReadObject("values", valuesPresence);
    Ring times(m_Times);
    CDoubleRingDeSerializer timesReader(times, "time");
    CKeyPresenceReader timesPresence(timesReader);
    const bool timesRead = stream.ReadObject("times", timesPresence);
    allFound = allFound && valuesRead && timesRead;

    // A field absent from a complete stream becomes 0; absent from an incremental stream it keeps its value.
    auto readInt = [&](const char* name, int current) {
        int value = current;
        if (!stream.ReadInt(name, value))
        {
            allFound = false;
            if (!incremental)
                value = 0;
        }
        return value;
    };
    auto readDouble = [&](const char* name, double current) {
        double value = current;
        if (!stream.ReadDouble(name, value))
        {
            allFound = false;
            if (!incremental)
                value = 0.0;
        }
        return value;
    };
    const int currentIndex = readInt("currentIndex", m_CurrentIndex);
    const int mask = readInt("mask", m_Mask);
    const int pointsCount = readInt("pointsCount", m_PointsCount);
    const double duration = readDouble("duration", m_Duration);
    const double pointsPerSecond = readDouble("pointsPerSecond", m_PointsPerSecond);
    const double defaultValue = readDouble("defaultValue", m_DefaultValue);

    if ((valuesPresence.WasFound() && !valuesRead) || (timesPresence.WasFound() && !timesRead))
        return false;

    const int slots = values.GetCount();
    if (slots != times.GetCount() || slots < 2 || !SweptHistory::IsPowerOfTwo(slots) || mask != slots - 1)
    {
        Clear();
        return false;
    }
    if (currentIndex < -1 || currentIndex >= slots || pointsCount < 0 || pointsCount > slots ||
        (pointsCount > 0 && currentIndex < 0) || !std::isfinite(pointsPerSecond))
        return false;

    m_Values = values;
    m_Times = times;
    m_CurrentIndex = currentIndex;
    m_Mask = mask;
    m_PointsCount = pointsCount;
    m_Duration = duration;
    m_PointsPerSecond = pointsPerSecond;
    m_DefaultValue = defaultValue;
    return allFound || incremental;
}

void CSweptValues::SetPointsCount(int n)
{
    const int slots = SweptHistory::GetRingSize(n);
    m_Values.Resize(0, true);
    m_Times.Resize(0, true);
    m_Values.Resize(slots, true);
    m_Times.Resize(slots, true);
    for (int i = 0; i < slots; ++i)
        m_Values[i] = 0.0;
    m_Mask = slots - 1;
    m_CurrentIndex = -1;
    m_PointsCount = 0;
}

bool CSweptValues::AddPoint(double time, double value)
{
    const int slots = m_Values.GetCount();
    if (slots == 0 || time != time)
        return false;
    if (m_PointsCount > 0 && !(time > m_Times[m_CurrentIndex & m_Mask]))
        return false;
    m_CurrentIndex = (m_CurrentIndex + 1) & m_Mask;
    m_PointsCount = m_PointsCount + 1 < slots ? m_PointsCount + 1 : slots;
    m_Times[m_CurrentIndex] = time;
    m_Values[m_CurrentIndex] = value;
    if (m_PointsCount >= 2)
        m_PointsPerSecond =
            (m_PointsCount - 1) / (time - m_Times[(m_CurrentIndex - m_PointsCount + 1) & m_Mask]);
    return true;
}

void CSweptValues::ShiftTimes(double now)
{
    if (m_PointsCount == 0 || m_Times.GetCount() == 0)
        return;
    const double shift = now - m_Times[m_CurrentIndex & m_Mask];
    for (int i = 0; i < m_Times.GetCount(); ++i)
        m_Times[i] += shift;
}

void CSweptValues::Clear()
{
    m_Values.Resize(0, true);
    m_Times.Resize(0, true);
    m_Mask = 0;
    m_CurrentIndex = 0;
    m_PointsCount = 0;
    m_DefaultValue = 0.0;
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CSweptValues>::s_pName = "CSweptValues";
template <> const char* TTypeInfo<Zolva::Math::CSweptValues>::s_pId = "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}";

template <> bool TStaticFactory<Zolva::Math::CSweptValues, Zolva::Math::IFunction>::registered =
    TStaticFactory<Zolva::Math::CSweptValues, Zolva::Math::IFunction>::Register();

} // namespace Runtime
} // namespace Zolva
