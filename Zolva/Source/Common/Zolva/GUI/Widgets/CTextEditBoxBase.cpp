/*
 * Keeps a native text field and a shared value in step in both directions. The run-time class
 * sends the field's editing messages through EditingMessage to the Handle methods, which bracket
 * an edit with the value's capture and write through WriteValue; changes of the value come back
 * through Refresh. m_Updating breaks the loop between the two, and m_Modified marks an edit whose
 * capture is open. Colours, border and font are kept in members, so CreateNative can apply them to
 * a new field.
 */
#include "Zolva/GUI/Widgets/CTextEditBoxBase.h"

#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/Events/COSXKeyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNotificationEvent.h"
#include "Zolva/GUI/Mac/Events/NSEventQueries.h"
#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeTextFields.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Resources/StandardCursors.h"
#include "Zolva/Graphics/Fonts/CFont.h"

#include <cstring>
#include <memory>
#include <string>

namespace Zolva {
namespace GUI {
namespace Widgets {

using namespace GUI::Private;
using namespace Widgets::Private;

namespace {

const char* const kBoxIvar = "m_GUISysTextEditBoxBaseMember";

CTextEditBoxBase* BoxOf(id field)
{
    return static_cast<CTextEditBoxBase*>(GetPointerIvar(field, kBoxIvar));
}

// Each handler gets its own plain function, the shape the Objective-C runtime takes as a method. A
// message for a field without a box is dropped here.
template <void (CTextEditBoxBase::*Handle)(INativeEvent&)>
void EditingMessage(id self, SEL selector, id notification)
{
    CTextEditBoxBase* box = BoxOf(self);
    if (!box)
        return;
    COSXNativeNotificationEvent event(self, selector, notification);
    (box->*Handle)(event);
}

// A shortcut the box has no action for goes on to the field's own implementation, so other key
// equivalents still reach it.
BOOL PerformKeyEquivalentMessage(id self, SEL selector, id event)
{
    if (CTextEditBoxBase* box = BoxOf(self))
        if (const SEL action = box->GetKeyEquivalentAction(reinterpret_cast<NSEvent*>(event)))
            return SendEditingAction(self, action);
    return CallTextFieldImplementation(self, selector, event);
}

// Byte equality, with two nones equal.
bool SameText(const char* a, const char* b)
{
    if (!a || !b)
        return a == b;
    return std::strcmp(a, b) == 0;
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
    // The value outlives the box, so a listener left behind would call Refresh on a deleted
    // object.
    m_Value.GetValueChangedEvent().RemoveListener(m_pRefreshCommand, true);
    delete m_pFont;
    if (m_pView)
        SetPointerIvar(m_pView, kBoxIvar, nullptr);
}

Class CTextEditBoxBase::CreateNativeClass(Class baseClass, const char* className)
{
    const Class cls = CWidget::CreateNativeClass(baseClass, className);
    if (!cls)
        return nullptr;
    AddMethod(cls, GetSelector("textDidBeginEditing:"), &EditingMessage<&CTextEditBoxBase::HandleBeginEditing>);
    AddMethod(cls, GetSelector("textDidChange:"), &EditingMessage<&CTextEditBoxBase::HandleTextChange>);
    AddMethod(cls, GetSelector("textDidEndEditing:"), &EditingMessage<&CTextEditBoxBase::HandleEndEditing>);
    AddMethod(cls, GetSelector("performKeyEquivalent:"), &PerformKeyEquivalentMessage);
    // The Objective-C runtime accepts new instance variables only while a class is not yet
    // registered, so the link is added here and not per field.
    AddPointerIvar(cls, kBoxIvar, "^{CTextEditBoxBase=}");
    return cls;
}

bool CTextEditBoxBase::CreateNative(IWidget& parent)
{
    if (!CreateNativeView(parent.GetNativeHandle(), GetTextFieldClass(), "CTextEditBoxBase"))
        return false;
    SetPointerIvar(m_pView, kBoxIvar, this);
    if (m_Bordered)
        SetTextFieldBordered(m_pView, true);
    if (m_pFont)
        SetTextFieldFont(m_pView, m_pFont->GetNativeFont());
    SetTextFieldTextColour(m_pView, m_TextColor);
    SetTextFieldBackgroundColour(m_pView, m_BackgroundColor);
    SetTextFieldBordered(m_pView, m_Bordered);
    SetTextFieldScrollable(m_pView);
    SetText(m_Value.GetValue());
    m_Modified = false;
    return true;
}

void CTextEditBoxBase::OnNativeEvent(INativeEvent& event)
{
    // The base handling runs target callbacks, which may destroy or replace the view; the saved
    // pointer shows whether this event still belongs to the current field.
    NSView* view = m_pView;
    CWidget::OnNativeEvent(event);
    auto* nsEvent = dynamic_cast<COSXNativeNSEvent*>(&event);
    if (!nsEvent || !nsEvent->GetNSEvent() || !view || m_pView != view)
        return;
    if (!IsKeyUpEvent(nsEvent->GetNSEvent()))
        return;
    const COSXKeyEvent key(*nsEvent);
    if (key.GetKeyCode() == kKeyReturn)
        m_ReturnKeyEvent.Notify();
}

void CTextEditBoxBase::SetText(const char* text)
{
    SetTextFieldText(m_pView, text);
}

const char* CTextEditBoxBase::GetText()
{
    if (!GetTextFieldText(m_pView, m_Text))
        return nullptr;
    // The pointer leads into m_Text, which the next call overwrites. Refresh calls this method
    // too, so copy the text before anything that can change the value.
    return m_Text.GetString();
}

void CTextEditBoxBase::SelectAllText()
{
    SelectTextFieldText(m_pView);
}

void CTextEditBoxBase::SetBordered(bool bordered)
{
    m_Bordered = bordered;
    SetTextFieldBordered(m_pView, bordered);
}

void CTextEditBoxBase::SetEditable(bool editable)
{
    SetTextFieldEditable(m_pView, editable);
}

void CTextEditBoxBase::SetTextColor(const Core::CRGBColor& colour)
{
    if (colour == m_TextColor)
        return;
    m_TextColor = colour;
    SetTextFieldTextColour(m_pView, colour);
}

void CTextEditBoxBase::SetBackgroundColor(const Core::CRGBColor& colour)
{
    if (colour == m_BackgroundColor)
        return;
    m_BackgroundColor = colour;
    SetTextFieldBackgroundColour(m_pView, colour);
}

void CTextEditBoxBase::SetEditBackgroundColor(const Core::CRGBColor& colour)
{
    m_EditBackgroundColor = colour;
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& font)
{
    delete m_pFont;
    m_pFont = font.Clone();
    SetTextFieldFont(m_pView, m_pFont->GetNativeFont());
}

Graphics::IFont* CTextEditBoxBase::GetFont()
{
    const CTFontRef native = static_cast<CTFontRef>(GetTextFieldFont(m_pView));
    if (native && (!m_pFont || m_pFont->GetNativeFont() != native))
    {
        // The field's font is borrowed, so a reference is taken before a CFont is built on it.
        // Pointers from earlier calls are dead once the held font is replaced.
        delete m_pFont;
        CFRetain(native);
        m_pFont = new Graphics::CFont(native);
    }
    return m_pFont;
}

void CTextEditBoxBase::Refresh()
{
    Invalidate();
    // A change that arrives during the box's own write stops after the repaint request; otherwise
    // the field's text would be replaced under the user's caret.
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
    // The text is copied: the field may change while the value notifies. The value's answer to its own write (a
    // value that formats what it was given) does not reach the field: the user may still be typing.
    const Core::CCharString text(GetText());
    // The old flag is restored, not cleared, so a write made inside Refresh leaves that outer
    // guard up.
    const bool updating = m_Updating;
    m_Updating = true;
    m_Value.SetValue(m_pView ? text.GetString() : nullptr);
    m_Updating = updating;
}

void CTextEditBoxBase::HandleBeginEditing(INativeEvent& event)
{
    OnNativeEvent(event);
}

// With notify on type, entering "abc" gives one BeginCapture and three writes, and the end of the
// edit adds a fourth write before EndCapture. With it off, the three changes write nothing and the
// end writes once.
void CTextEditBoxBase::HandleTextChange(INativeEvent& event)
{
    // The gesture begins with the first change: an edit that changes nothing is no gesture.
    if (!m_Modified)
    {
        m_Modified = true;
        m_Value.BeginCapture();
    }
    OnNativeEvent(event);
    if (m_NotifyOnType)
        WriteValue();
}

void CTextEditBoxBase::HandleEndEditing(INativeEvent& event)
{
    if (m_Modified)
    {
        // Cleared before the write, so that an end message arriving from inside a callback does
        // not close the capture twice.
        m_Modified = false;
        WriteValue();
        m_Value.EndCapture();
        // The field now shows the value as the value holds it (a formatted number, or the old value's text when
        // the typed text was refused).
        Refresh();
    }
    OnNativeEvent(event);
}

SEL CTextEditBoxBase::GetKeyEquivalentAction(NSEvent* event) const
{
    // AppKit offers key equivalents to the views of a window in turn, not just to the focused one,
    // so an unfocused box has to decline.
    if (!HasFocus() || !event)
        return nullptr;
    return GetEditingKeyEquivalentAction(event);
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
