#include "Zolva/Math/SweptHistories/CSweptCurvesFunction.h"

#include "Zolva/Core/Core/CCharString.h"
#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/CTypeSerializer.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/TRuntimeDeSerializer.h"
#include "Zolva/Core/Serialization/TVectorSerializer.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/Math/Functions/CKeyPresenceReader.h"
#include "Zolva/Math/SweptHistories/CDoubleRingDeSerializer.h"
#include "Zolva/Math/SweptHistories/CDoubleRingSerializer.h"
#include "Zolva/Math/SweptHistories/SweptHistory.h"

#include <cmath>
#include <memory>

namespace Zolva {
namespace Math {

namespace {

typedef CSweptCurvesFunction::CurvesRing CurvesRing;

void MakeItemKey(Zolva::Core::CCharString& key, int index)
{
    Zolva::Serialization::TVectorSerializer<CurvesRing>::MakeItemKey(key, "value", index);
}

// Writes the curve ring slot by slot: "valueCount", then "value<i>" as a typed object (null for an empty slot).
class CCurvesRingSerializer : public virtual Zolva::Serialization::ISerialize
{
public:
    explicit CCurvesRingSerializer(const CurvesRing& curves) : m_Curves(curves) {}

    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        const int count = m_Curves.GetCount();
        bool result = stream.WriteInt("valueCount", count);
        Zolva::Core::CCharString key;
        for (int i = 0; i < count; ++i)
        {
            MakeItemKey(key, i);
            if (!stream.WriteObject(key.GetString(), Zolva::Serialization::CTypeSerializer(m_Curves[i])))
                result = false;
        }
        return result;
    }

private:
    const CurvesRing& m_Curves;
};

// Answers true without reading anything: ReadObject with it tells only whether a nested object is there.
class CPresenceProbe : public virtual Zolva::Serialization::IDeSerialize
{
public:
    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }
};

// Reads the curve ring into `targets`, which start as copies of the current curves (so that a stored curve of the
// same class is read in place into the copy), resizing it to the stored count. Each slot is read as a typed object
// with TRuntimeDeSerializer; the objects the targets held before are not deleted here (the caller keeps them).
// The count comes from saved data: the slots it needs (all in a complete stream, the new ones in an incremental
// stream) are checked to be there before anything is sized. False for a count that is absent from a complete
// stream, negative or not backed by its slots (targets untouched), and for a present slot that cannot be read.
class CCurvesRingDeSerializer : public virtual Zolva::Serialization::IDeSerialize
{
public:
    explicit CCurvesRingDeSerializer(CurvesRing& targets) : m_Targets(targets) {}

    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        const int current = m_Targets.GetCount();
        int count = 0;
        if (!stream.ReadInt("valueCount", count))
        {
            if (!incremental)
                return false;
            count = current;
        }
        if (count < 0)
            return false;
        Zolva::Core::CCharString key;
        CPresenceProbe probe;
        for (int i = incremental ? (current < count ? current : count) : 0; i < count; ++i)
        {
            MakeItemKey(key, i);
            if (!stream.ReadObject(key.GetString(), probe))
                return false;
        }

        if (count != current)
        {
            m_Targets.Resize(count, true);
            for (int i = current; i < count; ++i)
                m_Targets[i] = nullptr;
        }
        bool result = true;
        for (int i = 0; i < count; ++i)
        {
            MakeItemKey(key, i);
            Zolva::Serialization::TRuntimeDeSerializer<IFunction> reader(&m_Targets[i]);
            CKeyPresenceReader presence(reader);
            if (!stream.ReadObject(key.GetString(), presence) && presence.WasFound())
                result = false;
        }
        return result;
    }

private:
    CurvesRing& m_Targets;
};

} // namespace

CSweptCurvesFunction::CSweptCurvesFunction()
    : m_pDefaultCurve(new CConstantFunction(0.0)), m_CurrentIndex(-1), m_Mask(0), m_PointsCount(0), m_Duration(0.0),
      m_PointsPerSecond(0.0)
{
}

CSweptCurvesFunction::CSweptCurvesFunction(const CSweptCurvesFunction& other)
    : Zolva::Serialization::ISerialize(other), Zolva::Serialization::IDeSerialize(other),
      Zolva::Serialization::ISerializable(other), Zolva::Serialization::ITypeSerializable(other),
      IBinaryFunction(other), m_pDefaultCurve(other.m_pDefaultCurve->Clone()), m_Curves(other.m_Curves.GetCount()),
      m_Times(other.m_Times), m_CurrentIndex(other.m_CurrentIndex), m_Mask(other.m_Mask),
      m_PointsCount(other.m_PointsCount), m_Duration(other.m_Duration), m_PointsPerSecond(other.m_PointsPerSecond)
{
    for (int i = 0; i < m_Curves.GetCount(); ++i)
        m_Curves[i] = other.m_Curves[i] ? other.m_Curves[i]->Clone() : nullptr;
}

