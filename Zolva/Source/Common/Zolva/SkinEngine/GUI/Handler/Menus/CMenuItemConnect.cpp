/*
 * Turns one parsed menu element into an entry of its target menu when the queued command runs. A
 * nested item asks its parent for the sub-menu only at that moment, so the parent has to execute
 * first; while the parent holds no sub-menu, the nested item adds nothing and still reports
 * success. The index returned by the target menu ties the optional check mark to the new entry.
 */
#include "Zolva/SkinEngine/GUI/Handler/Menus/CMenuItemConnect.h"

#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/GUI/Handler/Menus/CMenuItemCheckListener.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

namespace Zolva {
namespace AppEngine {

CSkinUIElementsHandler::CMenuItemConnect::CMenuItemConnect(CSkinModelFactory& context, GUI::IMenu* menu,
                                                           CMenuItemConnect* parent, bool separator)
    : CConnectCommand(context.GetObjectsDictionary(), nullptr, nullptr), m_Separator(separator), m_pMenu(menu),
      m_pParent(parent), m_pContext(&context), m_pSubMenu(nullptr), m_HasSubMenu(false), m_SubMenuHanded(false)
{
}

CSkinUIElementsHandler::CMenuItemConnect::~CMenuItemConnect()
{
    // After the handover the receiving menu owns the sub-menu, and deleting it here as well would
    // free it twice.
    if (!m_SubMenuHanded)
        delete m_pSubMenu;
}

void CSkinUIElementsHandler::CMenuItemConnect::MakeSubMenuHolder()
{
    m_HasSubMenu = true;
    if (!m_SubMenuHanded)
        delete m_pSubMenu;
    m_pSubMenu = nullptr;
    m_SubMenuHanded = false;
}

void CSkinUIElementsHandler::CMenuItemConnect::SetSubMenu(GUI::IMenu* subMenu)
{
    MakeSubMenuHolder();
    m_pSubMenu = subMenu;
}

bool CSkinUIElementsHandler::CMenuItemConnect::Execute()
{
    GUI::IMenu* target = m_pParent ? m_pParent->GetSubMenu() : m_pMenu;
    if (!target)
        return true;
    ISkinDynamicObjectsDictionary& dictionary = m_pContext->GetObjectsDictionary();
    bool result = true;
    int index = -1;
    if (m_HasSubMenu)
    {
        if (!m_pSubMenu)
            m_pSubMenu = new GUI::CMenu(m_Name.GetString());
        // Only ownership moves: the pointer stays set, because nested items that run later fetch
        // it through GetSubMenu.
        m_SubMenuHanded = true;
        index = target->AddSubMenu(*m_pSubMenu, true);
    }
    else if (!m_ActionId.IsEmpty())
    {
        if (DataModel::Objects::IConstAction* action =
                TGetModelObject<DataModel::Objects::IConstAction>(dictionary, m_ActionId.GetString(), true))
            index = target->AddActionItem(*action, false, nullptr);
        else
        {
            // The placeholder has a real index, so a check mark can still be attached to it below,
            // while the result stays false.
            index = target->AddItem("Action Not Found", nullptr);
            result = false;
        }
    }
    else if (m_Separator)
        index = target->AddSeparator();
    else
        index = target->AddItem(m_Name.GetString(), nullptr);

    if (!m_CheckedParamId.IsEmpty())
    {
        DataModel::Objects::IConstCaptureParam* param =
            TGetModelObject<DataModel::Objects::IConstCaptureParam>(dictionary, m_CheckedParamId.GetString(), true);
        // A missing parameter fails the command but leaves the entry added above in the menu, just
        // without a mark that follows anything.
        if (!param || index < 0)
            return false;
        CMenuItemCheckListener* listener = new CMenuItemCheckListener(*param, *target, index);
        // The event reports only later changes, so the present value is applied by hand: a
        // parameter already at 1 shows its item checked at once.
        listener->Execute();
        m_pContext->GetModel().AddConnection(listener, true);
    }
    return result;
}

} // namespace AppEngine
} // namespace Zolva
