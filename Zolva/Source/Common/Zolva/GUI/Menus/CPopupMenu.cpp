#include "Zolva/GUI/Menus/CPopupMenu.h"

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/GUI/Widgets/IWidget.h"

#include <AppKit/NSPopUpButton.h>
#include <AppKit/NSView.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {

void CPopupMenu::OnItemSelected(int index)
{
    if (Core::ICommand* action = GetItemAction(index))
        action->Execute();
    m_ChosenIndex = index;
}

int CPopupMenu::Show(IWidget& widget, const Core::C2DPoint& position)
{
    return ShowInView(widget.GetNativeHandle(), position);
}

int CPopupMenu::ShowInView(NSView* view, const Core::C2DPoint& position)
{
    m_ChosenIndex = -1;
    Private::CAutoreleasePoolScope pool;
    Core::C2DPoint local(position);
    Private::ScreenToView(view, local);
    NSRect rectangle = NSMakeRect(local.GetX(), local.GetY(), 10, 10);
    if (view && !ObjCSend<BOOL>(view, "isFlipped"))
    {
        const NSRect bounds = ObjCSend<NSRect>(view, "bounds");
        rectangle.origin.y = bounds.size.height - local.GetY() - rectangle.size.height;
    }
    const id title = Private::MakeNSString("");
    const id cell = ObjCSend<id, id, BOOL>(ObjCSend(objc_getClass("NSPopUpButtonCell"), "alloc"),
                                           "initTextCell:pullsDown:", title, NO);
    ObjCSend<void>(title, "release");
    ObjCSend<void, BOOL>(cell, "setAltersStateOfSelectedItem:", NO);
    ObjCSend<void, BOOL>(cell, "setAutoenablesItems:", NO);
    ObjCSend<void, id>(cell, "setMenu:", reinterpret_cast<id>(GetNativeMenu()));
    // The menu keeps automatic enabling off; the cell's setting above is the menu's own.
    ObjCSend<void, NSInteger>(cell, "selectItemAtIndex:", 0);
    ObjCSend<void, NSRect, id>(cell, "performClickWithFrame:inView:", rectangle, view);
    ObjCSend<void>(cell, "release");
    return m_ChosenIndex;
}

} // namespace GUI
} // namespace Zolva
