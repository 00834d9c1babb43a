/*
 * Turns a parameter's value into text for a string target. The source's info is copied into the
 * converter, a change of the converter is heard by OnValueToTextChanged, and that leads to
 * UpdateTarget, which formats the current value. Both listeners are members, so they are
 * registered and removed in matching pairs.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureParamToStringLink.h"

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureParamToStringLink::CCaptureParamToStringLink(IConstCaptureParam* source, ICaptureString* target)
    : Base(source, target),
      m_ValueToText("%.1f", false, "{text_value} {unit}"),
      m_ValueToTextListener(this, &CCaptureParamToStringLink::OnValueToTextChanged),
      m_SourceInfoListener(this, &CCaptureParamToStringLink::OnSourceInfoChanged)
{
    // The base constructor ran its own hooks only: follow a source given here as SetSource would, before the
    // converter is heard, so that constructing the link writes nothing.
    OnSourceAttached();
    m_ValueToText.GetEventProvider().AddListener(&m_ValueToTextListener);
}

CCaptureParamToStringLink::~CCaptureParamToStringLink()
{
    m_ValueToText.GetEventProvider().RemoveListener(&m_ValueToTextListener);
    // Called here because a virtual call from the base destructor no longer reaches this class.
    OnSourceDetaching();
}

void CCaptureParamToStringLink::UpdateTarget()
{
    IConstCaptureParam* source = GetSource();
    ICaptureString* target = GetTarget();
    if (!source || !target)
        return;
    char* text = nullptr;
    m_ValueToText.ValueToText(source->GetValue(), text);
    // No text from the converter leaves the target with its previous string.
    if (!text)
        return;
    const Core::CCharString value(text, true);
    target->SetValue(value.GetString());
}

void CCaptureParamToStringLink::OnSourceDetaching()
{
    // Relies on GetSource still returning the old source, since the listener is removed from
    // whatever it returns.
    if (IConstCaptureParam* source = GetSource())
        source->GetInfo().GetEventProvider().RemoveListener(&m_SourceInfoListener);
}

void CCaptureParamToStringLink::OnSourceAttached()
{
    if (IConstCaptureParam* source = GetSource())
        source->GetInfo().GetEventProvider().AddListener(&m_SourceInfoListener);
    OnSourceInfoChanged();
}

// Without a source a default descriptor is set, so that the former source's unit does not linger
// in the converter.
void CCaptureParamToStringLink::OnSourceInfoChanged()
{
    if (IConstCaptureParam* source = GetSource())
        m_ValueToText.SetParamInfo(source->GetInfo());
    else
        m_ValueToText.SetParamInfo(CParamInfo());
}

void CCaptureParamToStringLink::OnValueToTextChanged()
{
    if (!m_TriggerOnModify)
        UpdateTarget();
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
