#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Factory/CConnectCommand.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

namespace Zolva {
namespace GUI {
class IMenu;
} // namespace GUI

namespace AppEngine {

class CSkinModelFactory;

// One MENU_ITEM, MENU_SEPARATOR or in-menu FILE_SELECT_MENU of a skin, queued with the model's connections and run
// once at the end of the parse, in document order, when every action and parameter of the skin exists. Execute
// adds the item to its menu (the parent item's sub-menu when it is nested in another item): a sub-menu titled
// with the name when elements are nested in it, else the item of its action (titled with the action's display
// name; "Action Not Found" when the action is unknown), a separator, or a plain item titled with the name. A
// "checked_param_id" then makes the item's check mark follow that parameter.
//
// A sub-menu handed to a menu belongs to that menu; one never handed (an aborted parse) is deleted with the
// item. The menus and the model factory are not owned. Made and run on the thread that loads the skin.
class CSkinUIElementsHandler::CMenuItemConnect : public CConnectCommand
{
public:
    // menu: the menu of a top-level item (null for a nested one); parent: the enclosing item, or null.
    CMenuItemConnect(CSkinModelFactory& context, GUI::IMenu* menu, CMenuItemConnect* parent, bool separator);
    ~CMenuItemConnect() override;

    void SetName(const char* name) { m_Name = name ? name : ""; }
    void SetActionId(const char* id) { m_ActionId = id ? id : ""; }
    void SetCheckedParamId(const char* id) { m_CheckedParamId = id ? id : ""; }
    const char* GetItemName() const { return m_Name.GetString(); }

    // The item becomes the holder of a sub-menu: its nested elements go there. A sub-menu it holds and has not
    // handed over yet is destroyed (Execute makes a new one).
    void MakeSubMenuHolder();
    // The item holds this sub-menu (owned until Execute hands it to the target menu).
    void SetSubMenu(GUI::IMenu* subMenu);
    GUI::IMenu* GetSubMenu() const { return m_pSubMenu; }
    bool HasSubMenu() const { return m_HasSubMenu; }

    // Creates the item in its menu; false when its action or its checked parameter was not found, or the menu
    // refused the item that has a check mark to follow. True, and nothing, without target menu.
    bool Execute() override;
    const void* GetTargetAddress() const override { return this; }

private:
    Core::CCharString m_Name;
    Core::CCharString m_ActionId;
    Core::CCharString m_CheckedParamId;
    bool m_Separator;
    GUI::IMenu* m_pMenu;
    CMenuItemConnect* m_pParent;
    CSkinModelFactory* m_pContext;
    GUI::IMenu* m_pSubMenu;
    bool m_HasSubMenu;
    bool m_SubMenuHanded;
};

} // namespace AppEngine
} // namespace Zolva
