/*
 * Keeps a fixed number of doubles in an Array and reads them through two references, m_Count and
 * m_pData, bound to the array's own count and data pointer. Single accesses are range-checked.
 * IsEqual, MakeIncrements and CopyValues compare the counts before they touch a value, so a
 * mismatch never leaves a half-changed list.
 */
#include "Zolva/Audio/DSP/Params/CParamsValues.h"

namespace Zolva {
namespace Audio {
namespace DSP {

CParamsValues::CParamsValues(int count, const double* values)
    : m_Values(count, true), m_Count(*m_Values.GetCountAddress()), m_pData(*m_Values.GetDataAddress())
{
    if (values)
        for (int i = 0; i < m_Count; ++i)
            m_pData[i] = values[i];
}

CParamsValues::CParamsValues(const Zolva::Containers::IConstValueVector<double>& other)
    : m_Values(other.GetCount(), true), m_Count(*m_Values.GetCountAddress()),
      m_pData(*m_Values.GetDataAddress())
{
    for (int i = 0; i < m_Count; ++i)
        m_pData[i] = other.GetValue(i);
}

// Written by hand because the references must be bound to this object's array: a memberwise copy
// would bind them to the other list's count and data and leave them dangling once that list is
// gone.
CParamsValues::CParamsValues(const CParamsValues& other)
    : Zolva::Containers::IConstCount(), Zolva::Containers::IConstValueVector<double>(),
      Zolva::Containers::IValueVector<double>(), m_Values(other.m_Values), m_Count(*m_Values.GetCountAddress()),
      m_pData(*m_Values.GetDataAddress())
{
}

int CParamsValues::GetCount() const
{
    return m_Count;
}

double CParamsValues::GetValue(int index) const
{
    if (index < 0 || index >= m_Count)
        return 0.0;
    return m_pData[index];
}

void CParamsValues::SetValue(int index, double value)
{
    if (index < 0 || index >= m_Count)
        return;
    m_pData[index] = value;
}

bool CParamsValues::IsEqual(const Zolva::Containers::IConstValueVector<double>& other) const
{
    if (other.GetCount() != m_Count)
        return false;
    for (int i = 0; i < m_Count; ++i)
    {
        const double value = m_pData[i];
        const double otherValue = other.GetValue(i);
        if (value < otherValue || value > otherValue)
            return false;
    }
    return true;
}

void CParamsValues::MakeIncrements(const Zolva::Containers::IConstValueVector<double>& other, int steps)
{
    if (other.GetCount() != m_Count)
        return;
    // With 5.0 here, 1.0 in the other list and 4 steps, the stored increment is (5.0 - 1.0) * 0.25
    // = 1.0; the zero test avoids dividing by 0.
    const double inverse = steps == 0 ? 0.0 : 1.0 / steps;
    for (int i = 0; i < m_Count; ++i)
        m_pData[i] = (m_pData[i] - other.GetValue(i)) * inverse;
}

void CParamsValues::CopyValues(const Zolva::Containers::IConstValueVector<double>& other)
{
    if (m_Count <= 0 || other.GetCount() != m_Count)
        return;
    for (int i = 0; i < m_Count; ++i)
        m_pData[i] = other.GetValue(i);
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
