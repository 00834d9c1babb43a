#include "Zolva/DataModel/Objects/Links/CMultipleCaptureStringLink.h"

#include <cstring>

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

void CMultipleCaptureStringLink::UpdateTargets(IConstCaptureString* changed)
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
    // The changed source, when it is a target, is written as every target is (its own update cannot re-enter).
    for (ICaptureString* target : GetTargets())
    {
        const char* current = target->GetValue();
        if (IsSource(*target, changed) ||
            !ClosesLoop(*target, std::strcmp(current ? current : "", text.GetString()) != 0))
            target->SetValue(text.GetString());
    }
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
