#pragma once

#include "Zolva/DataModel/Objects/ICaptureCustomProperty.h"
#include "Zolva/DataModel/TCaptureObjectLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The link of custom properties: the target takes the source's value unchanged. See TBaseCaptureObjectLink.
class CCaptureCustomPropertyLink : public TCaptureObjectLink<IConstCaptureCustomProperty, ICaptureCustomProperty>
{
public:
    explicit CCaptureCustomPropertyLink(IConstCaptureCustomProperty* source = nullptr, ICaptureCustomProperty* target = nullptr);
    ~CCaptureCustomPropertyLink() override;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
