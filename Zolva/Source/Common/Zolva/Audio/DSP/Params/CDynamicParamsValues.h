#pragma once

#include "Zolva/Core/Containers/IValueVector.h"
#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A growable list of parameter values: the values of a filter's input properties, the change vectors of the
// block variations, a filter's own output values. Indexes are not checked. Sized when a filter is initialised;
// on the audio thread only values are read and written, which neither allocates nor locks.
class CDynamicParamsValues : public virtual Zolva::Containers::IValueVector<double>
{
public:
    typedef Zolva::Core::TDynamicVector<double, Zolva::Core::CStepGrowthStrategy> Vector;

    // `count` values copied from `values`, or zeros without them.
    explicit CDynamicParamsValues(int count = 0, const double* values = nullptr);
    CDynamicParamsValues(const CDynamicParamsValues& other);
    explicit CDynamicParamsValues(const Zolva::Containers::IConstValueVector<double>& other);

    // Takes the other's count (the storage is replaced, without keeping values, whenever the capacity changes,
    // and is lowered when the count falls below the capacity less the growth step), then copies the values.
    CDynamicParamsValues& operator=(const CDynamicParamsValues& other);

    int GetCount() const override;
    double GetValue(int index) const override;
    void SetValue(int index, double value) override;

    // Takes the source's count (the storage only grows, keeping the values below the old count) and fetches
    // every value. The source may be this list.
    void Assign(const Zolva::Containers::IConstValueVector<double>& source);
    // Grows the storage when needed, keeping the values below the smaller count; never lowers the capacity.
    void SetCount(int count);

    int GetCapacity() const;
    double* GetData();
    const double* GetData() const;

private:
    Vector m_Values;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
