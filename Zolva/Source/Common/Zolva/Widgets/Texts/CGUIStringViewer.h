#pragma once

#include "Zolva/DataModel/Controls/CStringViewer.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The string text (TEXT with a string): shows a model string's value as it is and repaints when it changes.
// Built on the skin model's placeholder string and connected later through its string viewer; the string is
// never owned. GUI thread only.
class CGUIStringViewer : public GUI::CLightWidget
{
public:
    // Transparent: only the text is drawn; otherwise the background colour is painted behind it.
    CGUIStringViewer(Objects::IConstCaptureString& placeholder, bool transparent);
    ~CGUIStringViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_TextDrawer; }

    Controls::CStringViewer& GetStringViewer() { return m_StringViewer; }
    Graphics::CTextDrawer& GetTextDrawer() { return m_TextDrawer; }

private:
    Controls::CStringViewer m_StringViewer;
    Graphics::CTextDrawer m_TextDrawer;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
