/*
 * Keeps the recent samples of a number and evaluates them by interpolation between neighbouring
 * points. The ring base class decides which slot a point takes and what its time is, while the
 * values lie here under the same slot index, so both rings must have the same size. SetPointsCount
 * has to size them before AddPoint can store a point. GetValue lets the base locate the argument
 * and then reads one or two slots. DeSerialize fills copies and commits them together once the
 * checks accept them.
 */
#include "Zolva/Math/SweptHistories/CSweptValues.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Math/Functions/CKeyPresenceReader.h"
#include "Zolva/Math/SweptHistories/CDoubleRingDeSerializer.h"
#include "Zolva/Math/SweptHistories/CDoubleRingSerializer.h"

namespace Zolva {
namespace Math {

CSweptValues::CSweptValues() : m_DefaultValue(0.0) {}

CSweptValues::CSweptValues(const CSweptValues& other)
    : Zolva::Serialization::ISerialize(other), Zolva::Serialization::IDeSerialize(other),
      Zolva::Serialization::ISerializable(other), Zolva::Serialization::ITypeSerializable(other), IFunction(other),
      CSweptRing(other), m_DefaultValue(other.m_DefaultValue), m_Values(other.m_Values)
{
}

CSweptValues& CSweptValues::operator=(const CSweptValues& other)
{
    if (this == &other)
        return *this;
    // The times and the values are copied together, because slot i of one belongs to slot i of the
    // other.
    CSweptRing::operator=(other);
    m_DefaultValue = other.m_DefaultValue;
    m_Values = other.m_Values;
    return *this;
}

const char* CSweptValues::GetClassId()
{
    return Zolva::Runtime::TTypeInfo<CSweptValues>::GetInstance().GetId();
}

bool CSweptValues::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    bool result = stream.WriteInt("version", 1);
    // The write stands left of && so that it is still made after an earlier one failed; the result
    // only gathers the failures.
    result = stream.WriteObject("values", CDoubleRingSerializer(m_Values, "value")) && result;
    result = WriteFields(stream) && result;
    result = stream.WriteDouble("defaultValue", m_DefaultValue) && result;
    return result;
}

const char* CSweptValues::GetTypeId() const
{
    return GetClassId();
}

double CSweptValues::GetValue(double x) const
{
    SInterval interval;
    switch (Locate(x, interval))
    {
    case PositionNewest:
        return m_Values[interval.m_Newer];
    // With points (10, 2) and (14, 6), the latter the newest, x = -1 means time 13: 2 + (6 - 2) *
    // (13 - 10) / (14 - 10) = 5.
    case PositionBetween:
        return Interpolate(m_Values[interval.m_Older], m_Values[interval.m_Newer], interval);
    default:
        return m_DefaultValue;
    }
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

    // Reading starts from a copy of the present values, so a refused stream leaves the members
    // untouched.
    Ring values(m_Values);
    CDoubleRingDeSerializer valuesReader(values, "value");
    CKeyPresenceReader valuesPresence(valuesReader);
    const bool valuesRead = stream.ReadObject("values", valuesPresence);
    allFound = allFound && valuesRead;
    SStoredFields stored;
    ReadFields(stream, stored, allFound, false);
    const double defaultValue = ReadDoubleField(stream, "defaultValue", m_DefaultValue, allFound);

    // A missing list is tolerated here and only lowers allFound; one that is present but
    // unreadable ends the reading before anything is committed.
    if (valuesPresence.WasFound() && !valuesRead)
        return false;
    switch (CheckFields(stored, values.GetCount()))
    {
    case CheckClear:
        Clear();
        return false;
    case CheckReject:
        return false;
    default:
        break;
    }

    m_Values = values;
    TakeFields(stored);
    m_DefaultValue = defaultValue;
    return allFound || incremental;
}

void CSweptValues::SetPointsCount(int n)
{
    ResizeRing(n);
    const int slots = GetSlotsCount();
    m_Values.Resize(0, true);
    m_Values.Resize(slots, true);
    for (int i = 0; i < slots; ++i)
        m_Values[i] = 0.0;
}

bool CSweptValues::AddPoint(double time, double value)
{
    // The ring has already moved on when Advance returns a slot, so the value must be stored in it
    // before the next evaluation.
    const int slot = Advance(time);
    if (slot < 0)
        return false;
    m_Values[slot] = value;
    return true;
}

void CSweptValues::Clear()
{
    m_Values.Resize(0, true);
    ClearRing();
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
