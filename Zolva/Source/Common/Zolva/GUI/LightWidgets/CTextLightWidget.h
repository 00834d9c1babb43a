#pragma once

#include "Zolva/DataModel/CCaptureText.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"

namespace Zolva {
namespace GUI {
namespace LightWidgets {

// A light widget that shows a caption: callers set the text through the caption (the drawer follows it and
// requests the repaint) and font, colours and format on the text drawer. Colours start as the system's text and
// text background colours.
class CTextLightWidget : public CLightWidget
{
public:
    // Transparent: only the text is drawn; otherwise the rectangle is filled with the background colour first.
    explicit CTextLightWidget(bool transparent);
    ~CTextLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_TextDrawer; }
    using CLightWidget::GetGraphics;

    // Declared before the drawer, which reads it: the drawer goes first.
    DataModel::CCaptureText m_Caption;
    Graphics::CTextDrawer m_TextDrawer;
};

} // namespace LightWidgets
} // namespace GUI
} // namespace Zolva
