#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The colour map elements CURVE_OVER_TIME_COLOR_MAP and SURFACE_COLORMAP_2DPLOT.
class CColorMapElementCreator : public TSkinElementCreator<CColorMapElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[2];

    // CURVE_OVER_TIME_COLOR_MAP: "curve_id", the curve's x axis ("y_") and values ("z_"), the map's colours,
    // orientation, duration, pause and sample rate, and id.paused. The map refreshes from the skin model's timer
    // provider; a model without one gets a map that stays still and a warning.
    bool BeginCurveOverTimeColorMap(const Containers::IConstNamedAttributes& attributes);
    // SURFACE_COLORMAP_2DPLOT: "surface_id", the surface's three axes ("x_", "y_", "z_") and the map's colours,
    // orientation and sample rate.
    bool BeginSurfaceColorMap2DPlot(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
