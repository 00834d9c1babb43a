#pragma once

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/DataModel/Controls/CParamTextViewer.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Knobs/CParamKnobKeyboardControl.h"
#include "Zolva/Widgets/Knobs/CParamKnobMouseControl.h"
#include "Zolva/Graphics/GUIWidgets/CTextControlGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The parameter text control (PARAM_TEXT_CONTROL, and the text controls of the plug-in editor's dialogs): shows
// a parameter's value as text and changes it like a knob (dragging, the wheel, keys, resets and the fine edit
// dialog, through the knob's controls); the text colour follows the widget's look (CTextControlGraphics). The
// text comes from a text viewer, connected to the same parameter as the control. Takes the keyboard focus when
// the pointer enters it. Built on the skin model's placeholder parameter; the parameter is never owned. GUI
// thread only.
class CGUIParamTextControl : public GUI::CLightWidget
{
public:
    // Transparent: only the text is drawn; otherwise the system text background is painted behind it. The text
    // starts in the system text colour, until the look first changes.
    CGUIParamTextControl(Objects::ICaptureParam& placeholder, bool transparent);
    // Leaves the drawer first; the mouse control deletes the dialog it opened.
    ~CGUIParamTextControl() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }

    // The pixels of travel for the whole range, for dragging and for the continuous key steps (default 60).
    void SetPixelRange(double pixelRange);
    // True: drag left and right instead of up and down.
    void SetHorizontal(bool horizontal);

    Controls::CParamControl& GetParamControl() { return m_Control; }
    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CTextControlGraphics& GetTextGraphics() { return m_Drawer; }
    CParamKnobMouseControl& GetMouseControl() { return m_MouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_Control;
    Controls::CParamTextViewer m_TextViewer;
    CPushableWidgetState m_State;
    CTextControlGraphics m_Drawer;
    CParamKnobMouseControl m_MouseControl;
    CParamKnobKeyboardControl m_KeyboardControl;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
