#pragma once

#include "Zolva/DataModel/Controls/CParamViewerConfig.h"
#include "Zolva/Widgets/CColorScaleGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The colour scale (skin element COLOR_SCALE): a display-only light widget showing the gradient colour of each
// value of a parameter's axis (see CColorScaleGraphics). Built on the skin model's placeholder parameter
// information and bound through its axis configuration. Not mouse sensitive, no user controls.
//
// Owns, in this order, the axis configuration and the drawer. GUI thread only.
class CGUIColorScaleViewer : public GUI::CLightWidget
{
public:
    explicit CGUIColorScaleViewer(const Objects::IConstParamInfo& paramInfo);
    ~CGUIColorScaleViewer() override;

    CGUIColorScaleViewer(const CGUIColorScaleViewer&) = delete;
    CGUIColorScaleViewer& operator=(const CGUIColorScaleViewer&) = delete;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }

    Controls::CParamViewerConfig& GetConfig() { return m_Config; }
    CColorScaleGraphics& GetColorScaleGraphics() { return m_Graphics; }

private:
    Controls::CParamViewerConfig m_Config;
    CColorScaleGraphics m_Graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
