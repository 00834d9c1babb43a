#include "Zolva/GUI/Widgets/CDropDownListWidgetBase.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"
#include "Zolva/Graphics/Fonts/IFont.h"

#include <AppKit/NSMenu.h>
#include <AppKit/NSMenuItem.h>
#include <AppKit/NSPopUpButton.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Widgets {

CDropDownListWidgetBase::CDropDownListWidgetBase()
    : m_SelectionCommand(this, &CDropDownListWidgetBase::OnItemChosen),
      m_ItemTarget(GUI::Private::CreateMenuItemTarget(&m_SelectionCommand, nil)), m_pFont(nullptr)
{
    SetSize(Core::C2DSize(80, 25));
    SetFocusable(true);
}

CDropDownListWidgetBase::~CDropDownListWidgetBase()
{
    delete m_pFont;
    m_pFont = nullptr;
    GUI::Private::SetMenuItemTargetCommand(m_ItemTarget, nullptr);
    GUI::Private::SetMenuItemTargetMenu(m_ItemTarget, nil);
    ObjCSend<void>(m_ItemTarget, "release");
}

bool CDropDownListWidgetBase::CreateNative(IWidget& parent)
{
    if (!CreateNativeView(parent.GetNativeHandle(), objc_getClass("NSPopUpButton"), "CDropDownListWidgetBase"))
        return false;
    ObjCSend<void, BOOL>(m_pView, "setPullsDown:", NO);
    ObjCSend<void, BOOL>(m_pView, "setAutoenablesItems:", NO);
    ApplyFont();
    GUI::Private::SetMenuItemTargetMenu(m_ItemTarget, ObjCSend(m_pView, "menu"));
    return true;
}

void CDropDownListWidgetBase::ApplyFont()
{
    // The platform bridges its font objects with CoreText fonts.
    if (m_pView && m_pFont)
        ObjCSend<void, id>(m_pView, "setFont:",
                           reinterpret_cast<id>(const_cast<void*>(static_cast<const void*>(m_pFont->GetNativeFont()))));
}

int CDropDownListWidgetBase::PrepareItems(int itemCount, int)
{
    return itemCount;
}

id CDropDownListWidgetBase::NewItem(const char* text)
{
    const id title = GUI::Private::MakeNSString(text);
    const id key = GUI::Private::MakeNSString("");
    const id item = ObjCSend<id, id, SEL, id>(ObjCSend(objc_getClass("NSMenuItem"), "alloc"),
                                              "initWithTitle:action:keyEquivalent:", title,
                                              GUI::Private::GetMenuItemSelector(), key);
    ObjCSend<void>(title, "release");
    ObjCSend<void>(key, "release");
    ObjCSend<void, id>(item, "setTarget:", m_ItemTarget);
    return item;
}

int CDropDownListWidgetBase::AddItem(const char* text)
{
    if (!m_pView)
        return -1;
    GUI::Private::CAutoreleasePoolScope pool;
    const int count = GetItemCount();
    const id item = NewItem(text);
    ObjCSend<void, id>(ObjCSend(m_pView, "menu"), "addItem:", item);
    ObjCSend<void>(item, "release");
    return GetItemCount() > count ? count : -1;
}

int CDropDownListWidgetBase::InsertItem(int index, const char* text)
{
    if (!m_pView)
        return -1;
    GUI::Private::CAutoreleasePoolScope pool;
    const int count = GetItemCount();
    const id item = NewItem(text);
    ObjCSend<void, id, NSInteger>(ObjCSend(m_pView, "menu"), "insertItem:atIndex:", item, index);
    ObjCSend<void>(item, "release");
    return GetItemCount() > count ? index : -1;
}

void CDropDownListWidgetBase::RemoveItem(int index)
{
    if (m_pView && index >= 0 && index < GetItemCount())
        ObjCSend<void, NSInteger>(m_pView, "removeItemAtIndex:", index);
}

void CDropDownListWidgetBase::RemoveAllItems()
{
    ObjCSend<void>(m_pView, "removeAllItems");
}

int CDropDownListWidgetBase::GetItemCount() const
{
    return static_cast<int>(ObjCSend<NSInteger>(m_pView, "numberOfItems"));
}

void CDropDownListWidgetBase::SetSelectedIndex(int index)
{
    ObjCSend<void, NSInteger>(m_pView, "selectItemAtIndex:", index);
}

int CDropDownListWidgetBase::GetSelectedIndex() const
{
    return m_pView ? static_cast<int>(ObjCSend<NSInteger>(m_pView, "indexOfSelectedItem")) : 0;
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont& font)
{
    delete m_pFont;
    m_pFont = font.Clone();
    ApplyFont();
}

void CDropDownListWidgetBase::OnItemChosen(int index)
{
    if (m_pView)
    {
        GUI::Private::CAutoreleasePoolScope pool;
        ObjCSend<void, id>(m_pView, "setObjectValue:",
                           ObjCSend<id, NSInteger>(objc_getClass("NSNumber"), "numberWithInteger:", index));
        ObjCSend<void>(m_pView, "synchronizeTitleAndSelectedItem");
    }
    IDropDownListEventsHandler& handler = GetEventsHandler();
    handler.OnSelectionBegin();
    handler.OnSelectionChanged(index);
    handler.OnSelectionEnd();
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
