#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The pad elements XYZ_PARAM_SCRATCH_PAD, XYZ_IMAGE_PARAM_JOYSTICK, XY_PARAM_PAD and XY_ZOOM_SELECT_PAD.
class CPadElementCreator : public TSkinElementCreator<CPadElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[4];

    // XYZ_PARAM_SCRATCH_PAD: up to three axes ("x_", "y_", "z_"), z switched off without "z_param_id", a
    // Warning without any parameter; prefix + "pixel_range" and id.<prefix>pixel_range per axis.
    bool BeginXYZParamScratchPad(const Containers::IConstNamedAttributes& attributes);
    // XYZ_IMAGE_PARAM_JOYSTICK: the scratch pad's axes with a thumb image per state moved inside "h_margin" and
    // "v_margin"; an axis without parameter is disabled; id.pushed.
    bool BeginXYZImageParamJoystick(const Containers::IConstNamedAttributes& attributes);
    // XY_PARAM_PAD: x and y follow the pointer over the pad; a Warning without any parameter.
    bool BeginXYParamPad(const Containers::IConstNamedAttributes& attributes);
    // XY_ZOOM_SELECT_PAD: six axes (x, y, their zooms and offsets), the selection's "color" (default white).
    bool BeginXYZoomSelectPad(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
