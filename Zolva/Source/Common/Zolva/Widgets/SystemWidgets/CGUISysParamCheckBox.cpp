/*
 * Keeps a check box and a parameter in step in both directions. A position change runs
 * m_RefreshCommand, which leads to Invalidate and sets the mark. A click travels from the events
 * handler to OnClicked, which writes the mark to the parameter.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysParamCheckBox.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

void CGUISysParamCheckBox::CGUISysParamCheckBoxEventsHandler::OnClicked()
{
    m_pCheckBox->OnClicked();
}

CGUISysParamCheckBox::CGUISysParamCheckBox(Objects::ICaptureParam& param)
    : m_ParamControl(param), m_RefreshCommand(this, &GUI::IWidgetBase::Invalidate), m_EventsHandler(*this)
{
    // Invalidate is virtual, so the command runs this class's override.
    m_ParamControl.GetPositionChangedEvent().AddListener(m_RefreshCommand);
}

CGUISysParamCheckBox::~CGUISysParamCheckBox()
{
    m_ParamControl.GetPositionChangedEvent().RemoveListener(&m_RefreshCommand);
}

void CGUISysParamCheckBox::Invalidate()
{
    // Strictly above the middle: at 0.5 the mark is off.
    const bool on = m_ParamControl.GetPosition() > 0.5;
    // Once a click has written 1, the mark is already on and SetCheck is skipped.
    if (on != GetCheck())
        SetCheck(on);
    CCheckBoxBase::Invalidate();
}

void CGUISysParamCheckBox::OnClicked()
{
    m_ParamControl.BeginCapture();
    m_ParamControl.SetNormalizedValue(m_ParamControl.GetPosition());
    m_ParamControl.SetNormalizedValue(GetCheck() ? 1.0 : 0.0);
    m_ParamControl.EndCapture();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
