/*
 * Counts samples against a period derived from two rates; reaching the period makes the clock
 * ready, and it stays so until a reset or a longer period.
 */
#include "Zolva/Audio/DSP/OutputSync/COutputDataSync.h"

#include <climits>

namespace Zolva {
namespace Audio {
namespace DSP {

COutputDataSync::COutputDataSync() : m_Counter(0), m_Period(0), m_RefreshRate(0.0), m_SampleRate(0.0)
{
}

bool COutputDataSync::IsReady() const
{
    return m_Counter >= m_Period;
}

void COutputDataSync::Reset()
{
    // Samples beyond the period are dropped: 1700 counted against 1600 restarts at 0, not 100.
    m_Counter = 0;
}

void COutputDataSync::SetRefreshRate(double rate)
{
    m_RefreshRate = rate;
    UpdatePeriod();
}

double COutputDataSync::GetRefreshRate() const
{
    return m_RefreshRate;
}

void COutputDataSync::SetSampleRate(double rate)
{
    m_SampleRate = rate;
    UpdatePeriod();
    m_Counter = m_Period;
}

void COutputDataSync::UpdatePeriod()
{
    if (m_RefreshRate == 0.0)
    {
        m_Period = 0;
        return;
    }
    // Truncated toward zero; a quotient outside the int range (or not a number) is held at the range's ends.
    const double period = m_SampleRate / m_RefreshRate;
    // Range checks come before the cast, which is undefined for values int cannot hold; NaN fails
    // both and reaches the self-comparison.
    if (period >= static_cast<double>(INT_MAX))
        m_Period = INT_MAX;
    else if (period <= static_cast<double>(INT_MIN))
        m_Period = INT_MIN;
    else if (period != period)
        m_Period = 0;
    else
        m_Period = static_cast<int>(period);
}

void COutputDataSync::AddSamples(int count)
{
    // Tested before adding, because signed overflow is undefined.
    if (count > 0 && m_Counter > INT_MAX - count)
        m_Counter = INT_MAX;
    else if (count < 0 && m_Counter < INT_MIN - count)
        m_Counter = INT_MIN;
    else
        m_Counter += count;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
