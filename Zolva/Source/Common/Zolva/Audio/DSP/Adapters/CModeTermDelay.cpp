/*
 * Delays a stream of terms through a ring buffer and tracks how long the latest term has been
 * repeated. That run length, capped at the latency, lets a caller use one constant term and record
 * a whole block with PushSteady instead of calling Push per sample.
 */
#include "Zolva/Audio/DSP/Adapters/CModeTermDelay.h"

#include <algorithm>

namespace Zolva {
namespace Audio {
namespace DSP {

CModeTermDelay::CModeTermDelay() : m_Latency(0), m_Steady(0), m_Last(0.0f)
{
}

bool CModeTermDelay::Initialize(int latency, float term)
{
    const int delay = latency > 0 ? latency : 0;
    // One slot more than the delay: a sample's own term is stored before the delayed one is read.
    const bool failed = m_Terms.SetSize(delay + 1);
    m_Latency = failed ? 0 : delay;
    m_Terms.m_Position = 0;
    Restart(term);
    return !failed;
}

void CModeTermDelay::Release()
{
    m_Terms = Algorithm::CCircularAudioBuffer();
    m_Latency = 0;
    m_Steady = 0;
}

void CModeTermDelay::Restart(float term)
{
    std::fill(m_Terms.m_Samples, m_Terms.m_Samples + m_Terms.m_Size, term);
    m_Last = term;
    // A full run, so IsSteadyAt accepts this term at once.
    m_Steady = m_Latency;
}

bool CModeTermDelay::IsSteadyAt(float term) const
{
    return m_Latency == 0 || (m_Last == term && m_Steady >= m_Latency);
}

void CModeTermDelay::PushSteady(float term, int count)
{
    if (count < 1)
        return;
    if (m_Terms.m_Size > 0)
    {
        // Only the last m_Size terms can still be read; the ones before are skipped over.
        const int written = std::min(count, m_Terms.m_Size);
        // With 8 slots, position 6 and count 11, 3 terms are skipped: writing starts at (6 + 3) &
        // 7 = 1 and, 8 writes later, ends at 1, just where 11 pushes would.
        int position = (m_Terms.m_Position + ((count - written) & m_Terms.m_Mask)) & m_Terms.m_Mask;
        for (int k = 0; k < written; ++k)
        {
            m_Terms.m_Samples[position] = term;
            position = (position + 1) & m_Terms.m_Mask;
        }
        m_Terms.m_Position = position;
    }
    const int before = m_Last == term ? m_Steady : 0;
    // Comparing with the remainder avoids adding a huge count to the run, which could overflow.
    m_Steady = count >= m_Latency - before ? m_Latency : before + count;
    m_Last = term;
}

float CModeTermDelay::Push(float term)
{
    if (m_Terms.m_Size == 0)
        return term;
    const int position = m_Terms.m_Position;
    m_Terms.m_Samples[position] = term;
    // The mask wraps negative positions: position 1 with latency 3 reads slot 6 of 8. With latency
    // 0 this is the term just stored.
    const float delayed = m_Terms.m_Samples[(position - m_Latency) & m_Terms.m_Mask];
    m_Terms.m_Position = (position + 1) & m_Terms.m_Mask;
    if (m_Last == term)
        m_Steady = m_Steady < m_Latency ? m_Steady + 1 : m_Latency;
    else
        m_Steady = m_Latency > 0 ? 1 : 0;
    m_Last = term;
    return delayed;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