CSweptCurvesFunction::~CSweptCurvesFunction()
{
    DeleteCurves(m_Curves);
    delete m_pDefaultCurve;
}

const char* CSweptCurvesFunction::GetClassId()
{
    return Zolva::Runtime::TTypeInfo<CSweptCurvesFunction>::GetInstance().GetId();
}

bool CSweptCurvesFunction::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    bool result = stream.WriteInt("version", 1);
    result = stream.WriteObject("values", CCurvesRingSerializer(m_Curves)) && result;
    result = stream.WriteObject("times", CDoubleRingSerializer(m_Times, "time")) && result;
    result = stream.WriteInt("currentIndex", m_CurrentIndex) && result;
    result = stream.WriteInt("mask", m_Mask) && result;
    result = stream.WriteInt("pointsCount", m_PointsCount) && result;
    result = stream.WriteDouble("duration", m_Duration) && result;
    result = stream.WriteDouble("pointsPerSecond", m_PointsPerSecond) && result;
    result = stream.WriteObject("defaultValue", Zolva::Serialization::CTypeSerializer(m_pDefaultCurve)) && result;
    return result;
}

const char* CSweptCurvesFunction::GetTypeId() const
{
    return GetClassId();
}

double CSweptCurvesFunction::GetValue(double x, double y) const
{
    const int n = m_PointsCount;
    if (n == 0)
        return m_pDefaultCurve->GetValue(y);
    const int c = m_CurrentIndex;
    if (x >= 0.0)
        return m_Curves[c & m_Mask]->GetValue(y);
    if (n == 1)
        return m_pDefaultCurve->GetValue(y);
    const double* times = m_Times.GetData();
    const double t = times[c & m_Mask] + x;
    int k = 0;
    if (!SweptHistory::FindInterval(times, m_Mask, c, n, m_PointsPerSecond, x, t, k))
        return m_pDefaultCurve->GetValue(y);
    const int older = k & m_Mask;
    const int newer = (k + 1) & m_Mask;
    const double a = m_Curves[older]->GetValue(y);
    const double b = m_Curves[newer]->GetValue(y);
    return a + (b - a) * (t - times[older]) / (times[newer] - times[older]);
}

IBinaryFunction* CSweptCurvesFunction::Clone() const
{
    return new CSweptCurvesFunction(*this);
}

bool CSweptCurvesFunction::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    int version = 0;
    stream.ReadInt("version", version);
    bool allFound = true;

    // The curve ring is read over copies of the current curves, so that nothing changes until the whole history
    // is accepted. `newCurves` owns what the read produced when the stored ring is taken.
    const int oldSlots = m_Curves.GetCount();
    CurvesRing copies(oldSlots);
    for (int i = 0; i < oldSlots; ++i)
        copies[i] = m_Curves[i] ? m_Curves[i]->Clone() : nullptr;
    CurvesRing targets(copies);
    CCurvesRingDeSerializer curvesReader(targets);
    CKeyPresenceReader curvesPresence(curvesReader);
    const bool curvesRead = stream.ReadObject("values", curvesPresence);
    allFound = curvesRead && allFound;
    const bool takeCurves = curvesPresence.WasFound() && curvesRead;
    CurvesRing newCurves;
    if (takeCurves)
    {
        // A slot whose reader produced no curve keeps (the copy of) its curve.
        newCurves.Resize(targets.GetCount(), true);
        for (int i = 0; i < targets.GetCount(); ++i)
            newCurves[i] = targets[i] ? targets[i] : (i < oldSlots ? copies[i] : nullptr);
        for (int i = 0; i < oldSlots; ++i)
            if (copies[i] && !(i < newCurves.GetCount() && newCurves[i] == copies[i]))
                delete copies[i];
    }
    else
    {
        for (int i = 0; i < targets.GetCount(); ++i)
            if (targets[i] && !(i < oldSlots && targets[i] == copies[i]))
                delete targets[i];
        DeleteCurves(copies);
    }

    Ring times(m_Times);
    CDoubleRingDeSerializer timesReader(times, "time");
    CKeyPresenceReader timesPresence(timesReader);
    const bool timesRead = stream.ReadObject("times", timesPresence);
    allFound = timesRead && allFound;
    if (!timesPresence.WasFound() && !incremental)
        times.Resize(0, true);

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

    // The default curve, read over a copy of the current one. Null afterwards with keepDefault: the current one stays.
    IFunction* candidate = m_pDefaultCurve->Clone();
    IFunction* const candidateCopy = candidate;
    Zolva::Serialization::TRuntimeDeSerializer<IFunction> defaultReader(&candidate);
    CKeyPresenceReader defaultPresence(defaultReader);
    const bool defaultRead = stream.ReadObject("defaultValue", defaultPresence);
    if (candidate != candidateCopy)
        delete candidateCopy;
    std::unique_ptr<IFunction> newDefault(candidate);
    bool keepDefault = false;
    if (!defaultRead)
    {
        allFound = false;
        newDefault.reset();
        if (incremental)
            keepDefault = true;
        else
            newDefault.reset(new CConstantFunction(0.0));
    }
    else if (!newDefault)
    {
        newDefault.reset(new CConstantFunction(0.0));
    }

    const CurvesRing& curves = takeCurves ? newCurves : m_Curves;
    const int slots = curves.GetCount();
    bool accept = !(curvesPresence.WasFound() && !curvesRead) && !(timesPresence.WasFound() && !timesRead);
    if (accept &&
        (slots != times.GetCount() || slots < 2 || !SweptHistory::IsPowerOfTwo(slots) || mask != slots - 1))
    {
        DeleteCurves(newCurves);
        Clear();
        return false;
    }
    accept = accept && currentIndex >= -1 && currentIndex < slots && pointsCount >= 0 && pointsCount <= slots &&
             (pointsCount == 0 || currentIndex >= 0) && std::isfinite(pointsPerSecond) &&
             AreValidPointsFilled(curves, currentIndex, mask, pointsCount);
    if (!accept)
    {
        DeleteCurves(newCurves);
        return false;
    }

    if (takeCurves)
    {
        DeleteCurves(m_Curves);
        m_Curves = newCurves;
    }
    m_Times = times;
    m_CurrentIndex = currentIndex;
    m_Mask = mask;
    m_PointsCount = pointsCount;
    m_Duration = duration;
    m_PointsPerSecond = pointsPerSecond;
    if (!keepDefault)
    {
        delete m_pDefaultCurve;
        m_pDefaultCurve = newDefault.release();
    }
    return allFound || incremental;
}

