/*
 * Ties one capture of the string to the life of the native window: OnCreate begins it and
 * OnDestroy ends it. In between, events of the box and the window reach two commands, one that
 * destroys the window directly and one that leaves the decision to the shared deactivation rule.
 * The listeners go on only after the box has been laid out and focused.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysStringFineEditDialog.h"

#include "Zolva/Widgets/SystemWidgets/FineEditDialog.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Objects::ICaptureString& string)
    : GUI::CWidgetEventsTarget(GUI::CWindow::GetWidgetEventsTarget()), m_EditBox(string),
      m_DeactivateCommand(this, &CGUISysStringFineEditDialog::OnDeactivate),
      m_CloseCommand(this, &CGUISysStringFineEditDialog::OnClose), m_pString(&string),
      m_Alive(std::make_shared<const bool>(true))
{
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    // Done in the destructor body, where the members and this class's OnDestroy are still in
    // place, so that a gesture still open can be ended on the string.
    Destroy();
    FineEditDialog::RemoveListeners(*this, m_EditBox, FineEditDialog::SListeners{m_CloseCommand, m_DeactivateCommand});
}

void CGUISysStringFineEditDialog::SetEditWidth(int width)
{
    m_EditBox.SetSize(Core::C2DSize(width, m_EditBox.GetSize().GetHeight()));
}

bool CGUISysStringFineEditDialog::CreateNative(NSWindow* parent)
{
    return CreateUtilityPanelWithoutClose(parent);
}

bool CGUISysStringFineEditDialog::OnCreate(const GUI::IEvent& event)
{
    m_pString->BeginCapture();
    SetCloseOnEscape(true);
    if (!GUI::CWidgetEventsTarget::OnCreate(event))
        return false;
    const FineEditDialog::SListeners listeners{m_CloseCommand, m_DeactivateCommand};
    // Clears what an earlier creation registered, so that creating the window again does not
    // register the commands twice. It also keeps them off while PlaceEditBox sets the focus, as a
    // focus event would run the close command.
    FineEditDialog::RemoveListeners(*this, m_EditBox, listeners);
    SetTitle(m_EditBox.GetStringControl().GetInfo().GetName());
    if (!FineEditDialog::PlaceEditBox(*this, m_EditBox))
        return false;
    FineEditDialog::AddListeners(*this, m_EditBox, listeners);
    return true;
}

void CGUISysStringFineEditDialog::OnDestroy(const GUI::IEvent& event)
{
    m_pString->EndCapture();
    GUI::CWidgetEventsTarget::OnDestroy(event);
}

void CGUISysStringFineEditDialog::OnDeactivate()
{
    FineEditDialog::ApplyDeactivationRule(*this, m_Alive);
}

void CGUISysStringFineEditDialog::OnClose()
{
    Destroy();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
