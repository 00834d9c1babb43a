#pragma once

#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/Graphics/Drawers/CImageGraphics.h"

namespace Zolva {
namespace GUI {
namespace LightWidgets {

// A light widget that shows a picture: callers set the picture and the draw mode on the image drawer.
class CBitmapLightWidget : public CLightWidget
{
public:
    CBitmapLightWidget();
    ~CBitmapLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_ImageGraphics; }
    using CLightWidget::GetGraphics;

    Graphics::CImageGraphics m_ImageGraphics;
};

} // namespace LightWidgets
} // namespace GUI
} // namespace Zolva
