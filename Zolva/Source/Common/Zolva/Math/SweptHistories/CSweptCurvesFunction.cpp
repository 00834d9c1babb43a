#include "Zolva/Math/SweptHistories/CSweptCurvesFunction.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/ListItems.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/Math/Functions/CKeyPresenceReader.h"

#include <cmath>
#include <memory>

namespace Zolva {
namespace Math {

namespace {

typedef CSweptCurvesFunction::CurvesRing CurvesRing;

void MakeItemKey(Zolva::Core::CCharString& key, int index)
{
    Zolva::Serialization::MakeItemKey(key, "value", index);
}

// Writes the curve ring slot by slot: "valueCount", then "value<i>" as a typed object (null for an empty slot).
class CCurvesRingSerializer : public virtual Zolva::Serialization::ISerialize
{
public:
    explicit CCurvesRingSerializer(const CurvesRing& curves) : m_Curves(curves) {}

    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        return Zolva::Serialization::WriteListItems(stream, "value", m_Curves.GetCount(), [&](const char* key, int i) {
            return stream.WriteObject(key, Zolva::Serialization::CTypeSerializer(m_Curves[i]));
        });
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

CSweptCurvesFunction::CSweptCurvesFunction() : m_pDefaultCurve(new CConstantFunction(0.0)) {}

CSweptCurvesFunction::CSweptCurvesFunction(const CSweptCurvesFunction& other)
    : Zolva::Serialization::ISerialize(other), Zolva::Serialization::IDeSerialize(other),
      Zolva::Serialization::ISerializable(other), Zolva::Serialization::ITypeSerializable(other),
      IBinaryFunction(other), CSweptRing(other), m_pDefaultCurve(other.m_pDefaultCurve->Clone()),
      m_Curves(other.m_Curves.GetCount())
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
    result = WriteFields(stream) && result;
    result = stream.WriteObject("defaultValue", Zolva::Serialization::CTypeSerializer(m_pDefaultCurve)) && result;
    return result;
}

const char* CSweptCurvesFunction::GetTypeId() const
{
    return GetClassId();
}

double CSweptCurvesFunction::GetValue(double x, double y) const
{
    SInterval interval;
    switch (Locate(x, interval))
    {
    case PositionNewest:
        return m_Curves[interval.m_Newer]->GetValue(y);
    case PositionBetween:
        return Interpolate(m_Curves[interval.m_Older]->GetValue(y), m_Curves[interval.m_Newer]->GetValue(y),
                           interval);
    default:
        return m_pDefaultCurve->GetValue(y);
    }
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

    SStoredFields stored;
    ReadFields(stream, stored, allFound, true);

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
    ECheck check = curvesPresence.WasFound() && !curvesRead ? CheckReject : CheckFields(stored, curves.GetCount());
    if (check == CheckClear)
    {
        DeleteCurves(newCurves);
        Clear();
        return false;
    }
    if (check == CheckAccept &&
        !AreValidPointsFilled(curves, stored.m_CurrentIndex, stored.m_Mask, stored.m_PointsCount))
        check = CheckReject;
    if (check != CheckAccept)
    {
        DeleteCurves(newCurves);
        return false;
    }

    if (takeCurves)
    {
        DeleteCurves(m_Curves);
        m_Curves = newCurves;
    }
    TakeFields(stored);
    if (!keepDefault)
    {
        delete m_pDefaultCurve;
        m_pDefaultCurve = newDefault.release();
    }
    return allFound || incremental;
}

void CSweptCurvesFunction::SetCurvesCount(int n)
{
    ResizeRing(n);
    const int slots = GetSlotsCount();
    DeleteCurves(m_Curves);
    m_Curves.Resize(0, true);
    m_Curves.Resize(slots, true);
    for (int i = 0; i < slots; ++i)
        m_Curves[i] = nullptr;
}

void CSweptCurvesFunction::SetDefaultCurve(const IFunction& curve)
{
    IFunction* clone = curve.Clone();
    delete m_pDefaultCurve;
    m_pDefaultCurve = clone;
}

bool CSweptCurvesFunction::AddCurve(double time, const IFunction& curve)
{
    const int slot = Advance(time);
    if (slot < 0)
        return false;
    // Cloned before the slot's curve goes: the curve may be that one.
    IFunction* clone = curve.Clone();
    delete m_Curves[slot];
    m_Curves[slot] = clone;
    return true;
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
    ClearRing();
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
