#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/GUI/Core/NativeTypes.h"
#include "Zolva/GUI/Menus/IMenu.h"

#include <vector>

namespace Zolva {
namespace Core {
class ICommand;
} // namespace Core

namespace GUI {

// A menu on the platform's menu (NSMenu, automatic enabling off). Its items run the menu-item target, which
// gives the chosen item's index to the selection command: OnItemSelected runs on the menu that holds the item,
// then its item-selected event is notified, and each menu above forwards the choice to its own event (without
// its OnItemSelected). The menu owns its native menu and its item target; it owns actions and sub-menus added
// as owned. A listener may change the menu's items during a notification; the choice is not reported again.
// GUI thread only.
class CMenuBase : public IMenu
{
public:
    // What the menu keeps of an action item or a sub-menu item. Connected from creation until Disconnect.
    class CItemData
    {
    public:
        CItemData(DataModel::Objects::IConstAction* action, IMenu* subMenu, bool owned, int index, CMenuBase& menu);
        // Disconnects; deletes an owned action and an owned sub-menu.
        ~CItemData();

        CItemData(const CItemData&) = delete;
        CItemData& operator=(const CItemData&) = delete;

        // Stops listening to the action and the sub-menu (nothing when not connected).
        void Disconnect();
        DataModel::Objects::IConstAction* GetAction() { return m_Action.Get(); }
        IMenu* GetSubMenu() { return m_SubMenu.Get(); }

    private:
        void OnEnabledChanged();

        Core::TOwnership<DataModel::Objects::IConstAction> m_Action;
        Core::TOwnership<IMenu> m_SubMenu;
        Core::TCommand<CItemData> m_EnabledChangedCommand;
        int m_Index;
        CMenuBase& m_Menu;
        bool m_Connected;
    };

    // Null: an empty title.
    explicit CMenuBase(const char* title);
    // RemoveAllItems(false); then the item target stops running the selection command and the native menu and
    // the target are released, so a late choice does nothing.
    ~CMenuBase() override;

    CMenuBase(const CMenuBase&) = delete;
    CMenuBase& operator=(const CMenuBase&) = delete;

    const char* GetTitle() const override;
    int AddActionItem(DataModel::Objects::IConstAction& action, bool owned, const char* keyEquivalent) override;
    int AddItem(const char* title, const char* keyEquivalent) override;
    int AddSeparator() override;
    int AddSubMenu(IMenu& menu, bool owned) override;
    void RemoveAllItems(bool deep) override;
    void DisconnectItems(bool deep) override;
    void SetItemChecked(int index, bool checked) override;
    void SetItemEnabled(int index, bool enabled) override;
    Core::IEventProvider& GetItemSelectedEvent() override { return m_ItemSelectedEvent; }
    NSMenu* GetNativeMenu() override { return m_pNativeMenu; }

    // The chosen item's own work, on the menu that holds the item.
    virtual void OnItemSelected(int index) = 0;

    // The action of the item as a command; null for an index out of range, a plain item, a separator or a
    // sub-menu item.
    Core::ICommand* GetItemAction(int index);

private:
    // Appends a native item with the item target's action; answers it (owned by the native menu).
    id AppendNativeItem(const char* title, const char* keyEquivalent, bool withAction);
    void OnSelection(int index);
    void OnForward() { m_ItemSelectedEvent.Notify(); }

    Core::CEventProvider m_ItemSelectedEvent;
    NSMenu* m_pNativeMenu;
    Core::TArgCommand<CMenuBase, int> m_SelectionCommand;
    id m_ItemTarget;
    std::vector<CItemData*> m_Items;
    Core::TCommand<CMenuBase> m_ForwardCommand;
};

} // namespace GUI
} // namespace Zolva
