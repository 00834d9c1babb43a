/*
 * Shows a modal About panel whose content is a skin filled with the product's texts.
 * SetProductInfo has to come before ShowModal, because OnCreate copies the texts into skin
 * variables while the panel is being created. The skin closes the panel through its "CloseWindow"
 * action, and its size changes are passed on to the content widget.
 */
#include "Zolva/SkinEngine/GUI/CGUISkinAboutDialog.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Strings/NonNullText.h"
#include "Zolva/Core/System/TAsyncCommand.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/GUI/Core/ISystemObject.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

namespace Zolva {
namespace AppEngine {

using Core::NonNullText;

CGUISkinAboutDialog::CGUISkinAboutDialog(const char* skinPath)
    : GUI::CWidgetEventsTarget(GUI::CWindow::GetWidgetEventsTarget()), m_SkinPath(skinPath),
      m_SkinResizedCommand(this, &CGUISkinAboutDialog::OnSkinResized)
{
    // The event refers to a member command, so the destructor has to remove it again.
    m_SkinWindow.GetSizeEvent().AddListener(&m_SkinResizedCommand);
}

CGUISkinAboutDialog::~CGUISkinAboutDialog()
{
    // Closing here, while the dialog is whole, unloads the skin as a close by the user does.
    Destroy();
    m_SkinWindow.GetSizeEvent().RemoveListener(&m_SkinResizedCommand);
}

bool CGUISkinAboutDialog::CreateNative(NSWindow* parent)
{
    return CreateUtilityPanel(parent);
}

bool CGUISkinAboutDialog::OnCreate(const GUI::IEvent& event)
{
    SetCloseOnEscape(true);
    if (!GUI::CWidgetEventsTarget::OnCreate(event))
        return false;
    Core::CCharString title("About ");
    title.Append(NonNullText(m_ProductInfo.GetName()));
    SetTitle(title.GetString());
    GUI::IWidget* content = EnsureContentWidget();
    if (!content)
        return false;
    // The variables and the close action are set up before CreateWithSkin, so that they are in
    // place when the skin is loaded.
    SetSkinVariable("SOFTWARE_NAME", NonNullText(m_ProductInfo.GetName()));
    SetSkinVariable("SOFTWARE_VERSION", NonNullText(m_ProductInfo.GetVersion()));
    SetSkinVariable("SOFTWARE_COPYRIGHT", NonNullText(m_ProductInfo.GetCopyright()));
    SetSkinVariable("SOFTWARE_COMMENT", NonNullText(m_ProductInfo.GetComment()));
    AddCloseAction();
    return m_SkinWindow.CreateWithSkin(*content, m_SkinPath.GetString(), true);
}

void CGUISkinAboutDialog::AddCloseAction()
{
    GUI::ISystemObject* self = this;
    // Destroy goes through the thread invoker instead of running inside the action, since closing
    // unloads the skin whose control may have triggered it.
    auto* close = new System::TAsyncCommand<GUI::ISystemObject>(&GetThreadInvoker(), self, &GUI::ISystemObject::Destroy);
    auto* action = new DataModel::Objects::CAction(close, true);
    // The model owns the action (it adopts it even when it refuses the id). Every close of the panel unloads the
    // skin and clears the model, so each creation registers "CloseWindow" afresh.
    m_SkinWindow.GetSkinUI().GetSkinModel().AddAction("CloseWindow", action, nullptr, true);
}

void CGUISkinAboutDialog::SetProductInfo(const DataModel::Objects::IConstProductInfo& info)
{
    // Copies the information, so OnCreate does not depend on the caller's object; a change made
    // after creation does not reach the title or the skin variables.
    m_ProductInfo.CopyFrom(info);
}

void CGUISkinAboutDialog::SetSkinVariable(const char* name, const char* value)
{
    // The variables belong to the model factory of the skin window's own loader, which is reached
    // through its elements handler.
    m_SkinWindow.GetSkinLoader().GetElementsHandler().GetModelFactory().GetVariables().SetValue(name, value);
}

void CGUISkinAboutDialog::ShowModal()
{
    RunModal();
}

void CGUISkinAboutDialog::OnSkinResized()
{
    // A resize can arrive when there is no content widget, for instance before OnCreate has made
    // it; it is then ignored.
    if (GUI::IWidget* content = GetContentWidget())
        content->SetSize(m_SkinWindow.GetSize());
}

} // namespace AppEngine
} // namespace Zolva
