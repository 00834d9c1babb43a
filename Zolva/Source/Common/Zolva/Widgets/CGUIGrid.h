#pragma once

#include "Zolva/DataModel/Controls/CParamViewerConfig.h"
#include "Zolva/Widgets/CAxisConnection.h"
#include "Zolva/Widgets/CGridGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The grid (skin element GRID): a display-only light widget drawing the grid of two axes, each following a
// parameter descriptor. Built on the skin model's placeholder descriptors; each axis is bound through its
// connection face, and unbound by connecting the placeholder again. Not mouse sensitive, no user controls.
//
// Owns, in this order, the x and y axis configurations, their binding faces and the drawer over the
// configurations; the descriptors belong to the model and must outlive the widget or be replaced first. GUI
// thread only.
class CGUIGrid : public GUI::CLightWidget
{
public:
    CGUIGrid(const Objects::IConstParamInfo& xParamInfo, const Objects::IConstParamInfo& yParamInfo);
    ~CGUIGrid() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }

    Controls::CParamViewerConfig& GetXAxisConfig() { return m_XConfig; }
    Controls::CParamViewerConfig& GetYAxisConfig() { return m_YConfig; }
    Core::TIConnect<const Objects::IConstParamInfo>& GetXAxisConnection() { return m_XConnection; }
    Core::TIConnect<const Objects::IConstParamInfo>& GetYAxisConnection() { return m_YConnection; }
    CGridGraphics& GetGridGraphics() { return m_Graphics; }

private:
    Controls::CParamViewerConfig m_XConfig;
    Controls::CParamViewerConfig m_YConfig;
    CAxisConnection m_XConnection;
    CAxisConnection m_YConnection;
    CGridGraphics m_Graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
