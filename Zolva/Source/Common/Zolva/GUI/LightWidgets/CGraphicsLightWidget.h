#pragma once

#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace GUI {
namespace LightWidgets {

// A light widget over a drawer given by the caller (never none), deleted with the widget when owned. A drawer
// that is not owned outlives the widget and then reaches nobody with its redraw requests.
class CGraphicsLightWidget : public CLightWidget
{
public:
    CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned);
    ~CGraphicsLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() override { return m_Graphics.Get(); }
    using CLightWidget::GetGraphics;

private:
    Core::TOwnership<Graphics::I2DGraphics> m_Graphics;
};

} // namespace LightWidgets
} // namespace GUI
} // namespace Zolva
