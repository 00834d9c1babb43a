#pragma once

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/Widgets/Buttons/CButtonUserControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"

#include <type_traits>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// A parameter button drawn by a TDrawer: steps a parameter to its next position at each click
// (CButtonUserControl) and takes the keyboard focus when the pointer enters it. A drawer made of the parameter
// control and the pushable state follows them; any other drawer is made as a whole hit rectangle
// (TDrawer(true, true)). Built on the skin model's placeholder parameter and connected later through its parameter
// control; the parameter is never owned. GUI thread only.
template <class TDrawer>
class TGUIParamButton : public GUI::CLightWidget
{
public:
    explicit TGUIParamButton(Objects::ICaptureParam& placeholder)
        : m_Control(placeholder), m_State(*this), m_Drawer(MakeDrawer()),
          m_UserControl(GUI::CLightWidget::GetMouseTarget(), GUI::CLightWidget::GetKeyboardTarget(), *this,
                        m_Control, m_State)
    {
    }
    ~TGUIParamButton() override {}

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_UserControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_UserControl; }

    // Whether a click after the last position goes back to the first (default true).
    void SetLoop(bool loop) { m_UserControl.SetLoop(loop); }
    bool GetLoop() const { return m_UserControl.GetLoop(); }

    Controls::CParamControl& GetParamControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CButtonUserControl& GetUserControl() { return m_UserControl; }

protected:
    TDrawer& GetDrawer() { return m_Drawer; }

private:
    TDrawer MakeDrawer()
    {
        if constexpr (std::is_constructible<TDrawer, Controls::CParamControl&, CPushableWidgetState&>::value)
            return TDrawer(m_Control, m_State);
        else
            return TDrawer(true, true);
    }

    Controls::CParamControl m_Control;
    CPushableWidgetState m_State;
    TDrawer m_Drawer;
    CButtonUserControl m_UserControl;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
