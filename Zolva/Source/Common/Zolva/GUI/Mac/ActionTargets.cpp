/*
 * Builds small Objective-C objects that turn Cocoa callbacks into calls on C++ commands. Each
 * Create function obtains a class with its method and pointer ivars, makes an instance and stores
 * the command in it; when the message arrives, the method reads the pointer back and executes the
 * command, with an index where an item was picked. Nothing here deletes a command, so it must
 * outlive its target's callbacks or be replaced by null, which they check for.
 */
#include "Zolva/GUI/Mac/ActionTargets.h"

#include "Zolva/GUI/Mac/ClassHelpers.h"

#include <CocoaStandIn/MessageSend.h>

#include <string>

namespace Zolva {
namespace GUI {
namespace Private {

namespace {

const char* const kCallbackIvar = "m_callbackMember";
const char* const kMenuIvar = "m_hMenuMember";

const SEL s_OnAction = sel_registerName("onAction:");
const SEL s_MenuItemSelected = sel_registerName("menuItemSelected:");

void OnAction(id self, SEL, id)
{
    if (Core::ICommand* command = static_cast<Core::ICommand*>(GetPointerIvar(self, kCallbackIvar)))
        command->Execute();
}

void MenuItemSelected(id self, SEL, id sender)
{
    const id menu = static_cast<id>(GetPointerIvar(self, kMenuIvar));
    auto* command = static_cast<Core::TIArgCommand<int>*>(GetPointerIvar(self, kCallbackIvar));
    if (!menu || !command)
        return;
    // The index counts from zero, so the third item gives 2; Cocoa answers -1 for an item that is
    // not in the menu, and that is passed on unchanged.
    command->Execute(static_cast<int>(ObjCSend<NSInteger, id>(menu, "indexOfItem:", sender)));
}

// The tab view's delegate: the index of the item the tab view selected.
void TabViewDidSelect(id self, SEL, id tabView, id item)
{
    auto* command = static_cast<Core::TIArgCommand<int>*>(GetPointerIvar(self, kCallbackIvar));
    if (!tabView || !command)
        return;
    command->Execute(static_cast<int>(ObjCSend<NSInteger, id>(tabView, "indexOfTabViewItem:", item)));
}

BOOL IsFlipped(id, SEL)
{
    // Puts the view's origin at the top left, with y growing downwards.
    return YES;
}

id NewInstance(Class cls)
{
    // The alloc and init pair leaves the caller owning one reference; without a class the result
    // is nil.
    return cls ? ObjCSend(ObjCSend(cls, "alloc"), "init") : nil;
}

} // namespace

SEL GetActionSelector()
{
    return s_OnAction;
}

SEL GetMenuItemSelector()
{
    return s_MenuItemSelected;
}

id CreateActionTarget(Core::ICommand* command)
{
    // The runtime accepts new ivars only until a class is registered, so the ivar is added in this
    // setup step.
    const Class cls = ObtainClass("COSXActionTarget", nullptr, false, [](Class c) {
        AddMethod(c, s_OnAction, &OnAction);
        AddPointerIvar(c, kCallbackIvar, "^{ICommand=^^?}");
    });
    const id target = NewInstance(cls);
    SetPointerIvar(target, kCallbackIvar, command);
    return target;
}

id CreateMenuItemTarget(Core::TIArgCommand<int>* command, id menu)
{
    const Class cls = ObtainClass("CPopupMenu_CMenuItemTarget", nullptr, false, [](Class c) {
        AddMethod(c, s_MenuItemSelected, &MenuItemSelected);
        AddPointerIvar(c, kCallbackIvar, "^v");
        AddPointerIvar(c, kMenuIvar, "@");
    });
    const id target = NewInstance(cls);
    SetPointerIvar(target, kCallbackIvar, command);
    SetPointerIvar(target, kMenuIvar, menu);
    return target;
}

void SetMenuItemTargetMenu(id target, id menu)
{
    SetPointerIvar(target, kMenuIvar, menu);
}

void ReleaseMenuItemTarget(id target)
{
    // Gives up the reference that CreateMenuItemTarget handed out; a nil target is ignored.
    ObjCSend<void>(target, "release");
}

void SetMenuItemTargetCommand(id target, Core::TIArgCommand<int>* command)
{
    // Null silences the target: MenuItemSelected then returns without doing anything.
    SetPointerIvar(target, kCallbackIvar, command);
}

id CreateTabViewDelegate(Core::TIArgCommand<int>* command)
{
    const Class cls = ObtainClass("CTabWidget_COSXTabWidgetTarget", nullptr, false, [](Class c) {
        // The encoding has to match TabViewDidSelect: void result, self, selector, then two
        // objects.
        const std::string types = std::string("v") + "@:" + "@" + "@";
        class_addMethod(c, sel_registerName("tabView:didSelectTabViewItem:"),
                        reinterpret_cast<IMP>(reinterpret_cast<void (*)()>(&TabViewDidSelect)), types.c_str());
        AddPointerIvar(c, kCallbackIvar, "^{TIArgCommand<int>=^^?}");
    });
    const id target = NewInstance(cls);
    SetPointerIvar(target, kCallbackIvar, command);
    return target;
}

Class GetFlippedClass(Class viewClass)
{
    // Turned away first because class_getName answers "nil" here, which names no class to build
    // on.
    if (!viewClass)
        return Nil;
    return ObtainClass("OSXGUIUtils_Flipped", class_getName(viewClass), true,
                       [](Class c) { AddMethod(c, sel_registerName("isFlipped"), &IsFlipped); });
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
