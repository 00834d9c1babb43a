/*
 * Wraps an NSTextField for C++ through runtime messages and supplies the steps for handling its
 * editing keys. A key event goes through GetEditingKeyEquivalentAction to become a selector, which
 * SendEditingAction passes on to whatever is being edited. Strings and colours made here are
 * released once the field has been given them.
 */
#include "Zolva/GUI/Mac/NativeTextFields.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"

#include <AppKit/NSApplication.h>
#include <AppKit/NSEvent.h>
#include <AppKit/NSTextField.h>
#include <CocoaStandIn/MessageSend.h>

#include <cstring>

namespace Zolva {
namespace GUI {
namespace Widgets {
namespace Private {

namespace {

void SetFieldColour(NSView* field, const char* selector, const Core::CRGBColor& colour)
{
    if (!field)
        return;
    const id color = GUI::Private::MakeNSColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
    ObjCSend<void, id>(field, selector, color);
    ObjCSend<void>(color, "release");
}

} // namespace

Class GetTextFieldClass()
{
    return objc_getClass("NSTextField");
}

SEL GetEditingKeyEquivalentAction(NSEvent* event)
{
    // Of the device-independent modifier bits, command alone may be set: shift with command gives
    // 0x120000 and is turned away, as is caps lock.
    if (!event || (ObjCSend<NSUInteger>(event, "modifierFlags") & 0xFFFF0000ul) != 0x100000ul)
        return nullptr;
    // UTF8String points into an autoreleased string, so the pool has to last until the key has
    // been read.
    GUI::Private::CAutoreleasePoolScope pool;
    const char* key = ObjCSend<const char*>(ObjCSend(event, "charactersIgnoringModifiers"), "UTF8String");
    // strlen counts bytes, so an empty string and a character outside ASCII both end here.
    if (!key || std::strlen(key) != 1)
        return nullptr;
    switch (key[0])
    {
    case 'x':
        return sel_registerName("cut:");
    case 'c':
        return sel_registerName("copy:");
    case 'v':
        return sel_registerName("paste:");
    case 'a':
        return sel_registerName("selectAll:");
    default:
        return nullptr;
    }
}

BOOL SendEditingAction(id field, SEL action)
{
    // A nil target starts the search at the first responder, which during editing is the field
    // editor and not the field; the field is merely the sender.
    return ObjCSend<BOOL, SEL, id, id>(NSApp, "sendAction:to:from:", action, nil, field);
}

BOOL CallTextFieldImplementation(id field, SEL selector, id argument)
{
    const Class cls = GetTextFieldClass();
    // Starting at NSTextField passes over a subclass's override, which can thus call this without
    // recursion. The check comes first because an unknown selector would raise an exception.
    if (class_respondsToSelector(cls, selector))
        return ObjCSendSuper<BOOL, id>(field, cls, selector, argument);
    return NO;
}

void SetTextFieldText(NSView* field, const char* text)
{
    if (!field)
        return;
    const id string = GUI::Private::MakeNSString(text);
    ObjCSend<void, id>(field, "setStringValue:", string);
    ObjCSend<void>(string, "release");
}

bool GetTextFieldText(NSView* field, Core::CCharString& text)
{
    if (!field)
        return false;
    GUI::Private::CAutoreleasePoolScope pool;
    const id string = ObjCSend(field, "stringValue");
    // An empty field still gives an empty string and true; on false the caller's text is left as
    // it was.
    if (!string)
        return false;
    text = ObjCSend<const char*>(string, "UTF8String");
    return true;
}

void SelectTextFieldText(NSView* field)
{
    ObjCSend<void, id>(field, "selectText:", nil);
}

void SetTextFieldBordered(NSView* field, bool bordered)
{
    ObjCSend<void, BOOL>(field, "setBordered:", bordered ? YES : NO);
}

void SetTextFieldEditable(NSView* field, bool editable)
{
    ObjCSend<void, BOOL>(field, "setEditable:", editable ? YES : NO);
}

void SetTextFieldScrollable(NSView* field)
{
    ObjCSend<void, BOOL>(ObjCSend(field, "cell"), "setScrollable:", YES);
}

void SetTextFieldTextColour(NSView* field, const Core::CRGBColor& colour)
{
    SetFieldColour(field, "setTextColor:", colour);
}

void SetTextFieldBackgroundColour(NSView* field, const Core::CRGBColor& colour)
{
    SetFieldColour(field, "setBackgroundColor:", colour);
}

void SetTextFieldFont(NSView* field, const void* font)
{
    if (field)
        ObjCSend<void, id>(field, "setFont:", reinterpret_cast<id>(const_cast<void*>(font)));
}

const void* GetTextFieldFont(NSView* field)
{
    return field ? static_cast<const void*>(ObjCSend(field, "font")) : nullptr;
}

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
