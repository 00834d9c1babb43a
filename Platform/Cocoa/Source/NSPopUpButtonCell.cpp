/*
 * Builds the NSPopUpButtonCell class, which owns the menu, the selected item and the shown title
 * of a pop-up. Changes of the selection go through SelectItem, which keeps the items' state marks
 * and the title in step. The selection is stored as an item, not an index, so IndexOfSelectedItem
 * looks it up in the menu each time and falls back to the first item when it is gone. Asking for
 * the selection can therefore change it.
 */
#include "AppKit/NSButton.h"
#include "AppKit/NSPopUpButton.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

struct SCell
{
    id m_Menu = nil;     // retained
    id m_Selected = nil; // retained
    id m_Title = nil;    // retained: the shown title
    // When set, selecting an item does not replace the shown title.
    bool m_PullsDown = false;
    // When set, SelectItem switches the old item's mark off and the new one's on; otherwise the
    // marks are left alone.
    bool m_AltersState = true;
};

std::ptrdiff_t s_StateOffset = 0;

SCell*& Cell(id self)
{
    return StateOf<SCell>(self, s_StateOffset);
}

// The copy is made before the old string is released, because text may be the very string in the
// slot, as when a cell's title is set to itself. Nil becomes an empty string.
void SetText(id& slot, id text)
{
    const id copy = NewString(text ? ObjCSend<const char*>(text, "UTF8String") : "");
    ObjCSend<void>(slot, "release");
    slot = copy;
}

// The menu's reference from alloc is kept as the cell's own, so it needs no further retain.
// Nothing is selected at first.
id InitTextCell(id self, SEL, id title, BOOL pullsDown)
{
    Cell(self) = new SCell;
    SetText(Cell(self)->m_Title, title);
    Cell(self)->m_PullsDown = pullsDown != NO;
    Cell(self)->m_Menu = ObjCSend(ObjCSend(objc_getClass("NSMenu"), "alloc"), "init");
    return self;
}

id Init(id self, SEL)
{
    return InitTextCell(self, nullptr, nil, NO);
}

void SetPullsDown(id self, SEL, BOOL pullsDown)
{
    Cell(self)->m_PullsDown = pullsDown != NO;
}

BOOL PullsDown(id self, SEL)
{
    return Cell(self)->m_PullsDown ? YES : NO;
}

id Menu(id self, SEL)
{
    return Cell(self)->m_Menu;
}

// Retaining first keeps the menu alive when it is set to itself. The selected item is not touched:
// it may still belong to the old menu, and then the next IndexOfSelectedItem selects the new
// menu's first item.
void SetMenu(id self, SEL, id menu)
{
    ObjCSend(menu, "retain");
    ObjCSend<void>(Cell(self)->m_Menu, "release");
    Cell(self)->m_Menu = menu;
}

// The setting lives in the menu, so replacing the menu replaces it too.
void SetAutoenablesItems(id self, SEL, BOOL autoenables)
{
    ObjCSend<void, BOOL>(Cell(self)->m_Menu, "setAutoenablesItems:", autoenables);
}

BOOL AutoenablesItems(id self, SEL)
{
    return ObjCSend<BOOL>(Cell(self)->m_Menu, "autoenablesItems");
}

// Takes effect from the next selection on; the mark of the item selected now does not change.
void SetAltersState(id self, SEL, BOOL alters)
{
    Cell(self)->m_AltersState = alters != NO;
}

BOOL AltersState(id self, SEL)
{
    return Cell(self)->m_AltersState ? YES : NO;
}

NSInteger NumberOfItems(id self, SEL)
{
    return ObjCSend<NSInteger>(Cell(self)->m_Menu, "numberOfItems");
}

id ItemAtIndex(id self, SEL, NSInteger index)
{
    return ObjCSend<id, NSInteger>(Cell(self)->m_Menu, "itemAtIndex:", index);
}

// An item from another menu is ignored, while nil clears the selection and leaves the title as it
// is.
void SelectItem(id self, SEL, id item)
{
    SCell* cell = Cell(self);
    if (item && ObjCSend<NSInteger, id>(cell->m_Menu, "indexOfItem:", item) < 0)
        return;
    // The old mark goes off before the new one goes on, so selecting the same item again ends with
    // its mark on.
    if (cell->m_AltersState && cell->m_Selected)
        ObjCSend<void, NSInteger>(cell->m_Selected, "setState:", NSOffState);
    // Retain before release, since item and the old selection may be the same object.
    ObjCSend(item, "retain");
    ObjCSend<void>(cell->m_Selected, "release");
    cell->m_Selected = item;
    if (cell->m_AltersState && item)
        ObjCSend<void, NSInteger>(item, "setState:", NSOnState);
    if (item && !cell->m_PullsDown)
        SetText(cell->m_Title, ObjCSend(item, "title"));
}

void SelectItemAtIndex(id self, SEL, NSInteger index)
{
    SelectItem(self, nullptr, index < 0 ? nil : ItemAtIndex(self, nullptr, index));
}

