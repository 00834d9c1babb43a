/*
 * Meters one engine's script time and file writes. StartRun refills the allowance and answers how
 * long a run may take. EndRun, given the same start, takes off the time used and counts stops
 * until the engine is suspended.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASScriptAccount.h"

#include <algorithm>

namespace Zolva {
namespace AngelScriptEngine {

namespace {

const std::int64_t kNanosecondsPerMillisecond = 1000000;

} // namespace

CASScriptAccount::CASScriptAccount() : m_ShareWatched(false)
{
    Reset();
}

void CASScriptAccount::Reset()
{
    m_Allowance = std::int64_t(kLoadMilliseconds) * kNanosecondsPerMillisecond;
    m_RefilledAt = 0;
    m_KeptBytes = 0;
    m_FileBytes = 0;
    m_NewAllocations = 0;
    m_Stops = 0;
    m_Suspended = false;
}

void CASScriptAccount::Refill(std::int64_t now)
{
    if (m_RefilledAt == 0)
        m_RefilledAt = now;
    if (now <= m_RefilledAt)
        return;
    // 400 ms between runs give back 100 ms, and the sum is capped at 2000 ms.
    m_Allowance = std::min(m_Allowance + (now - m_RefilledAt) / kShareDivisor,
                           std::int64_t(kLoadMilliseconds) * kNanosecondsPerMillisecond);
    m_RefilledAt = now;
}

std::int64_t CASScriptAccount::GetAllowanceLeft(std::int64_t now)
{
    Refill(now);
    // A run that overshoots can leave the allowance negative; that debt must refill before a run
    // gets time again.
    return std::max<std::int64_t>(m_Allowance, 0);
}

std::int64_t CASScriptAccount::StartRun(std::int64_t now, std::int64_t limit)
{
    if (!m_ShareWatched)
        return limit;
    if (m_Suspended)
        return 0;
    return std::min(limit, GetAllowanceLeft(now));
}

bool CASScriptAccount::EndRun(std::int64_t start, std::int64_t now, bool stopped)
{
    if (!m_ShareWatched)
        return false;
    // The run's own time is taken from the allowance and does not refill it.
    Refill(start);
    m_Allowance -= std::max<std::int64_t>(now - start, 0);
    m_RefilledAt = std::max(m_RefilledAt, now);
    if (!stopped || m_Suspended)
        return false;
    // Stops add up until Reset, even with finished runs between them; the fifth suspends.
    m_Suspended = ++m_Stops >= kStopsBeforeSuspension;
    return m_Suspended;
}

bool CASScriptAccount::ChargeFileBytes(std::size_t bytes)
{
    // Comparing with the room left cannot overflow, as m_FileBytes + bytes could.
    if (bytes > kFileBytesPerEngine - std::min(m_FileBytes, kFileBytesPerEngine))
        return false;
    m_FileBytes += bytes;
    return true;
}

} // namespace AngelScriptEngine
} // namespace Zolva
