/*
 * Ties a light widget to a drawer handed in from outside, connecting on construction and
 * disconnecting in the destructor while m_Graphics still exists.
 */
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"

namespace Zolva {
namespace GUI {
namespace LightWidgets {

CGraphicsLightWidget::CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned) : m_Graphics(graphics, owned)
{
    ConnectGraphics();
}

CGraphicsLightWidget::~CGraphicsLightWidget()
{
    DisconnectGraphics();
}

} // namespace LightWidgets
} // namespace GUI
} // namespace Zolva
