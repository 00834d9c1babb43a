#pragma once

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/Buttons/CButtonUserControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The invisible parameter button (INVISIBLE_PARAM_BUTTON): a bare rectangle of the skin that steps a parameter to
// its next position at each click, like the image parameter button (CButtonUserControl), but draws nothing; the
// whole rectangle is hit. Takes the keyboard focus when the pointer enters it. Built on the skin model's
// placeholder parameter and connected later through its parameter control. GUI thread only.
class CGUIInvisibleParamButton : public GUI::CLightWidget
{
public:
    explicit CGUIInvisibleParamButton(Objects::ICaptureParam& placeholder);
    ~CGUIInvisibleParamButton() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_UserControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_UserControl; }

    // Whether a click after the last position goes back to the first (default true).
    void SetLoop(bool loop) { m_UserControl.SetLoop(loop); }
    bool GetLoop() const { return m_UserControl.GetLoop(); }

    Controls::CParamControl& GetParamControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    Graphics::C2DEmptyGraphics& GetEmptyGraphics() { return m_Drawer; }
    CButtonUserControl& GetUserControl() { return m_UserControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_State;
    Graphics::C2DEmptyGraphics m_Drawer;
    CButtonUserControl m_UserControl;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
