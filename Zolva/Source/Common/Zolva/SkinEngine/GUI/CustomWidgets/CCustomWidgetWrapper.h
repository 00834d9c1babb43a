#pragma once

#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetGraphics.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetKeyboardHandler.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetMouseHandler.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiNotifier.h"

namespace Zolva {
namespace AppEngine {

class IAppGui;

// The windowless widget of a custom skin element: it draws, hit-tests and takes input through the application
// object's delegates, disconnects the object when the skin model disconnects its connections, and redraws the
// rectangles the object asks for. Owns the object (may be null), which goes with the wrapper once the wrapper has
// left its tree. GUI thread only.
class CCustomWidgetWrapper : public GUI::CLightWidget, public IAppGuiNotifier, public Core::IDisconnect
{
public:
    explicit CCustomWidgetWrapper(IAppGui* appGui);
    ~CCustomWidgetWrapper() override;

    IAppGui* GetAppGui() const { return m_pAppGui; }

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    using GUI::CLightWidget::GetGraphics;
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardHandler; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseHandler; }

    // The object's Disconnect (nothing without an object).
    void Disconnect() override;
    // Invalidates that rectangle of the widget.
    void InvalidateRect(int x, int y, int width, int height) override;
    using GUI::CLightWidget::InvalidateRect;

private:
    IAppGui* m_pAppGui;
    CCustomWidgetGraphics m_Drawer;
    CCustomWidgetMouseHandler m_MouseHandler;
    CCustomWidgetKeyboardHandler m_KeyboardHandler;
};

} // namespace AppEngine
} // namespace Zolva