// Returns -1 only for an empty menu. Otherwise a missing selection is replaced by the first item,
// so a selection cleared with index -1 stays cleared only until the next call here.
NSInteger IndexOfSelectedItem(id self, SEL)
{
    SCell* cell = Cell(self);
    const NSInteger index =
        cell->m_Selected ? ObjCSend<NSInteger, id>(cell->m_Menu, "indexOfItem:", cell->m_Selected) : -1;
    if (index >= 0)
        return index;
    if (NumberOfItems(self, nullptr) == 0)
        return -1;
    // Goes through the normal selection path, so the marks and, for a pop-up, the title follow.
    SelectItemAtIndex(self, nullptr, 0);
    return 0;
}

id SelectedItem(id self, SEL)
{
    const NSInteger index = IndexOfSelectedItem(self, nullptr);
    return index < 0 ? nil : ItemAtIndex(self, nullptr, index);
}

id TitleOfSelectedItem(id self, SEL)
{
    const id item = SelectedItem(self, nullptr);
    return item ? ObjCSend(item, "title") : ObjCSend(NewString(""), "autorelease");
}

// The shown title can differ from TitleOfSelectedItem: in a pull-down cell, or after SetTitle.
id Title(id self, SEL)
{
    return Cell(self)->m_Title;
}

void SetTitle(id self, SEL, id title)
{
    SetText(Cell(self)->m_Title, title);
}

// The cell's own click: it tracks the menu as the button's PerformClick does, but checks no
// enabled state and sends only the item's action.
void PerformClickWithFrame(id self, SEL, NSRect frame, id view)
{
    const id menu = Cell(self)->m_Menu;
    id chosen = nil;
    if (!TrackMenuInteractively(menu, view, frame, chosen))
        chosen = TrackMenu(menu);
    if (!chosen)
        return;
    // An item from a submenu does not become the selection, yet its action is performed by the
    // menu that holds it.
    const id owner = ObjCSend(chosen, "menu");
    if (owner == menu)
        SelectItem(self, nullptr, chosen);
    ObjCSend<void, NSInteger>(owner, "performActionForItemAtIndex:",
                              ObjCSend<NSInteger, id>(owner, "indexOfItem:", chosen));
}

// The cell derives from NSObject directly and ends with DeallocObject, after its own references
// are given up.
void Dealloc(id self, SEL)
{
    if (SCell* cell = Cell(self))
    {
        ObjCSend<void>(cell->m_Selected, "release");
        ObjCSend<void>(cell->m_Menu, "release");
        ObjCSend<void>(cell->m_Title, "release");
        delete cell;
        Cell(self) = nullptr;
    }
    DeallocObject(self);
}

} // namespace

void RegisterNSPopUpButtonCell()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSPopUpButtonCell", 0);
    if (!cls)
    {
        Report("the class NSPopUpButtonCell could not be created");
        return;
    }
    // Must come before objc_registerClassPair, which closes the class to new instance variables.
    AddIvar<void*>(cls, "_popUpCellState", "^v");
    class_addMethod(cls, sel_registerName("initTextCell:pullsDown:"), ObjCMethod(InitTextCell), "@@:@C");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("setPullsDown:"), ObjCMethod(SetPullsDown), "v@:C");
    class_addMethod(cls, sel_registerName("pullsDown"), ObjCMethod(PullsDown), "C@:");
    class_addMethod(cls, sel_registerName("menu"), ObjCMethod(Menu), "@@:");
    class_addMethod(cls, sel_registerName("setMenu:"), ObjCMethod(SetMenu), "v@:@");
    class_addMethod(cls, sel_registerName("setAutoenablesItems:"), ObjCMethod(SetAutoenablesItems), "v@:C");
    class_addMethod(cls, sel_registerName("autoenablesItems"), ObjCMethod(AutoenablesItems), "C@:");
    class_addMethod(cls, sel_registerName("setAltersStateOfSelectedItem:"), ObjCMethod(SetAltersState), "v@:C");
    class_addMethod(cls, sel_registerName("altersStateOfSelectedItem"), ObjCMethod(AltersState), "C@:");
    class_addMethod(cls, sel_registerName("numberOfItems"), ObjCMethod(NumberOfItems), "q@:");
    class_addMethod(cls, sel_registerName("itemAtIndex:"), ObjCMethod(ItemAtIndex), "@@:q");
    class_addMethod(cls, sel_registerName("selectItem:"), ObjCMethod(SelectItem), "v@:@");
    class_addMethod(cls, sel_registerName("selectItemAtIndex:"), ObjCMethod(SelectItemAtIndex), "v@:q");
    class_addMethod(cls, sel_registerName("indexOfSelectedItem"), ObjCMethod(IndexOfSelectedItem), "q@:");
    class_addMethod(cls, sel_registerName("selectedItem"), ObjCMethod(SelectedItem), "@@:");
    class_addMethod(cls, sel_registerName("titleOfSelectedItem"), ObjCMethod(TitleOfSelectedItem), "@@:");
    class_addMethod(cls, sel_registerName("title"), ObjCMethod(Title), "@@:");
    class_addMethod(cls, sel_registerName("setTitle:"), ObjCMethod(SetTitle), "v@:@");
    class_addMethod(cls, sel_registerName("performClickWithFrame:inView:"), ObjCMethod(PerformClickWithFrame),
                    "v@:" COCOA_STANDIN_RECT_ENCODING "@");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    // This offset is private to the cell's methods; the button has its own for its own ivar.
    s_StateOffset = IvarOffset(cls, "_popUpCellState");
}

} // namespace CocoaStandIn
