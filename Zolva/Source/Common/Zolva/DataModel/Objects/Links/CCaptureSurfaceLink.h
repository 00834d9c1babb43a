#pragma once

#include "Zolva/DataModel/Objects/ICaptureSurface.h"
#include "Zolva/DataModel/TCaptureObjectLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The link of surfaces: the target takes the source's value unchanged. See TBaseCaptureObjectLink.
class CCaptureSurfaceLink : public TCaptureObjectLink<IConstCaptureSurface, ICaptureSurface>
{
public:
    explicit CCaptureSurfaceLink(IConstCaptureSurface* source = nullptr, ICaptureSurface* target = nullptr);
    ~CCaptureSurfaceLink() override;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
