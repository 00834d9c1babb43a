#include "Zolva/DataModel/Objects/Links/CMultipleCaptureStringLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CMultipleCaptureStringLink::CMultipleCaptureStringLink() {}

CMultipleCaptureStringLink::~CMultipleCaptureStringLink() {}

void CMultipleCaptureStringLink::SetSeparator(const char* separator)
{
    if (m_Separator == (separator ? separator : ""))
        return;
    m_Separator = separator ? separator : "";
    if (IsEnabled() && !m_TriggerOnModify)
        WriteTargets(nullptr);
}

void CMultipleCaptureStringLink::UpdateTargets(IConstCaptureString*)
{
    Core::CCharString text;
    bool first = true;
    for (const CItem& item : GetSources())
    {
        if (!first)
            text.Append(m_Separator);
        first = false;
        if (const char* value = item.m_pSource->GetValue())
            text.Append(value);
    }
    for (ICaptureString* target : GetTargets())
        target->SetValue(text.GetString());
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
