#include "Zolva/GUI/Widgets/CTextEditBoxBase.h"

#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/Events/COSXKeyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNotificationEvent.h"
#include "Zolva/GUI/Mac/NSConversions.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Resources/StandardCursors.h"
#include "Zolva/Graphics/Fonts/CFont.h"

#include <AppKit/NSApplication.h>
#include <AppKit/NSEvent.h>
#include <AppKit/NSTextField.h>
#include <CocoaStandIn/MessageSend.h>

#include <cstring>
#include <memory>
#include <string>

namespace Zolva {
namespace GUI {
namespace Widgets {

using namespace GUI::Private;

namespace {

const char* const kBoxIvar = "m_GUISysTextEditBoxBaseMember";

CTextEditBoxBase* BoxOf(id field)
{
    return static_cast<CTextEditBoxBase*>(GetPointerIvar(field, kBoxIvar));
}

template <void (CTextEditBoxBase::*Handle)(INativeEvent&)>
void EditingMessage(id self, SEL selector, id notification)
{
    CTextEditBoxBase* box = BoxOf(self);
    if (!box)
        return;
    COSXNativeNotificationEvent event(self, selector, notification);
    (box->*Handle)(event);
}

BOOL PerformKeyEquivalentMessage(id self, SEL selector, id event)
{
    if (CTextEditBoxBase* box = BoxOf(self))
        if (const SEL action = box->GetKeyEquivalentAction(static_cast<NSEvent*>(event)))
            return ObjCSend<BOOL, SEL, id, id>(NSApp, "sendAction:to:from:", action, nil, self);
    const Class field = objc_getClass("NSTextField");
    if (class_respondsToSelector(field, selector))
        return ObjCSendSuper<BOOL, id>(self, field, selector, event);
    return NO;
}

// Byte equality, with two nones equal.
bool SameText(const char* a, const char* b)
{
    if (!a || !b)
        return a == b;
    return std::strcmp(a, b) == 0;
}

// The platform bridges its font objects with CoreText fonts.
id NativeFontObject(CTFontRef font)
{
    return reinterpret_cast<id>(const_cast<void*>(static_cast<const void*>(font)));
}

void SetFieldColour(NSView* field, const char* selector, const Core::CRGBColor& colour)
{
    if (!field)
        return;
    const id color = MakeNSColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
    ObjCSend<void, id>(field, selector, color);
    ObjCSend<void>(color, "release");
}

} // namespace

CTextEditBoxBase::CTextEditBoxBase(DataModel::TICaptureValue<const char*>& value)
    : m_Value(value), m_pRefreshCommand(new Core::TCommand<CTextEditBoxBase>(this, &CTextEditBoxBase::Refresh)),
      m_Updating(false), m_NotifyOnType(true), m_TextColor(GetSystemColor(0)), m_BackgroundColor(GetSystemColor(1)),
      m_EditBackgroundColor(GetSystemColor(1)), m_pFont(nullptr), m_Bordered(true), m_Modified(false)
{
    m_Value.GetValueChangedEvent().AddListener(m_pRefreshCommand);
    const std::unique_ptr<CCursor> beam(CreateStandardCursor(kCursorIBeam));
    CWidgetRoot::SetCursor(beam.get());
    SetSize(Core::C2DSize(75, 23));
    SetFocusable(true);
}

CTextEditBoxBase::~CTextEditBoxBase()
{
    m_Value.GetValueChangedEvent().RemoveListener(m_pRefreshCommand, true);
    delete m_pFont;
    if (m_pView)
        SetPointerIvar(m_pView, kBoxIvar, nullptr);
}

Class CTextEditBoxBase::CreateNativeClass(Class baseClass, const char* className)
{
    const Class cls = CWidget::CreateNativeClass(baseClass, className);
    if (!cls)
        return Nil;
    const std::string notification = std::string("v") + "@:" + "@";
    const std::string boolean = std::string("c") + "@:" + "@";
    class_addMethod(cls, sel_registerName("textDidBeginEditing:"),
                    ObjCMethod(&EditingMessage<&CTextEditBoxBase::HandleBeginEditing>), notification.c_str());
    class_addMethod(cls, sel_registerName("textDidChange:"),
                    ObjCMethod(&EditingMessage<&CTextEditBoxBase::HandleTextChange>), notification.c_str());
    class_addMethod(cls, sel_registerName("textDidEndEditing:"),
                    ObjCMethod(&EditingMessage<&CTextEditBoxBase::HandleEndEditing>), notification.c_str());
    class_addMethod(cls, sel_registerName("performKeyEquivalent:"), ObjCMethod(&PerformKeyEquivalentMessage),
                    boolean.c_str());
    AddPointerIvar(cls, kBoxIvar, "^{CTextEditBoxBase=}");
    return cls;
}

bool CTextEditBoxBase::CreateNative(IWidget& parent)
{
    if (!CreateNativeView(parent.GetNativeHandle(), objc_getClass("NSTextField"), "CTextEditBoxBase"))
        return false;
    SetPointerIvar(m_pView, kBoxIvar, this);
    if (m_Bordered)
        ObjCSend<void, BOOL>(m_pView, "setBordered:", YES);
    if (m_pFont)
        ObjCSend<void, id>(m_pView, "setFont:", NativeFontObject(m_pFont->GetNativeFont()));
    SetFieldColour(m_pView, "setTextColor:", m_TextColor);
    SetFieldColour(m_pView, "setBackgroundColor:", m_BackgroundColor);
    ObjCSend<void, BOOL>(m_pView, "setBordered:", m_Bordered ? YES : NO);
    ObjCSend<void, BOOL>(ObjCSend(m_pView, "cell"), "setScrollable:", YES);
    SetText(m_Value.GetValue());
    m_Modified = false;
    return true;
}

void CTextEditBoxBase::OnNativeEvent(INativeEvent& event)
{
    NSView* view = m_pView;
    CWidget::OnNativeEvent(event);
    auto* nsEvent = dynamic_cast<COSXNativeNSEvent*>(&event);
    if (!nsEvent || !nsEvent->GetNSEvent() || !view || m_pView != view)
        return;
    if (ObjCSend<NSEventType>(nsEvent->GetNSEvent(), "type") != NSKeyUp)
        return;
    const COSXKeyEvent key(*nsEvent);
    if (key.GetKeyCode() == kKeyReturn)
        m_ReturnKeyEvent.Notify();
}

void CTextEditBoxBase::SetText(const char* text)
{
    if (!m_pView)
        return;
    const id string = MakeNSString(text);
    ObjCSend<void, id>(m_pView, "setStringValue:", string);
    ObjCSend<void>(string, "release");
}

const char* CTextEditBoxBase::GetText()
{
    if (!m_pView)
        return nullptr;
    CAutoreleasePoolScope pool;
    const id string = ObjCSend(m_pView, "stringValue");
    if (!string)
        return nullptr;
    m_Text = ObjCSend<const char*>(string, "UTF8String");
    return m_Text.GetString();
}

void CTextEditBoxBase::SelectAllText()
{
    ObjCSend<void, id>(m_pView, "selectText:", nil);
}

void CTextEditBoxBase::SetBordered(bool bordered)
{
    m_Bordered = bordered;
    ObjCSend<void, BOOL>(m_pView, "setBordered:", bordered ? YES : NO);
}

void CTextEditBoxBase::SetEditable(bool editable)
{
    ObjCSend<void, BOOL>(m_pView, "setEditable:", editable ? YES : NO);
}

void CTextEditBoxBase::SetTextColor(const Core::CRGBColor& colour)
{
    if (colour == m_TextColor)
        return;
    m_TextColor = colour;
    SetFieldColour(m_pView, "setTextColor:", colour);
}

void CTextEditBoxBase::SetBackgroundColor(const Core::CRGBColor& colour)
{
    if (colour == m_BackgroundColor)
        return;
    m_BackgroundColor = colour;
    SetFieldColour(m_pView, "setBackgroundColor:", colour);
}

void CTextEditBoxBase::SetEditBackgroundColor(const Core::CRGBColor& colour)
{
    m_EditBackgroundColor = colour;
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& font)
{
    delete m_pFont;
    m_pFont = font.Clone();
    if (m_pView)
        ObjCSend<void, id>(m_pView, "setFont:", NativeFontObject(m_pFont->GetNativeFont()));
}

Graphics::IFont* CTextEditBoxBase::GetFont()
{
    const CTFontRef native = m_pView ? reinterpret_cast<CTFontRef>(ObjCSend(m_pView, "font")) : nullptr;
    if (native && (!m_pFont || m_pFont->GetNativeFont() != native))
    {
        delete m_pFont;
        CFRetain(native);
        m_pFont = new Graphics::CFont(native);
    }
    return m_pFont;
}

void CTextEditBoxBase::Refresh()
{
    Invalidate();
    if (m_Updating)
        return;
    m_Updating = true;
    const char* value = m_Value.GetValue();
    if (!SameText(GetText(), value))
        SetText(value);
    m_Updating = false;
}

void CTextEditBoxBase::WriteValue()
{
    // The text is copied: writing the value notifies, and the refresh reads the field again.
    const Core::CCharString text(GetText());
    m_Value.SetValue(m_pView ? text.GetString() : nullptr);
}

void CTextEditBoxBase::HandleBeginEditing(INativeEvent& event)
{
    OnNativeEvent(event);
    m_Value.BeginCapture();
}

void CTextEditBoxBase::HandleTextChange(INativeEvent& event)
{
    m_Modified = true;
    OnNativeEvent(event);
    if (m_NotifyOnType)
        WriteValue();
}

void CTextEditBoxBase::HandleEndEditing(INativeEvent& event)
{
    if (m_Modified)
    {
        m_Modified = false;
        WriteValue();
        m_Value.EndCapture();
    }
    OnNativeEvent(event);
}

SEL CTextEditBoxBase::GetKeyEquivalentAction(NSEvent* event) const
{
    if (!HasFocus() || !event)
        return nullptr;
    if ((ObjCSend<NSUInteger>(event, "modifierFlags") & 0xFFFF0000ul) != 0x100000ul)
        return nullptr;
    CAutoreleasePoolScope pool;
    const char* key = ObjCSend<const char*>(ObjCSend(event, "charactersIgnoringModifiers"), "UTF8String");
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

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