void CSweptCurvesFunction::SetCurvesCount(int n)
{
    const int slots = SweptHistory::GetRingSize(n);
    DeleteCurves(m_Curves);
    m_Curves.Resize(0, true);
    m_Times.Resize(0, true);
    m_Curves.Resize(slots, true);
    m_Times.Resize(slots, true);
    for (int i = 0; i < slots; ++i)
        m_Curves[i] = nullptr;
    m_Mask = slots - 1;
    m_CurrentIndex = -1;
    m_PointsCount = 0;
}

void CSweptCurvesFunction::SetDefaultCurve(const IFunction& curve)
{
    IFunction* clone = curve.Clone();
    delete m_pDefaultCurve;
    m_pDefaultCurve = clone;
}

bool CSweptCurvesFunction::AddCurve(double time, const IFunction& curve)
{
    const int slots = m_Curves.GetCount();
    if (slots == 0 || time != time)
        return false;
    if (m_PointsCount > 0 && !(time > m_Times[m_CurrentIndex & m_Mask]))
        return false;
    IFunction* clone = curve.Clone();
    m_CurrentIndex = (m_CurrentIndex + 1) & m_Mask;
    m_PointsCount = m_PointsCount + 1 < slots ? m_PointsCount + 1 : slots;
    m_Times[m_CurrentIndex] = time;
    delete m_Curves[m_CurrentIndex];
    m_Curves[m_CurrentIndex] = clone;
    if (m_PointsCount >= 2)
        m_PointsPerSecond =
            (m_PointsCount - 1) / (time - m_Times[(m_CurrentIndex - m_PointsCount + 1) & m_Mask]);
    return true;
}

void CSweptCurvesFunction::ShiftTimes(double now)
{
    if (m_PointsCount == 0 || m_Times.GetCount() == 0)
        return;
    const double shift = now - m_Times[m_CurrentIndex & m_Mask];
    for (int i = 0; i < m_Times.GetCount(); ++i)
        m_Times[i] += shift;
}

void CSweptCurvesFunction::DeleteCurves(CurvesRing& curves)
{
    for (int i = 0; i < curves.GetCount(); ++i)
    {
        delete curves[i];
        curves[i] = nullptr;
    }
}

bool CSweptCurvesFunction::AreValidPointsFilled(const CurvesRing& curves, int currentIndex, int mask,
                                                int pointsCount) const
{
    for (int k = 0; k < pointsCount; ++k)
        if (!curves[(currentIndex - k) & mask])
            return false;
    return true;
}

void CSweptCurvesFunction::Clear()
{
    DeleteCurves(m_Curves);
    m_Curves.Resize(0, true);
    m_Times.Resize(0, true);
    m_Mask = 0;
    m_CurrentIndex = 0;
    m_PointsCount = 0;
    delete m_pDefaultCurve;
    m_pDefaultCurve = new CConstantFunction(0.0);
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CSweptCurvesFunction>::s_pName = "CSweptCurvesFunction";
template <> const char* TTypeInfo<Zolva::Math::CSweptCurvesFunction>::s_pId =
    "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}";

template <> bool TStaticFactory<Zolva::Math::CSweptCurvesFunction, Zolva::Math::IBinaryFunction>::registered =
    TStaticFactory<Zolva::Math::CSweptCurvesFunction, Zolva::Math::IBinaryFunction>::Register();

} // namespace Runtime
} // namespace Zolva
