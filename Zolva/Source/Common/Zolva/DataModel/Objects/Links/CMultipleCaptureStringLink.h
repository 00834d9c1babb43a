#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/TMultipleCaptureObjectLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The string multi-link: joins the sources' texts, in source order, with the separator between consecutive texts,
// and writes the result into every target, a target that is also the changed source included (see
// TMultipleCaptureObjectLink). The separator starts empty.
class CMultipleCaptureStringLink : public TMultipleCaptureObjectLink<IConstCaptureString, ICaptureString>
{
    typedef TMultipleCaptureObjectLink<IConstCaptureString, ICaptureString> Base;

public:
    CMultipleCaptureStringLink();
    // Disables the link and removes its sources.
    ~CMultipleCaptureStringLink() override;

    // Null counts as the empty text. When the separator changes, updates the targets if enabled and not trigger on
    // modify.
    void SetSeparator(const char* separator);
    const char* GetSeparator() const { return m_Separator.GetString(); }

protected:
    void UpdateTargets(IConstCaptureString* changed) override;

private:
    Core::CCharString m_Separator;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
