/*
 * Passes a double from the source's side to the proxy's thread through two atomics, and lets that
 * thread write ahead of the source's answer, with EndWrite settling each BeginWrite.
 */
#include "Zolva/DataModel/Objects/CParamFloatValueHolder.h"

#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Objects {

CParamFloatValueHolder::CParamFloatValueHolder()
    : m_Local(0.0), m_Pending(0.0), m_BeforeWrite(0.0)
{
}

void CParamFloatValueHolder::Init(double value)
{
    m_Local.store(value);
    m_Pending.store(value);
}

bool CParamFloatValueHolder::StorePending(double value)
{
    m_Pending.store(value);
    return !AreSame(value, m_Local.load());
}

bool CParamFloatValueHolder::TakePending()
{
    // Read once, so the value compared is the value stored even if StorePending runs in between.
    const double pending = m_Pending.load();
    if (AreSame(pending, m_Local.load()))
        return false;
    m_Local.store(pending);
    return true;
}

double CParamFloatValueHolder::GetLocal() const
{
    return m_Local.load();
}

bool CParamFloatValueHolder::BeginWrite(double value)
{
    m_BeforeWrite = m_Local.load();
    if (AreSame(value, m_BeforeWrite))
        return false;
    m_Local.store(value);
    return true;
}

void CParamFloatValueHolder::EndWrite(bool accepted)
{
    if (!accepted)
        m_Local.store(m_BeforeWrite);
}

bool CParamFloatValueHolder::AreSame(double a, double b)
{
    // A pending NaN over a local 0.5 counts as the same, so TakePending returns false and 0.5
    // stays.
    return a == b || std::isnan(a) || std::isnan(b);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
