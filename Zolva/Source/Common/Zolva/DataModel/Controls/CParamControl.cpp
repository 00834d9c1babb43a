/*
 * Lets a widget edit a parameter through positions from 0 to 1, with an optional finer grid.
 * SetNormalizedValue and ResetToDefault write to the parameter, and the new position comes back
 * through its value event to the base viewer. Gestures reach the parameter only when the control's
 * own state changes. The constructor and Connect set m_pControlledParam and the base viewer to the
 * same parameter.
 */
#include "Zolva/DataModel/Controls/CParamControl.h"

#include <climits>

namespace Zolva {
namespace DataModel {
namespace Controls {

const double CParamControl::s_CoarseRatio = 5.0;

CParamControl::CParamControl(Objects::ICaptureParam& param)
    : CBaseParamViewer(param), m_Enable(true), m_pControlledParam(&param), m_FineRatio(10), m_FineMode(false)
{
}

CParamControl::~CParamControl()
{
    EndCapture();
}

void CParamControl::SetEnabled(bool enabled)
{
    m_Enable.SetEnabled(enabled);
}

bool CParamControl::IsEnabled() const
{
    return m_Enable.IsEnabled();
}

Core::IEventProvider& CParamControl::GetEnabledChangedEvent()
{
    return m_Enable.GetEnabledChangedEvent();
}

void CParamControl::Connect(Objects::ICaptureParam& param)
{
    // Ended while the pointer still names the old parameter, which would otherwise stay captured.
    EndCapture();
    m_pControlledParam = &param;
    SetParam(param);
}

void CParamControl::BeginCapture()
{
    if (BeginOwnCapture())
        m_pControlledParam->BeginCapture();
}

void CParamControl::SetNormalizedValue(double position)
{
    // The self-comparison is true only for NaN, which would pass both clamps below.
    if (!IsEnabled() || position != position)
        return;
    if (position < 0.0)
        position = 0.0;
    else if (position > 1.0)
        position = 1.0;
    m_pControlledParam->SetValue(PositionToValue(position));
}

void CParamControl::ResetToDefault()
{
    if (!IsEnabled())
        return;
    m_pControlledParam->SetValue(m_pControlledParam->GetInfo().GetDefaultValue());
}

void CParamControl::EndCapture()
{
    if (EndOwnCapture())
        m_pControlledParam->EndCapture();
}

Objects::ICaptureParam& CParamControl::GetControlledParam() const
{
    return *m_pControlledParam;
}

double CParamControl::GetCoarseRatio() const
{
    return s_CoarseRatio;
}

void CParamControl::SetFineMode(bool fine)
{
    if (fine == m_FineMode)
        return;
    m_FineMode = fine;
    const int count = GetPositionsCount();
    if (count == -1)
        return;
    // Steps are scaled, not positions, so both ends stay on the grid: 11 positions at ratio 10
    // become (11 - 1) * 10 + 1 = 101, and leaving gives (101 - 1) / 10 + 1 = 11.
    if (fine)
    {
        // Computed wide: a count the int cannot hold is one the configuration cannot store, so it is refused.
        const long long fineCount = static_cast<long long>(count - 1) * m_FineRatio + 1;
        if (fineCount <= INT_MAX)
        {
            SetPositionsCount(static_cast<int>(fineCount));
            // Read back to learn whether the configuration took the count; if not, the old count
            // is set again and fine mode is dropped.
            if (GetPositionsCount() == fineCount)
                return;
        }
        SetPositionsCount(count);
        m_FineMode = false;
    }
    else
        ApplyPositionsCount((count - 1) / m_FineRatio + 1);
}

bool CParamControl::IsFineMode() const
{
    return m_FineMode;
}

void CParamControl::SetFineRatio(int ratio)
{
    if (ratio <= 0)
        ratio = 1;
    if (ratio == m_FineRatio)
        return;
    if (m_FineMode)
    {
        // Left with the old ratio, since the division must undo the earlier multiplication: 101 at
        // ratio 10 returns to 11, then ratio 5 gives 51.
        SetFineMode(false);
        m_FineRatio = ratio;
        SetFineMode(true);
    }
    else
        m_FineRatio = ratio;
}

int CParamControl::GetFineRatio() const
{
    return m_FineRatio;
}

void CParamControl::BeginParamCapture()
{
    GetParamCapture().BeginCapture();
}

void CParamControl::EndParamCapture()
{
    GetParamCapture().EndCapture();
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
