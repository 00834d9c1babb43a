#pragma once

#include "Zolva/DataModel/Controls/CParamViewerConfig.h"
#include "Zolva/Widgets/CAxisConnection.h"
#include "Zolva/Widgets/CGUIRulerGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The ruler (skin element RULER): a display-only light widget writing the values of an axis that follows a
// parameter descriptor, horizontal unless its drawer is set vertical. Built on the skin model's placeholder
// descriptor and bound through its connection face; connecting the placeholder again unbinds it. Not mouse
// sensitive, no user controls.
//
// Owns, in this order, the axis configuration, its binding face and the drawer; the descriptor belongs to the
// model and must outlive the widget or be replaced first. GUI thread only.
class CGUIRuler : public GUI::CLightWidget
{
public:
    explicit CGUIRuler(const Objects::IConstParamInfo& paramInfo);
    ~CGUIRuler() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }

    Controls::CParamViewerConfig& GetAxisConfig() { return m_Config; }
    Core::TIConnect<const Objects::IConstParamInfo>& GetAxisConnection() { return m_Connection; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_Graphics; }

private:
    Controls::CParamViewerConfig m_Config;
    CAxisConnection m_Connection;
    CGUIRulerGraphics m_Graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
