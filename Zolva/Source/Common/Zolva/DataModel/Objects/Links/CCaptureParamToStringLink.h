#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamDataToText.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/TBaseCaptureObjectLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The link that writes the text of a parameter's value into a string (see TBaseCaptureObjectLink for forwarding
// and gestures). The converter m_ValueToText starts with the number format "%.1f", no unit prefixes and the
// template "{text_value} {unit}", and follows the source's descriptor, so that the text shows the parameter's own
// value text and unit; its creator may reconfigure it. A change of the converter (its settings or the descriptor
// it copied) writes the target at once, whether the link is enabled or paused or not, unless trigger on modify is
// set.
class CCaptureParamToStringLink : public TBaseCaptureObjectLink<IConstCaptureParam, ICaptureString>
{
    typedef TBaseCaptureObjectLink<IConstCaptureParam, ICaptureString> Base;

public:
    explicit CCaptureParamToStringLink(IConstCaptureParam* source = nullptr, ICaptureString* target = nullptr);
    // Stops listening to the converter and the source's descriptor, then disconnects.
    ~CCaptureParamToStringLink() override;

    CParamDataToText m_ValueToText;

protected:
    void UpdateTarget() override;
    void OnSourceDetaching() override;
    void OnSourceAttached() override;

private:
    void OnValueToTextChanged();
    void OnSourceInfoChanged();

    Core::TCommand<CCaptureParamToStringLink> m_ValueToTextListener;
    Core::TCommand<CCaptureParamToStringLink> m_SourceInfoListener;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
