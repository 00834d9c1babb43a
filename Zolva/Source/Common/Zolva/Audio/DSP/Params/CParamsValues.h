#pragma once

#include "Zolva/Core/Containers/IValueVector.h"
#include "Zolva/Core/Core/Vectors/Array.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A fixed-size list of parameter values with safe accessors: an index outside [0, count) reads 0.0 and writes
// nothing. Filters return their output values in one. The size is set at construction and never changes, so
// reading and writing on the audio thread neither allocates nor locks.
class CParamsValues : public virtual Zolva::Containers::IValueVector<double>
{
public:
    // `count` values copied from `values`, or zeros without them; a count of 0 or less allocates nothing.
    explicit CParamsValues(int count = 0, const double* values = nullptr);
    explicit CParamsValues(const Zolva::Containers::IConstValueVector<double>& other);
    CParamsValues(const CParamsValues& other);
    CParamsValues& operator=(const CParamsValues&) = delete;

    int GetCount() const override;
    double GetValue(int index) const override;
    void SetValue(int index, double value) override;

    // True when the counts match and no pair of values is ordered differently: a NaN on either side counts as
    // equal. Two empty lists are equal.
    bool IsEqual(const Zolva::Containers::IConstValueVector<double>& other) const;
    // With equal counts, every value becomes (value - other's value) / steps (0.0 for every value when steps is
    // 0); with different counts nothing happens.
    void MakeIncrements(const Zolva::Containers::IConstValueVector<double>& other, int steps);
    // With equal, positive counts copies every value; otherwise nothing happens.
    void CopyValues(const Zolva::Containers::IConstValueVector<double>& other);

private:
    Zolva::Core::Array<double> m_Values;
    const int& m_Count;
    double* const& m_pData;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
