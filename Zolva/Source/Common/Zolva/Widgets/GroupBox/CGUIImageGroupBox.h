#pragma once

#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/Graphics/GUIWidgets/CImageGroupBoxGraphics.h"

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

// The image group box (IMAGE_GROUP_BOX): a decorative frame of nine pictures
// laid out over the widget's size. It binds no model object, takes no input and
// is not mouse-sensitive: clicks reach what lies behind it. GUI thread only.
class CGUIImageGroupBox : public GUI::CLightWidget
{
public:
    CGUIImageGroupBox();
    ~CGUIImageGroupBox() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    CImageGroupBoxGraphics& GetGroupBoxGraphics() { return m_Drawer; }

private:
    CImageGroupBoxGraphics m_Drawer;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
