/*
 * Shows a string through its string control and turns mouse events into edits of that same
 * control. The nested mouse target either opens the fine edit dialog or resets the string, and it
 * reads the click mode from the widget at each event.
 */
#include "Zolva/Widgets/Texts/CGUIStringEditableViewer.h"

#include "Zolva/Widgets/SystemWidgets/FineEditDialog.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The base class's target is named explicitly: the widget's own override returns this very object,
// which would then be its own next target.
CGUIStringEditableViewer::CMouseEvents::CMouseEvents(CGUIStringEditableViewer& widget)
    : GUI::CMouseTarget(widget.GUI::CLightWidget::GetMouseTarget()), m_pWidget(&widget)
{
}

CGUIStringEditableViewer::CMouseEvents::~CMouseEvents() = default;

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(const GUI::IMouseEvent& event)
{
    if (m_pWidget->m_EditOnSingleClick)
        OpenEditor(event);
    GUI::CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    if (!m_pWidget->m_EditOnSingleClick)
        OpenEditor(event);
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(const GUI::IMouseEvent&)
{
    Controls::CStringControl& control = m_pWidget->m_StringControl;
    const char* defaultValue = control.GetInfo().GetDefaultValue();
    control.BeginCapture();
    // A string without a default value is reset to empty text.
    control.SetValue(defaultValue != nullptr ? defaultValue : "");
    control.EndCapture();
}

void CGUIStringEditableViewer::CMouseEvents::OpenEditor(const GUI::IMouseEvent& event)
{
    // The old dialog goes before the new one is built: its destructor closes a window still open
    // and so ends its gesture on the control before another begins.
    m_Dialog.reset();
    Core::C2DPoint point = event.GetPosition();
    GUI::ClientToScreen(*m_pWidget, point);
    std::unique_ptr<CGUISysStringFineEditDialog> opened(new CGUISysStringFineEditDialog(m_pWidget->m_StringControl));
    // The dialog is kept only when it opened; otherwise it is deleted on return and m_Dialog stays
    // null.
    if (FineEditDialog::Open(*opened, *m_pWidget, point))
        m_Dialog = std::move(opened);
}

CGUIStringEditableViewer::CGUIStringEditableViewer(Objects::ICaptureString& placeholder, bool transparent)
    : m_StringControl(placeholder), m_TextDrawer(m_StringControl), m_MouseEvents(*this), m_EditOnSingleClick(true)
{
    m_TextDrawer.SetTransparent(transparent);
    SetMouseSensitive(true);
    ConnectGraphics();
}

CGUIStringEditableViewer::~CGUIStringEditableViewer()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
