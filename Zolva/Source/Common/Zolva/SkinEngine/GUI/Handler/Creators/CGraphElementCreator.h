#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The grid and curve elements GRID, CURVE_GRAPH, XY_CURVES_GRAPH, CURVE_GRID, CURVE_XSCALE and CURVE_YSCALE.
class CGraphElementCreator : public TSkinElementCreator<CGraphElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[6];

    // GRID: the axes of "x_param_info_id" and "y_param_info_id" (an absent one is switched off; both absent logs
    // a warning) and the grid drawer's attributes. The axis results do not count.
    bool BeginGrid(const Containers::IConstNamedAttributes& attributes);
    // CURVE_GRAPH: "curve_id", the curve viewer, the curve drawer's attributes and id.anti_alias.
    bool BeginCurveGraph(const Containers::IConstNamedAttributes& attributes);
    // XY_CURVES_GRAPH: "x_curve_id" and "y_curve_id", the two viewers (prefixes "x_curve." and "y_curve."), the
    // drawer's attributes, id.anti_alias, id.graph_style and id.positions_count. Positions counts reach the
    // drawer held within 0 .. 65536, from the attribute and from the property alike.
    bool BeginXYCurvesGraph(const Containers::IConstNamedAttributes& attributes);
    // CURVE_GRID: "curve_id", the curve viewer and the grid drawer's attributes.
    bool BeginCurveGrid(const Containers::IConstNamedAttributes& attributes);
    // CURVE_XSCALE and CURVE_YSCALE: "curve_id", the curve viewer, the labels' value format, colour, margin
    // ("h_margin", "v_margin"), centring ("text_h_align", "text_v_align") and the style's font.
    bool BeginCurveXScale(const Containers::IConstNamedAttributes& attributes);
    bool BeginCurveYScale(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
