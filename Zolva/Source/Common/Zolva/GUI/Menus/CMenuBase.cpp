/*
 * Keeps a native menu and a parallel list, m_Items, in step, so that one index names the same
 * entry in both. Native items with an action share one target, which reports a choice through
 * m_SelectionCommand to OnSelection; that calls the virtual OnItemSelected and then notifies the
 * menu's listeners. A CItemData ties an action or sub-menu to its entry by listening to its event.
 * These listeners must be removed before either side goes away, which Disconnect does.
 */
#include "Zolva/GUI/Menus/CMenuBase.h"

#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeMenus.h"

namespace Zolva {
namespace GUI {

CMenuBase::CItemData::CItemData(DataModel::Objects::IConstAction* action, IMenu* subMenu, bool owned, int index,
                                CMenuBase& menu)
    : m_Action(action, owned), m_SubMenu(subMenu, owned), m_EnabledChangedCommand(this, &CItemData::OnEnabledChanged),
      m_Index(index), m_Menu(menu), m_Connected(false)
{
    // An action's event reports changes to this item, while a sub-menu's selections go straight to
    // the containing menu's forward command.
    if (action)
        action->GetEnabledChangedEvent().AddListener(m_EnabledChangedCommand);
    if (subMenu)
        subMenu->GetItemSelectedEvent().AddListener(menu.m_ForwardCommand);
    m_Connected = true;
}

CMenuBase::CItemData::~CItemData()
{
    // An action or sub-menu that is not owned can outlive this item, so its event must not keep a
    // pointer to a command that is about to vanish.
    Disconnect();
}

void CMenuBase::CItemData::Disconnect()
{
    // Lets DisconnectItems run first and the destructor later without removing a listener twice.
    if (!m_Connected)
        return;
    if (m_Action.Get())
        m_Action->GetEnabledChangedEvent().RemoveListener(&m_EnabledChangedCommand);
    if (m_SubMenu.Get())
        m_SubMenu->GetItemSelectedEvent().RemoveListener(&m_Menu.m_ForwardCommand);
    m_Connected = false;
}

void CMenuBase::CItemData::OnEnabledChanged()
{
    // The stored index stays right because entries are only appended or all removed together.
    if (m_Action.Get())
        m_Menu.SetItemEnabled(m_Index, m_Action->IsEnabled());
}

CMenuBase::CMenuBase(const char* title)
    : m_pNativeMenu(nullptr), m_SelectionCommand(this, &CMenuBase::OnSelection), m_ItemTarget(nullptr),
      m_ForwardCommand(this, &CMenuBase::OnForward)
{
    m_pNativeMenu = Private::CreateMenu(title);
    m_ItemTarget = Private::CreateMenuItemTarget(&m_SelectionCommand, m_pNativeMenu);
}

CMenuBase::~CMenuBase()
{
    // The items go first, while the native menu they refer to still exists.
    RemoveAllItems(false);
    // The target is cut off from the command and the menu before it is released, so that a target
    // still retained elsewhere cannot call into the destroyed object.
    Private::SetMenuItemTargetCommand(m_ItemTarget, nullptr);
    Private::SetMenuItemTargetMenu(m_ItemTarget, nullptr);
    Private::ReleaseMenu(m_pNativeMenu);
    Private::ReleaseMenuItemTarget(m_ItemTarget);
}

const char* CMenuBase::GetTitle() const
{
    return Private::GetMenuTitle(m_pNativeMenu);
}

id CMenuBase::AppendNativeItem(const char* title, const char* keyEquivalent, bool withAction)
{
    return Private::AppendMenuItem(m_pNativeMenu, title, keyEquivalent, withAction, m_ItemTarget);
}

int CMenuBase::AddItem(const char* title, const char* keyEquivalent)
{
    const int index = static_cast<int>(m_Items.size());
    AppendNativeItem(title, keyEquivalent, true);
    // The null entry holds the place: after a plain item, a separator and an action item the
    // indices are 0, 1 and 2, and only entry 2 has data.
    m_Items.push_back(nullptr);
    return index;
}

int CMenuBase::AddSeparator()
{
    const int index = static_cast<int>(m_Items.size());
    Private::AppendMenuSeparator(m_pNativeMenu);
    m_Items.push_back(nullptr);
    return index;
}

int CMenuBase::AddActionItem(DataModel::Objects::IConstAction& action, bool owned, const char* keyEquivalent)
{
    const int index = static_cast<int>(m_Items.size());
    AppendNativeItem(action.GetInfo().GetName(), keyEquivalent, true);
    m_Items.push_back(new CItemData(&action, nullptr, owned, index, *this));
    // The event tells only of later changes, so the present state is applied once by hand.
    SetItemEnabled(index, action.IsEnabled());
    return index;
}

int CMenuBase::AddSubMenu(IMenu& menu, bool owned)
{
    const int index = static_cast<int>(m_Items.size());
    // Opening a sub-menu is no choice, so its item gets no action.
    const id item = AppendNativeItem(menu.GetTitle(), nullptr, false);
    Private::SetMenuItemSubmenu(item, menu.GetNativeMenu());
    m_Items.push_back(new CItemData(nullptr, &menu, owned, index, *this));
    return index;
}

void CMenuBase::RemoveAllItems(bool deep)
{
    // Taken first, so that a sub-menu or action deleted here cannot reach a half-emptied list.
    std::vector<CItemData*> items;
    items.swap(m_Items);
    for (CItemData* item : items)
    {
        if (!item)
            continue;
        // Emptied before the delete below, which may destroy an owned sub-menu.
        if (deep && item->GetSubMenu())
            item->GetSubMenu()->RemoveAllItems(true);
        delete item;
    }
    Private::RemoveAllMenuItems(m_pNativeMenu);
}

void CMenuBase::DisconnectItems(bool deep)
{
    for (CItemData* item : m_Items)
    {
        if (!item)
            continue;
        if (deep && item->GetSubMenu())
            item->GetSubMenu()->DisconnectItems(true);
        // Only the listeners go; the entries and native items stay, but no longer follow their
        // actions.
        item->Disconnect();
    }
}

void CMenuBase::SetItemChecked(int index, bool checked)
{
    Private::SetMenuItemChecked(m_pNativeMenu, index, checked);
}

void CMenuBase::SetItemEnabled(int index, bool enabled)
{
    Private::SetMenuItemEnabled(m_pNativeMenu, index, enabled);
}

Core::ICommand* CMenuBase::GetItemAction(int index)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. Plain items and
    // separators have a null entry and so no action.
    if (index < 0 || static_cast<std::size_t>(index) >= m_Items.size() || !m_Items[static_cast<std::size_t>(index)])
        return nullptr;
    return m_Items[static_cast<std::size_t>(index)]->GetAction();
}

void CMenuBase::OnSelection(int index)
{
    // The item's own handling comes before the listeners. It must not delete this menu, whose
    // event is used right after.
    OnItemSelected(index);
    m_ItemSelectedEvent.Notify();
}

} // namespace GUI
} // namespace Zolva
