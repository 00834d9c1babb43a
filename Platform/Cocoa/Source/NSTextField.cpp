/*
 * Builds NSTextField and the small NSTextFieldCell it owns, and offers C functions that type into
 * the focused field, end its editing and read a field's selection. Text is stored as code points,
 * so selection positions count code points and not UTF-8 bytes; strings come in through Decode and
 * go out through Encode. Cut, paste and typing share one path: CanEdit, BeginEditing,
 * ReplaceSelection, then a textDidChange: message to the field itself. Editing ends when the field
 * resigns first responder or through CocoaStandInEndEditing.
 */
#include "AppKit/NSTextField.h"
#include "AppKit/NSGraphicsContext.h"
#include "StandIn.h"

#include <CoreFoundation/CFBase.h>
#include <CoreGraphics/CoreGraphics.h>

#include <algorithm>
#include <string>

namespace CocoaStandIn {

namespace {

struct STextField
{
    // One element per code point, so an index here is also a selection position.
    std::u32string m_Text;
    bool m_Editable = true;
    bool m_Bordered = false;
    bool m_DrawsBackground = true;
    id m_TextColor = nil;       // retained
    id m_BackgroundColor = nil; // retained
    CFTypeRef m_Font = nullptr; // CFRetain
    // The start plus the length stays within m_Text.size(), which the functions that change the
    // text or the selection must preserve: substr and replace throw for a start past the end. A
    // length of 0 means a caret.
    std::size_t m_SelectionStart = 0;
    std::size_t m_SelectionLength = 0;
    // True from the first edit until EndEditing. Having the focus alone does not set it.
    bool m_Editing = false;
    id m_Cell = nil; // retained
};

Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;
// Belongs to NSTextFieldCell, unlike s_StateOffset, which belongs to NSTextField.
std::ptrdiff_t s_ScrollableOffset = 0;

STextField*& Field(id self)
{
    return StateOf<STextField>(self, s_StateOffset);
}

// Subclasses count as text fields as well. Before registration s_Class is Nil and the answer is
// false for any object.
bool IsTextField(id object)
{
    return object && s_Class && ObjCSend<BOOL, Class>(object, "isKindOfClass:", s_Class);
}

// UTF-8 to code points; invalid bytes are skipped.
std::u32string Decode(const char* utf8)
{
    // Works on a zero-terminated string; a null pointer gives an empty text.
    std::u32string text;
    if (!utf8)
        return text;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p)
    {
        const unsigned char lead = *p;
        // The lead byte tells how many continuation bytes follow: 0xC3 >> 5 is 6, so one; 0xE2 >>
        // 4 is 14, so two; 0xF0 >> 3 is 30, so three. A stray continuation byte such as 0x80
        // matches none of these, gives -1 and is skipped.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        if (extra < 0)
        {
            ++p;
            continue;
        }
        // The mask strips the length marker from the lead byte: 0x1F for one extra byte, 0x0F for
        // two, 0x07 for three. For C3 A9 that leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        ++p;
        bool valid = true;
        for (int i = 0; i < extra; ++i, ++p)
        {
            // The offending byte is not consumed, because the break skips the increment, so it is
            // read again as a lead byte: C3 41 yields just "A". The terminating zero fails this
            // test too, which keeps a cut-off sequence from running past the end.
            if ((*p & 0xC0) != 0x80)
            {
                valid = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
        }
        if (valid)
            text.push_back(code);
    }
    return text;
}

// The reverse of Decode: the size of the code point picks one to four bytes, each continuation
// byte carrying six bits. 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
std::string Encode(const std::u32string& text)
{
    std::string utf8;
    for (char32_t code : text)
    {
        if (code < 0x80)
            utf8 += static_cast<char>(code);
        else if (code < 0x800)
        {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

// Hands the notification straight to the field's own method of that selector and does not post it
// to a notification center; subclasses listen by overriding the method. The handler runs before
// this returns and may change the field, so callers should look the state up again afterwards. The
// local pool disposes of autoreleased objects even when the caller has no pool of its own.
void Notify(id self, const char* selector, const char* name)
{
    const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    const id nameString = NewString(name);
    const id notification =
        ObjCSend<id, id, id>(objc_getClass("NSNotification"), "notificationWithName:object:", nameString, self);
    ObjCSend<void>(nameString, "release");
    ObjCSend<void, id>(self, selector, notification);
    ObjCSend<void>(pool, "release");
}

// Retains first, so that storing the object that is already in the slot cannot destroy it.
void SetObject(id& slot, id value)
{
    ObjCSend(value, "retain");
    ObjCSend<void>(slot, "release");
    slot = value;
}

id InitWithFrame(id self, SEL selector, NSRect frame)
{
    self = ObjCSendSuper<id, NSRect>(self, objc_getClass("NSControl"), selector, frame);
    if (!self)
        return self;
    STextField* field = new STextField;
    Field(self) = field;
    // The color getters hand out objects the field does not own, so SetObject retains them. The
    // cell comes from alloc and init, is already owned, and is stored directly.
    SetObject(field->m_TextColor, ObjCSend(objc_getClass("NSColor"), "textColor"));
    SetObject(field->m_BackgroundColor, ObjCSend(objc_getClass("NSColor"), "textBackgroundColor"));
    field->m_Cell = ObjCSend(ObjCSend(objc_getClass("NSTextFieldCell"), "alloc"), "init");
    return self;
}

// Replaces the whole text and puts the caret at its end, so the old selection cannot point past a
// shorter text. No editing notification is sent: those report cut, paste and typing only.
void SetStringValue(id self, SEL, id string)
{
    STextField* field = Field(self);
    field->m_Text = Decode(string ? ObjCSend<const char*>(string, "UTF8String") : "");
    field->m_SelectionStart = field->m_Text.size();
    field->m_SelectionLength = 0;
    ObjCSend<void, BOOL>(self, "setNeedsDisplay:", YES);
}

// Makes a new autoreleased string on each call; the caller must retain it to keep it.
id StringValue(id self, SEL)
{
    return ObjCSend(NewString(Encode(Field(self)->m_Text).c_str()), "autorelease");
}

// One template serves the three flags. The member pointer is a template argument, so each flag
// gets a function of its own with the plain signature a method implementation needs. Comparing
// with NO turns any nonzero BOOL into true.
template <bool STextField::*Flag>
void SetFlag(id self, SEL, BOOL value)
{
    Field(self)->*Flag = value != NO;
    ObjCSend<void, BOOL>(self, "setNeedsDisplay:", YES);
}

template <bool STextField::*Flag>
BOOL GetFlag(id self, SEL)
{
    return Field(self)->*Flag ? YES : NO;
}

// Shares the scheme of SetFlag for the two color members; SetObject takes care of the ownership.
template <id STextField::*Slot>
void SetColor(id self, SEL, id color)
{
    SetObject(Field(self)->*Slot, color);
    ObjCSend<void, BOOL>(self, "setNeedsDisplay:", YES);
}

template <id STextField::*Slot>
id GetColor(id self, SEL)
{
    return Field(self)->*Slot;
}

// The font is held as a Core Foundation object. CFRetain and CFRelease must not be given null,
// hence the two checks, and retaining first covers setting the same font again.
void SetFont(id self, SEL, id font)
{
    STextField* field = Field(self);
    const CFTypeRef value = reinterpret_cast<CFTypeRef>(font);
    if (value)
        CFRetain(value);
    if (field->m_Font)
        CFRelease(field->m_Font);
    field->m_Font = value;
}

id Font(id self, SEL)
{
    return reinterpret_cast<id>(const_cast<void*>(Field(self)->m_Font));
}

id Cell(id self, SEL)
{
    return Field(self)->m_Cell;
}

void SelectAll(id self, SEL, id)
{
    STextField* field = Field(self);
    field->m_SelectionStart = 0;
    field->m_SelectionLength = field->m_Text.size();
}

// Takes the focus before selecting, so the selection made here is the one that stays. A field
// without a window still gets its text selected.
void SelectText(id self, SEL, id sender)
{
    const id window = ObjCSend(self, "window");
    if (window)
        ObjCSend<BOOL, id>(window, "makeFirstResponder:", self);
    SelectAll(self, nullptr, sender);
}

const char* const kPasteboardType = "NSStringPboardType";

// The type has to be declared before data can be set for it. The bytes are the UTF-8 text without
// a terminating zero; their number travels in the data object, and Paste relies on that length.
void CopySelection(id self)
{
    STextField* field = Field(self);
    const std::string text = Encode(field->m_Text.substr(field->m_SelectionStart, field->m_SelectionLength));
    const id board = ObjCSend(objc_getClass("NSPasteboard"), "generalPasteboard");
    const id type = NewString(kPasteboardType);
    const id types = NewArray(&type, 1);
    ObjCSend<NSInteger, id, id>(board, "declareTypes:owner:", types, nil);
    const id data = ObjCSend<id, const void*, NSUInteger>(objc_getClass("NSData"), "dataWithBytes:length:",
                                                          text.data(), text.size());
    ObjCSend<BOOL, id, id>(board, "setData:forType:", data, type);
    ObjCSend<void>(types, "release");
    ObjCSend<void>(type, "release");
}

// Replaces the selection with the text; the caret goes after it.
void ReplaceSelection(STextField* field, const std::u32string& text)
{
    // With "abcd", start 1 and length 2, inserting "X" gives "aXd" and a caret at 2. An empty text
    // simply deletes the selection, which is how Cut uses it.
    field->m_Text.replace(field->m_SelectionStart, field->m_SelectionLength, text);
    field->m_SelectionStart += text.size();
    field->m_SelectionLength = 0;
}

// The flag is set before the notification goes out, so a handler that edits the field does not
// trigger a second begin.
void BeginEditing(id self)
{
    if (Field(self)->m_Editing)
        return;
    Field(self)->m_Editing = true;
    Notify(self, "textDidBeginEditing:", "NSTextDidBeginEditingNotification");
}

// Clears the flag before notifying, so a handler that moves the focus and so comes back here finds
// nothing left to end.
void EndEditing(id self)
{
    if (!Field(self)->m_Editing)
        return;
    Field(self)->m_Editing = false;
    Notify(self, "textDidEndEditing:", "NSTextDidEndEditingNotification");
}

// Two independent switches must both allow it: the field's own editable flag and the enabled
// state, which is asked by message so that an override counts.
bool CanEdit(id self)
{
    return Field(self)->m_Editable && ObjCSend<BOOL>(self, "isEnabled");
}

void Copy(id self, SEL, id)
{
    CopySelection(self);
}

// Copying happens before the check, so in a field that cannot be edited Cut still fills the
// pasteboard and only the deletion is refused.
void Cut(id self, SEL, id)
{
    CopySelection(self);
    if (!CanEdit(self))
        return;
    BeginEditing(self);
    ReplaceSelection(Field(self), std::u32string());
    Notify(self, "textDidChange:", "NSTextDidChangeNotification");
}

void Paste(id self, SEL, id)
{
    if (!CanEdit(self))
        return;
    const id board = ObjCSend(objc_getClass("NSPasteboard"), "generalPasteboard");
    const id type = NewString(kPasteboardType);
    const id data = ObjCSend<id, id>(board, "dataForType:", type);
    ObjCSend<void>(type, "release");
    // No data of this type on the pasteboard: the field stays untouched and no editing begins.
    if (!data)
        return;
    // Pasteboard data carries no terminator, but Decode needs one. Building a std::string from
    // pointer and length supplies it through c_str(); a zero byte inside the data ends the pasted
    // text there.
    const std::string bytes(static_cast<const char*>(ObjCSend<const void*>(data, "bytes")),
                            ObjCSend<NSUInteger>(data, "length"));
    BeginEditing(self);
    ReplaceSelection(Field(self), Decode(bytes.c_str()));
    Notify(self, "textDidChange:", "NSTextDidChangeNotification");
}

// Losing the focus is what normally closes an edit. The field never refuses to give the focus up.
BOOL ResignFirstResponder(id self, SEL)
{
    EndEditing(self);
    return YES;
}

// Answers acceptsFirstResponder, overriding the NO that NSView gives.
BOOL Yes(id, SEL)
{
    return YES;
}

// Gives the three selectors used by Notify an implementation, so that sending them is valid for a
// field whose class does not override them.
void IgnoreNotification(id, SEL, id)
{
}

// Fills the entire bounds, whatever rectangle was asked for, and does so only if the background is
// switched on and has a color.
void DrawRect(id self, SEL, NSRect)
{
    STextField* field = Field(self);
    if (!field->m_DrawsBackground || !field->m_BackgroundColor)
        return;
    const id context = ObjCSend(objc_getClass("NSGraphicsContext"), "currentContext");
    CGContextRef port = static_cast<CGContextRef>(ObjCSend<void*>(context, "graphicsPort"));
    if (!port)
        return;
    CGFloat red = 0, green = 0, blue = 0, alpha = 1;
    // The components can be read only from a color in an RGB color space, so the background color
    // is converted first.
    const id rgb = ObjCSend<id, id>(field->m_BackgroundColor, "colorUsingColorSpaceName:", NSDeviceRGBColorSpace);
    ObjCSend<void, CGFloat*, CGFloat*, CGFloat*, CGFloat*>(rgb, "getRed:green:blue:alpha:", &red, &green, &blue,
                                                           &alpha);
    CGContextSetRGBFillColor(port, red, green, blue, alpha);
    CGContextFillRect(port, ObjCSend<NSRect>(self, "bounds"));
}

// Releases what the setters and the initializer retained, then clears the ivar before the
// superclass takes over, so that Field() gives null from here on.
void Dealloc(id self, SEL selector)
{
    if (STextField* field = Field(self))
    {
        ObjCSend<void>(field->m_TextColor, "release");
        ObjCSend<void>(field->m_BackgroundColor, "release");
        ObjCSend<void>(field->m_Cell, "release");
        if (field->m_Font)
            CFRelease(field->m_Font);
        delete field;
        Field(self) = nullptr;
    }
    ObjCSendSuper<void>(self, objc_getClass("NSControl"), selector);
}

// The flag lives directly in the instance variable and not in a separate state struct, so the cell
// needs no initializer or dealloc of its own.
void SetScrollable(id self, SEL, BOOL scrollable)
{
    *static_cast<BOOL*>(IvarAddress(self, s_ScrollableOffset)) = scrollable;
}

BOOL IsScrollable(id self, SEL)
{
    return *static_cast<BOOL*>(IvarAddress(self, s_ScrollableOffset));
}

// The field being edited, or null.
id EditedField()
{
    // Goes by focus alone: the field is returned even if m_Editing is still false, so callers that
    // need a running edit check that themselves.
    const id window = KeyWindow();
    const id responder = window ? ObjCSend(window, "firstResponder") : nil;
    return IsTextField(responder) ? responder : nil;
}

} // namespace

// Nothing is registered unless both class pairs could be allocated. Each class gets its instance
// variable before it is registered and has its offset read afterwards. NSControl has to exist by
// then, as it is looked up by name.
void RegisterNSTextField()
{
    const Class cell = objc_allocateClassPair(objc_getClass("NSObject"), "NSTextFieldCell", 0);
    const Class cls = objc_allocateClassPair(objc_getClass("NSControl"), "NSTextField", 0);
    if (!cell || !cls)
    {
        Report("the classes NSTextField and NSTextFieldCell could not be created");
        return;
    }
    AddIvar<BOOL>(cell, "_scrollable", "C");
    class_addMethod(cell, sel_registerName("setScrollable:"), ObjCMethod(SetScrollable), "v@:C");
    class_addMethod(cell, sel_registerName("isScrollable"), ObjCMethod(IsScrollable), "C@:");
    objc_registerClassPair(cell);
    s_ScrollableOffset = IvarOffset(cell, "_scrollable");

    AddIvar<void*>(cls, "_textFieldState", "^v");
    class_addMethod(cls, sel_registerName("initWithFrame:"), ObjCMethod(InitWithFrame),
                    "@@:" COCOA_STANDIN_RECT_ENCODING);
    class_addMethod(cls, sel_registerName("setStringValue:"), ObjCMethod(SetStringValue), "v@:@");
    class_addMethod(cls, sel_registerName("stringValue"), ObjCMethod(StringValue), "@@:");
    class_addMethod(cls, sel_registerName("setEditable:"), ObjCMethod(SetFlag<&STextField::m_Editable>), "v@:C");
    class_addMethod(cls, sel_registerName("isEditable"), ObjCMethod(GetFlag<&STextField::m_Editable>), "C@:");
    class_addMethod(cls, sel_registerName("setBordered:"), ObjCMethod(SetFlag<&STextField::m_Bordered>), "v@:C");
    class_addMethod(cls, sel_registerName("isBordered"), ObjCMethod(GetFlag<&STextField::m_Bordered>), "C@:");
    class_addMethod(cls, sel_registerName("setDrawsBackground:"), ObjCMethod(SetFlag<&STextField::m_DrawsBackground>),
                    "v@:C");
    class_addMethod(cls, sel_registerName("drawsBackground"), ObjCMethod(GetFlag<&STextField::m_DrawsBackground>),
                    "C@:");
    class_addMethod(cls, sel_registerName("setTextColor:"), ObjCMethod(SetColor<&STextField::m_TextColor>), "v@:@");
    class_addMethod(cls, sel_registerName("textColor"), ObjCMethod(GetColor<&STextField::m_TextColor>), "@@:");
    class_addMethod(cls, sel_registerName("setBackgroundColor:"), ObjCMethod(SetColor<&STextField::m_BackgroundColor>),
                    "v@:@");
    class_addMethod(cls, sel_registerName("backgroundColor"), ObjCMethod(GetColor<&STextField::m_BackgroundColor>),
                    "@@:");
    class_addMethod(cls, sel_registerName("setFont:"), ObjCMethod(SetFont), "v@:@");
    class_addMethod(cls, sel_registerName("font"), ObjCMethod(Font), "@@:");
    class_addMethod(cls, sel_registerName("cell"), ObjCMethod(Cell), "@@:");
    class_addMethod(cls, sel_registerName("selectText:"), ObjCMethod(SelectText), "v@:@");
    class_addMethod(cls, sel_registerName("selectAll:"), ObjCMethod(SelectAll), "v@:@");
    class_addMethod(cls, sel_registerName("copy:"), ObjCMethod(Copy), "v@:@");
    class_addMethod(cls, sel_registerName("cut:"), ObjCMethod(Cut), "v@:@");
    class_addMethod(cls, sel_registerName("paste:"), ObjCMethod(Paste), "v@:@");
    class_addMethod(cls, sel_registerName("acceptsFirstResponder"), ObjCMethod(Yes), "C@:");
    class_addMethod(cls, sel_registerName("resignFirstResponder"), ObjCMethod(ResignFirstResponder), "C@:");
    for (const char* selector : {"textDidBeginEditing:", "textDidChange:", "textDidEndEditing:"})
        class_addMethod(cls, sel_registerName(selector), ObjCMethod(IgnoreNotification), "v@:@");
    class_addMethod(cls, sel_registerName("drawRect:"), ObjCMethod(DrawRect), "v@:" COCOA_STANDIN_RECT_ENCODING);
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_textFieldState");
}

} // namespace CocoaStandIn

// Either pointer may be null if the caller wants only one value. The positions count code points,
// so a selected "é" stored as one code point has length 1 although it takes two bytes in UTF-8. On
// NO the outputs are left as they were.
extern "C" BOOL CocoaStandInGetTextSelection(id field, unsigned long* location, unsigned long* length)
{
    using namespace CocoaStandIn;
    if (!IsTextField(field))
        return NO;
    if (location)
        *location = Field(field)->m_SelectionStart;
    if (length)
        *length = Field(field)->m_SelectionLength;
    return YES;
}

// Each code point is an edit of its own with its own textDidChange:. The first one replaces the
// selection and the rest follow at the caret: typing "ab" over a selected "xyz" gives "a", then
// "ab". An empty or null text still begins editing and returns YES.
extern "C" BOOL CocoaStandInTypeText(const char* text)
{
    using namespace CocoaStandIn;
    const id field = EditedField();
    if (!field || !CanEdit(field))
    {
        Report("CocoaStandInTypeText: the first responder is no editable text field");
        return NO;
    }
    // The handlers called by the notifications may drop the last other reference to the field, so
    // it is kept alive until the loop is done.
    ObjCSend(field, "retain");
    BeginEditing(field);
    for (char32_t code : Decode(text))
    {
        // Looked up anew for each character, because the handler of the previous one may have
        // changed the field's state.
        if (!Field(field))
            break;
        ReplaceSelection(Field(field), std::u32string(1, code));
        Notify(field, "textDidChange:", "NSTextDidChangeNotification");
    }
    ObjCSend<void>(field, "release");
    return YES;
}

// NO means that nothing was ended: either no text field has the focus or no edit had begun. The
// field keeps the focus, and the next edit begins anew.
extern "C" BOOL CocoaStandInEndEditing(void)
{
    using namespace CocoaStandIn;
    const id field = EditedField();
    if (!field || !Field(field)->m_Editing)
        return NO;
    EndEditing(field);
    return YES;
}
