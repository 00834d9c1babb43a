// The grid and curve graph elements: GRID, CURVE_GRAPH, XY_CURVES_GRAPH, CURVE_GRID, CURVE_XSCALE and
// CURVE_YSCALE, and the curve viewer step they share with the 3D curves.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Controls/ICurveViewer.h"
#include "Zolva/Widgets/CGUICurveGridViewer.h"
#include "Zolva/Widgets/CGUICurveViewer.h"
#include "Zolva/Widgets/CGUIGrid.h"
#include "Zolva/Widgets/CGUIXCurveRuler.h"
#include "Zolva/Widgets/CGUIYCurveRuler.h"
#include "Zolva/Widgets/CXYCurvesViewer.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/GUI/Handler/GraphElementSteps.h"
#include "Zolva/SkinEngine/GUI/Handler/TLimitedElementProperty.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

namespace Zolva {
namespace AppEngine {

// Sets up a curve viewer from the attributes of its element and offers the orientation as a
// property. The x and y axis configurations are each parsed under the given prefix, then the
// orientation is applied, and last, if the element has a property owner id, the orientation is
// published through the viewer's own getter and setter. A failing step does not stop the later
// ones; the three results are joined only at the end, so a viewer with a bad x axis still gets its
// y axis and orientation.
bool CSkinUIElementsHandler::ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer,
                                                        const Containers::IConstNamedAttributes& attributes,
                                                        const char* prefix)
{
    const bool xResult = m_ElementProperties.ParseParamViewerConfig(viewer.GetXAxisConfig(), attributes,
                                                                    PrefixedElementAttribute(prefix, "x_").GetString());
    const bool yResult = m_ElementProperties.ParseParamViewerConfig(viewer.GetYAxisConfig(), attributes,
                                                                    PrefixedElementAttribute(prefix, "y_").GetString());
    // The name is read without the prefix, unlike the axis attributes. Any value that does not
    // match "vertical" sets the viewer to horizontal.
    viewer.SetVertical(Containers::IsAttributeValue(attributes, "orientation", "vertical"));
    bool orientationResult = true;
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(m_ModelFactory.GetModel(), m_ModelFactory.GetRequiredIds(), id, prefix);
        // Published after SetVertical, so the flag already holds the value from the markup.
        // "horizontal" is listed first because it stands for IsVertical() being false.
        orientationResult = PublishGraphFlag<DataModel::Controls::ICurveViewer>(
            publisher, "orientation", viewer, &DataModel::Controls::ICurveViewer::IsVertical,
            &DataModel::Controls::ICurveViewer::SetVertical, "horizontal;vertical");
    }
    return xResult && yResult && orientationResult;
}

} // namespace AppEngine
} // namespace Zolva
