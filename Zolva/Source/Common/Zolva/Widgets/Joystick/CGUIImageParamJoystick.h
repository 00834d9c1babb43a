#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Joystick/CImageJoystickGraphics.h"
#include "Zolva/Widgets/ScratchPad/CScratchPadKeyboardControl.h"
#include "Zolva/Widgets/ScratchPad/CScratchPadMouseControl.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

// The image joystick (XYZ_IMAGE_PARAM_JOYSTICK): a thumb picture whose
// horizontal position shows x and whose vertical position shows y, edited like
// the XYZ scratch pad (drags, the wheel and '+' and '-' for z, the arrows and
// page keys, resets) with the pad's travel as pixel ranges: width (height) less
// twice the horizontal (vertical) margin, kept up to date when the drawer's
// size or margins change. Takes the keyboard focus when the pointer enters it.
// Built on the skin model's placeholder parameters and connected later through
// its parameter controls. GUI thread only.
class CGUIImageParamJoystick : public GUI::CLightWidget
{
public:
    CGUIImageParamJoystick(Objects::ICaptureParam& xPlaceholder, Objects::ICaptureParam& yPlaceholder,
                           Objects::ICaptureParam& zPlaceholder);
    // Leaves the drawer first; the input controls delete the dialogs they opened.
    ~CGUIImageParamJoystick() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }

    // Whether the double click and 'E' open the fine edit dialog of z (default
    // true).
    void SetZEnabled(bool enabled);

    Controls::CParamControl& GetXControl() { return m_XControl; }
    Controls::CParamControl& GetYControl() { return m_YControl; }
    Controls::CParamControl& GetZControl() { return m_ZControl; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CImageJoystickGraphics& GetJoystickGraphics() { return m_Drawer; }
    CScratchPadMouseControl& GetMouseControl() { return m_MouseControl; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    void UpdateRanges();

    Controls::CParamControl m_XControl;
    Controls::CParamControl m_YControl;
    Controls::CParamControl m_ZControl;
    CPushableWidgetState m_State;
    CImageJoystickGraphics m_Drawer;
    CScratchPadMouseControl m_MouseControl;
    CScratchPadKeyboardControl m_KeyboardControl;
    Core::TCommand<CGUIImageParamJoystick> m_OnRange;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
