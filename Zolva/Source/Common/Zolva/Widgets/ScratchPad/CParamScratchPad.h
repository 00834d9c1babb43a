#pragma once

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/ScratchPad/CScratchPadKeyboardControl.h"
#include "Zolva/Widgets/ScratchPad/CScratchPadMouseControl.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

// The XYZ scratch pad (XYZ_PARAM_SCRATCH_PAD): an invisible rectangle on which
// up to three parameters are edited at once, x and y by dragging, the arrows
// and the page keys, z by the wheel and '+' and '-'; the right button and the
// reset modifier return all three to their defaults. It draws nothing and is
// hit anywhere inside its size; the skin's images under it show the values.
// Takes the keyboard focus when the pointer enters it. Built on the skin
// model's placeholder parameters and connected later through its parameter
// controls. GUI thread only.
class CParamScratchPad : public GUI::CLightWidget
{
public:
    CParamScratchPad(Objects::ICaptureParam& xPlaceholder, Objects::ICaptureParam& yPlaceholder,
                     Objects::ICaptureParam& zPlaceholder);
    ~CParamScratchPad() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }

    // Pixels of travel (wheel notches and key steps for z) for each axis's whole
    // range, in both input controls; the getters give the mouse control's range
    // rounded to int.
    void SetXPixelRange(double range);
    void SetYPixelRange(double range);
    void SetZPixelRange(double range);
    int GetXPixelRange() const { return m_MouseControl.GetXPixelRange(); }
    int GetYPixelRange() const { return m_MouseControl.GetYPixelRange(); }
    int GetZPixelRange() const { return m_MouseControl.GetZPixelRange(); }
    // Whether the double click and 'E' open the fine edit dialog of z.
    void SetZEnabled(bool enabled);

    Controls::CParamControl& GetXControl() { return m_XControl; }
    Controls::CParamControl& GetYControl() { return m_YControl; }
    Controls::CParamControl& GetZControl() { return m_ZControl; }
    Graphics::C2DEmptyGraphics& GetEmptyGraphics() { return m_Drawer; }
    CScratchPadMouseControl& GetMouseControl() { return m_MouseControl; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_XControl;
    Controls::CParamControl m_YControl;
    Controls::CParamControl m_ZControl;
    Graphics::C2DEmptyGraphics m_Drawer;
    CScratchPadMouseControl m_MouseControl;
    CScratchPadKeyboardControl m_KeyboardControl;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
