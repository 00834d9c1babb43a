#pragma once

#include "Zolva/DataModel/Controls/CParamTextViewer.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The parameter text (PARAM_TEXT): shows a parameter's value as text, in the system text colours until the skin
// sets its own, and takes no input: clicks fall through to what lies beneath. Built on the skin model's
// placeholder parameter and connected later through its text viewer; the parameter is never owned. GUI thread
// only.
class CGUIParamTextWidget : public GUI::CLightWidget
{
public:
    explicit CGUIParamTextWidget(Objects::IConstCaptureParam& placeholder);
    ~CGUIParamTextWidget() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_TextDrawer; }

    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }
    Graphics::CTextDrawer& GetTextDrawer() { return m_TextDrawer; }

private:
    Controls::CParamTextViewer m_TextViewer;
    Graphics::CTextDrawer m_TextDrawer;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
