#include "Zolva/GUI/LightWidgets/CBitmapLightWidget.h"

namespace Zolva {
namespace GUI {
namespace LightWidgets {

CBitmapLightWidget::CBitmapLightWidget()
{
    ConnectGraphics();
}

CBitmapLightWidget::~CBitmapLightWidget()
{
    DisconnectGraphics();
}

} // namespace LightWidgets
} // namespace GUI
} // namespace Zolva
