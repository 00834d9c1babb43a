#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/GUI/Widgets/CCheckBoxBase.h"
#include "Zolva/GUI/Widgets/IButtonEventsHandler.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The platform's check box on one parameter: the mark is on while the parameter's position is above 0.5 and
// follows every change of the position; a click writes 1 (mark on) or 0 (mark off) inside one gesture, after
// writing the current position once more. While the control is disabled a click still toggles the mark, which
// stays out of step with the parameter until the next position change or repaint request.
//
// The parameter is not owned and must outlive the widget (or be replaced through the control's Connect). The
// owner creates the native view and places it. GUI thread only.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase
{
public:
    // Tells the check box of the clicks the platform reports.
    class CGUISysParamCheckBoxEventsHandler : public GUI::IButtonEventsHandler
    {
    public:
        explicit CGUISysParamCheckBoxEventsHandler(CGUISysParamCheckBox& checkBox) : m_pCheckBox(&checkBox) {}
        void OnClicked() override;

    private:
        CGUISysParamCheckBox* m_pCheckBox;
    };

    // Empty caption, switch style, 18 x 18; bound to the parameter from the start.
    explicit CGUISysParamCheckBox(Objects::ICaptureParam& param);
    // Stops following the position before the control goes.
    ~CGUISysParamCheckBox() override;

    // Brings the mark in step with the parameter, then requests the repaint.
    void Invalidate() override;
    GUI::IButtonEventsHandler& GetEventsHandler() override { return m_EventsHandler; }

    Controls::CParamControl& GetParamControl() { return m_ParamControl; }

private:
    // The platform toggled the mark: write the parameter inside one gesture.
    void OnClicked();

    Controls::CParamControl m_ParamControl;
    Core::TCommand<GUI::IWidgetBase> m_RefreshCommand;
    CGUISysParamCheckBoxEventsHandler m_EventsHandler;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
