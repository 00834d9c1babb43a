/*
 * Holds parameter values in one growable vector and forwards element access to it unchecked.
 * Sizing takes two paths: operator= hands over to the vector's own assignment, while Assign and
 * SetCount go through Resize(count, false), which never lowers the capacity. A pointer from
 * GetData should be fetched again after either, since the storage may have been replaced.
 */
#include "Zolva/Audio/DSP/Params/CDynamicParamsValues.h"

namespace Zolva {
namespace Audio {
namespace DSP {

CDynamicParamsValues::CDynamicParamsValues(int count, const double* values) : m_Values(count, values)
{
}

CDynamicParamsValues::CDynamicParamsValues(const CDynamicParamsValues& other)
    : Zolva::Containers::IConstCount(), Zolva::Containers::IConstValueVector<double>(),
      Zolva::Containers::IValueVector<double>(), m_Values(other.m_Values)
{
}

CDynamicParamsValues::CDynamicParamsValues(const Zolva::Containers::IConstValueVector<double>& other)
{
    Assign(other);
}

CDynamicParamsValues& CDynamicParamsValues::operator=(const CDynamicParamsValues& other)
{
    m_Values = other.m_Values;
    return *this;
}

int CDynamicParamsValues::GetCount() const
{
    return m_Values.GetCount();
}

double CDynamicParamsValues::GetValue(int index) const
{
    return m_Values[index];
}

void CDynamicParamsValues::SetValue(int index, double value)
{
    m_Values[index] = value;
}

void CDynamicParamsValues::Assign(const Zolva::Containers::IConstValueVector<double>& source)
{
    const int count = source.GetCount();
    m_Values.Resize(count, false);
    for (int i = 0; i < count; ++i)
        m_Values[i] = source.GetValue(i);
}

void CDynamicParamsValues::SetCount(int count)
{
    // Slots added by growth are not written here, so a caller that needs known values stores them
    // itself, as CFilterProperties::ResizeKind does with 0.0.
    m_Values.Resize(count, false);
}

int CDynamicParamsValues::GetCapacity() const
{
    return m_Values.GetCapacity();
}

double* CDynamicParamsValues::GetData()
{
    return m_Values.GetData();
}

const double* CDynamicParamsValues::GetData() const
{
    return m_Values.GetData();
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
