/*
 * Tracks a gesture as a flag and notifies only when that flag changes, so repeated begin or end
 * calls do nothing.
 */
#include "Zolva/Core/Core/CCapture.h"

namespace Zolva {
namespace Core {

CCapture::CCapture() : m_Captured(false) {}

CCapture::~CCapture() {}

IEventProvider& CCapture::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

IEventProvider& CCapture::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CCapture::IsCaptured() const
{
    return m_Captured;
}

void CCapture::BeginCapture()
{
    if (m_Captured)
        return;
    // Set before notifying, so a listener that calls BeginCapture again stops at the guard.
    m_Captured = true;
    m_BeginCaptureEvent.Notify();
}

void CCapture::EndCapture()
{
    if (!m_Captured)
        return;
    m_Captured = false;
    m_EndCaptureEvent.Notify();
}

} // namespace Core
} // namespace Zolva
