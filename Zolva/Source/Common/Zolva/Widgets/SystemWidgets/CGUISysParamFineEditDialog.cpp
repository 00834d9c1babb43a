/*
 * Runs a small panel for typing an exact value, with one gesture of the owner spanning the life of
 * its native window. OnCreate begins the gesture and places the box, and OnDestroy ends it.
 * Return, loss of focus and deactivation arrive as commands that close the panel, and a third
 * command keeps the box on the owner's current parameter.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysParamFineEditDialog.h"

#include "Zolva/DataModel/Controls/IParamControl.h"
#include "Zolva/Widgets/SystemWidgets/FineEditDialog.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& owner)
    : GUI::CWidgetEventsTarget(GUI::CWindow::GetWidgetEventsTarget()), m_EditBox(owner.GetControlledParam()),
      m_DeactivateCommand(this, &CGUISysParamFineEditDialog::OnDeactivate),
      m_CloseCommand(this, &CGUISysParamFineEditDialog::OnClose),
      m_FollowCommand(this, &CGUISysParamFineEditDialog::OnFollow), m_pOwner(&owner),
      m_Alive(std::make_shared<const bool>(true))
{
    m_pOwner->GetParamInfoChangedEvent().AddListener(m_FollowCommand);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    // Destroyed here rather than in the base destructor, where OnDestroy would no longer reach
    // this class and the gesture would stay open.
    Destroy();
    FineEditDialog::RemoveListeners(*this, m_EditBox, FineEditDialog::SListeners{m_CloseCommand, m_DeactivateCommand});
    m_pOwner->GetParamInfoChangedEvent().RemoveListener(&m_FollowCommand);
}

bool CGUISysParamFineEditDialog::CreateNative(NSWindow* parent)
{
    return CreateUtilityPanelWithoutClose(parent);
}

bool CGUISysParamFineEditDialog::OnCreate(const GUI::IEvent& event)
{
    // Begun before any step that can fail, since the OnDestroy that follows a failure ends the
    // gesture.
    m_pOwner->BeginCapture();
    SetCloseOnEscape(true);
    if (!GUI::CWidgetEventsTarget::OnCreate(event))
        return false;
    const FineEditDialog::SListeners listeners{m_CloseCommand, m_DeactivateCommand};
    // Removed before being added again below, so a second creation of the window does not register
    // them twice.
    FineEditDialog::RemoveListeners(*this, m_EditBox, listeners);
    const Objects::IConstParamInfo* info = m_pOwner->GetParamInfo();
    SetTitle(info ? info->GetName() : nullptr);
    if (!FineEditDialog::PlaceEditBox(*this, m_EditBox))
        return false;
    FineEditDialog::AddListeners(*this, m_EditBox, listeners);
    return true;
}

void CGUISysParamFineEditDialog::OnDestroy(const GUI::IEvent& event)
{
    m_pOwner->EndCapture();
    GUI::CWidgetEventsTarget::OnDestroy(event);
}

void CGUISysParamFineEditDialog::OnDeactivate()
{
    // The close is posted and may run after this dialog is deleted, so the liveness token goes
    // with it.
    FineEditDialog::ApplyDeactivationRule(*this, m_Alive);
}

void CGUISysParamFineEditDialog::OnClose()
{
    Destroy();
}

void CGUISysParamFineEditDialog::OnFollow()
{
    m_EditBox.GetParamTextControl().Connect(m_pOwner->GetControlledParam());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
