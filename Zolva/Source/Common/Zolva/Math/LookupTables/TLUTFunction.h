#pragma once

#include "Zolva/Core/Core/Interpolation/TConstrainedSplineInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLinearInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLookupTable.h"
#include "Zolva/Core/Core/Interpolation/TNearestInterpolator.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Containers/TLookupTableDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TLookupTableSerializer.h"
#include "Zolva/Math/Functions/CKeyPresenceReader.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace Math {

// A function object of one variable whose value is that of a lookup table (TTable, a Zolva::Core::TLookupTable):
// the sampled curves of the data model and the DSP code. A float table evaluates in single precision (the argument
// is converted to float, the result widened to double), a double table in double precision. The object owns its
// table. It is stored as the object "table" (see TLookupTableSerializer).
//
// Each instance over a table type is a registered class of its own (see LUTFunctionClasses.h); only the
// combinations registered there exist. Evaluation takes constant time and allocates and locks nothing, so it may
// run on the audio thread while no other thread changes the table or reads into the object.
template <class TTable>
class TLUTFunction : public virtual IFunction
{
public:
    typedef TTable Table;
    typedef typename TTable::ValueType ValueType;

    // The registry form: an empty table (count 0, min = max = scale = 0), which DeSerialize then fills.
    TLUTFunction() : m_Table(0, nullptr, ValueType(0), ValueType(0)) {}

    // A table of `count` samples over [min, max], from the sampling function or all 0 without one.
    TLUTFunction(int count, typename TTable::SamplingFunction function, ValueType min, ValueType max)
        : m_Table(count, function, min, max)
    {
    }

    // Writes the object "table"; the result is that write's.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        const Zolva::Serialization::TLookupTableSerializer<TTable> writer(m_Table);
        return stream.WriteObject("table", writer);
    }

    const char* GetTypeId() const override
    {
        return Zolva::Runtime::TTypeInfo<TLUTFunction>::GetInstance().GetId();
    }

    double GetValue(double x) const override
    {
        return static_cast<double>(m_Table.GetValue(static_cast<ValueType>(x)));
    }

    // A new object of the same class with a copy of the table, owned by the caller.
    IFunction* Clone() const override { return new TLUTFunction(*this); }

    // Reads the object "table" (TLookupTableDeSerializer: a stored table that fails its checks leaves the table as
    // it was and answers false). A "table" absent from an incremental stream keeps the table and answers true;
    // absent from a complete stream it keeps the table and answers false.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        Zolva::Serialization::TLookupTableDeSerializer<TTable> tableReader(m_Table);
        CKeyPresenceReader reader(tableReader);
        if (stream.ReadObject("table", reader))
            return true;
        return !reader.WasFound() && stream.IsIncremental();
    }

    const TTable& GetTable() const { return m_Table; }
    TTable& GetTable() { return m_Table; }

protected:
    TTable m_Table;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

// The registered instances, defined with their registration (LUTFunctionClasses.cpp).
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TNearestInterpolator<float, float>>>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TNearestInterpolator<float, float>>>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TLinearInterpolator<float, float>>>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TLinearInterpolator<float, float>>>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TConstrainedSplineInterpolator<float, float>>>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TConstrainedSplineInterpolator<float, float>>>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<double, Zolva::Core::TNearestInterpolator<double, double>>>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<double, Zolva::Core::TNearestInterpolator<double, double>>>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<double, Zolva::Core::TLinearInterpolator<double, double>>>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<double, Zolva::Core::TLinearInterpolator<double, double>>>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<double, Zolva::Core::TConstrainedSplineInterpolator<double, double>>>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TLUTFunction<
    Zolva::Core::TLookupTable<double, Zolva::Core::TConstrainedSplineInterpolator<double, double>>>>::s_pId;

} // namespace Runtime
} // namespace Zolva
