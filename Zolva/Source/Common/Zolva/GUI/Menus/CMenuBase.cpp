#include "Zolva/GUI/Menus/CMenuBase.h"

#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"

#include <AppKit/NSButton.h>
#include <AppKit/NSMenu.h>
#include <AppKit/NSMenuItem.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {

CMenuBase::CItemData::CItemData(DataModel::Objects::IConstAction* action, IMenu* subMenu, bool owned, int index,
                                CMenuBase& menu)
    : m_Action(action, owned), m_SubMenu(subMenu, owned), m_EnabledChangedCommand(this, &CItemData::OnEnabledChanged),
      m_Index(index), m_Menu(menu), m_Connected(false)
{
    if (action)
        action->GetEnabledChangedEvent().AddListener(m_EnabledChangedCommand);
    if (subMenu)
        subMenu->GetItemSelectedEvent().AddListener(menu.m_ForwardCommand);
    m_Connected = true;
}

CMenuBase::CItemData::~CItemData()
{
    Disconnect();
}

void CMenuBase::CItemData::Disconnect()
{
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
    if (m_Action.Get())
        m_Menu.SetItemEnabled(m_Index, m_Action->IsEnabled());
}

CMenuBase::CMenuBase(const char* title)
    : m_pNativeMenu(nullptr), m_SelectionCommand(this, &CMenuBase::OnSelection), m_ItemTarget(nil),
      m_ForwardCommand(this, &CMenuBase::OnForward)
{
    Private::CAutoreleasePoolScope pool;
    const id text = Private::MakeNSString(title);
    m_pNativeMenu = static_cast<NSMenu*>(ObjCSend<id, id>(ObjCSend(objc_getClass("NSMenu"), "alloc"), "initWithTitle:", text));
    ObjCSend<void>(text, "release");
    ObjCSend<void, BOOL>(m_pNativeMenu, "setAutoenablesItems:", NO);
    m_ItemTarget = Private::CreateMenuItemTarget(&m_SelectionCommand, m_pNativeMenu);
}

CMenuBase::~CMenuBase()
{
    RemoveAllItems(false);
    Private::SetMenuItemTargetCommand(m_ItemTarget, nullptr);
    Private::SetMenuItemTargetMenu(m_ItemTarget, nil);
    ObjCSend<void>(m_pNativeMenu, "release");
    ObjCSend<void>(m_ItemTarget, "release");
}

const char* CMenuBase::GetTitle() const
{
    const char* title = ObjCSend<const char*>(ObjCSend(m_pNativeMenu, "title"), "UTF8String");
    return title ? title : "";
}

id CMenuBase::AppendNativeItem(const char* title, const char* keyEquivalent, bool withAction)
{
    Private::CAutoreleasePoolScope pool;
    const id text = Private::MakeNSString(title);
    const id key = Private::MakeNSString(keyEquivalent);
    const id item = ObjCSend<id, id, SEL, id>(ObjCSend(objc_getClass("NSMenuItem"), "alloc"),
                                              "initWithTitle:action:keyEquivalent:", text,
                                              withAction ? Private::GetMenuItemSelector() : nullptr, key);
    ObjCSend<void>(text, "release");
    ObjCSend<void>(key, "release");
    if (withAction)
        ObjCSend<void, id>(item, "setTarget:", m_ItemTarget);
    ObjCSend<void, id>(m_pNativeMenu, "addItem:", item);
    ObjCSend<void>(item, "release");
    return item;
}

int CMenuBase::AddItem(const char* title, const char* keyEquivalent)
{
    const int index = static_cast<int>(m_Items.size());
    AppendNativeItem(title, keyEquivalent, true);
    m_Items.push_back(nullptr);
    return index;
}

int CMenuBase::AddSeparator()
{
    const int index = static_cast<int>(m_Items.size());
    Private::CAutoreleasePoolScope pool;
    ObjCSend<void, id>(m_pNativeMenu, "addItem:", ObjCSend(objc_getClass("NSMenuItem"), "separatorItem"));
    m_Items.push_back(nullptr);
    return index;
}

int CMenuBase::AddActionItem(DataModel::Objects::IConstAction& action, bool owned, const char* keyEquivalent)
{
    const int index = static_cast<int>(m_Items.size());
    AppendNativeItem(action.GetInfo().GetName(), keyEquivalent, true);
    m_Items.push_back(new CItemData(&action, nullptr, owned, index, *this));
    SetItemEnabled(index, action.IsEnabled());
    return index;
}

int CMenuBase::AddSubMenu(IMenu& menu, bool owned)
{
    const int index = static_cast<int>(m_Items.size());
    const id item = AppendNativeItem(menu.GetTitle(), nullptr, false);
    ObjCSend<void, id>(item, "setSubmenu:", menu.GetNativeMenu());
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
        if (deep && item->GetSubMenu())
            item->GetSubMenu()->RemoveAllItems(true);
        delete item;
    }
    while (ObjCSend<NSInteger>(m_pNativeMenu, "numberOfItems") > 0)
        ObjCSend<void, NSInteger>(m_pNativeMenu, "removeItemAtIndex:", 0);
}

void CMenuBase::DisconnectItems(bool deep)
{
    for (CItemData* item : m_Items)
    {
        if (!item)
            continue;
        if (deep && item->GetSubMenu())
            item->GetSubMenu()->DisconnectItems(true);
        item->Disconnect();
    }
}

void CMenuBase::SetItemChecked(int index, bool checked)
{
    if (const id item = ObjCSend<id, NSInteger>(m_pNativeMenu, "itemAtIndex:", index))
        ObjCSend<void, NSInteger>(item, "setState:", checked ? NSOnState : NSOffState);
}

void CMenuBase::SetItemEnabled(int index, bool enabled)
{
    if (const id item = ObjCSend<id, NSInteger>(m_pNativeMenu, "itemAtIndex:", index))
        ObjCSend<void, BOOL>(item, "setEnabled:", enabled ? YES : NO);
}

Core::ICommand* CMenuBase::GetItemAction(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_Items.size() || !m_Items[static_cast<std::size_t>(index)])
        return nullptr;
    return m_Items[static_cast<std::size_t>(index)]->GetAction();
}

void CMenuBase::OnSelection(int index)
{
    OnItemSelected(index);
    m_ItemSelectedEvent.Notify();
}

} // namespace GUI
} // namespace Zolva
