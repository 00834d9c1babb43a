/*
 * Writes typed text to a parameter and brackets the edit as a gesture. BeginCapture records
 * whether this control started the gesture, and EndCapture, Connect and the destructor all end it
 * through EndOwnGesture, which acts on that record alone.
 */
#include "Zolva/DataModel/Controls/CParamTextControl.h"

#include <algorithm>

namespace Zolva {
namespace DataModel {
namespace Controls {

CParamTextControl::CParamTextControl(Objects::ICaptureParam& param)
    : CBaseParamTextViewer(param), m_pControlledParam(&param), m_GestureBegun(false)
{
}

CParamTextControl::~CParamTextControl()
{
    EndOwnGesture();
}

void CParamTextControl::Connect(Objects::ICaptureParam& param)
{
    EndOwnGesture();
    m_pControlledParam = &param;
    SetParam(param);
}

void CParamTextControl::BeginCapture()
{
    // Read before the call, since afterwards a gesture begun here looks the same as one already
    // held elsewhere.
    const bool wasCaptured = m_pControlledParam->IsCaptured();
    m_pControlledParam->BeginCapture();
    if (!wasCaptured && m_pControlledParam->IsCaptured())
        m_GestureBegun = true;
}

void CParamTextControl::SetValue(const char* text)
{
    SetShownText(text);
    double value = 0.0;
    // Parsed from the shown copy: `text` may have pointed into the text just replaced.
    if (GetConverter().TextToValue(GetValue(), value))
    {
        const Objects::IConstParamInfo& info = m_pControlledParam->GetInfo();
        // In this argument order a value that is not a number becomes the minimum, because the
        // failed comparison keeps the first argument.
        value = std::max(info.GetMin(), value);
        value = std::min(info.GetMax(), value);
        m_pControlledParam->SetValue(value);
    }
    NotifyTextChanged();
    UpdateText();
}

void CParamTextControl::EndCapture()
{
    EndOwnGesture();
}

Objects::ICaptureParam& CParamTextControl::GetControlledParam() const
{
    return *m_pControlledParam;
}

void CParamTextControl::OnParamEndCapture()
{
    m_GestureBegun = false;
}

void CParamTextControl::EndOwnGesture()
{
    if (!m_GestureBegun)
        return;
    m_GestureBegun = false;
    m_pControlledParam->EndCapture();
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
