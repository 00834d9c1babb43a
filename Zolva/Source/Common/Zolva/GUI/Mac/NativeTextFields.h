#pragma once

// The native text field behind the text edit box: its text, look and editing, the standard editing commands of
// its key equivalents, and the text field's own handling of a message. Texts are UTF-8. GUI thread only; without a
// field the commands do nothing.

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/GUI/Core/NativeTypes.h"

namespace Zolva {
namespace GUI {
namespace Widgets {
namespace Private {

Class GetTextFieldClass();
// The editing command of a key equivalent (command-X, -C, -V, -A: cut:, copy:, paste:, selectAll:); none for any
// other event.
SEL GetEditingKeyEquivalentAction(NSEvent* event);
// Sends the action to the first responder that takes it, from the field; whether one did.
BOOL SendEditingAction(id field, SEL action);
// The text field class's own implementation of a message with one object argument; NO when it has none.
BOOL CallTextFieldImplementation(id field, SEL selector, id argument);
void SetTextFieldText(NSView* field, const char* text);
// The field's text into the string; false without a field or text.
bool GetTextFieldText(NSView* field, Core::CCharString& text);
void SelectTextFieldText(NSView* field);
void SetTextFieldBordered(NSView* field, bool bordered);
void SetTextFieldEditable(NSView* field, bool editable);
void SetTextFieldScrollable(NSView* field);
void SetTextFieldTextColour(NSView* field, const Core::CRGBColor& colour);
void SetTextFieldBackgroundColour(NSView* field, const Core::CRGBColor& colour);
// The font is a CoreText font, which the platform bridges with its own font objects; none without a field.
void SetTextFieldFont(NSView* field, const void* font);
const void* GetTextFieldFont(NSView* field);

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
