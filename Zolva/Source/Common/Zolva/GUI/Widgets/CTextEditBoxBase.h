#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/TICaptureValue.h"
#include "Zolva/GUI/Widgets/CWidget.h"

struct NSEvent;

namespace Zolva {
namespace Graphics {
class IFont;
}

namespace GUI {
namespace Widgets {

// A one-line text field on the platform's text field ("CTextEditBoxBase" over NSTextField), 75 x 23, a keyboard
// focus stop with the I-beam cursor, that edits a shared text value: a change of the value shows in the field;
// typing writes the value on every keystroke (notify on type, the default) or once when the edit ends. An edit
// runs the value's begin-capture at its first change and its end-capture after the last write; an edit that
// changes nothing writes nothing and begins no gesture. The value's answers to the box's own writes are not shown
// while the user types; once the edit ends, the field shows the value's text. Command-X, -C, -V and -A edit the focused field without an Edit menu; releasing Return notifies the
// return-key event. The value is not owned and must outlive the box; its changes are notified on the GUI thread.
// GUI thread only.
class CTextEditBoxBase : public CWidget
{
public:
    explicit CTextEditBoxBase(DataModel::TICaptureValue<const char*>& value);
    // Stops listening to the value and deletes the font clone.
    ~CTextEditBoxBase() override;

    bool CreateNative(IWidget& parent) override;
    Class CreateNativeClass(Class baseClass, const char* className) override;
    // The widget's handling, then a released Return notifies the return-key event.
    void OnNativeEvent(INativeEvent& event) override;

    DataModel::TICaptureValue<const char*>& GetTextValue() { return m_Value; }
    // Shows the text (none: "") without writing the value.
    void SetText(const char* text);
    // The field's text (valid until the next call), or none without field.
    const char* GetText();
    void SelectAllText();
    void SetBordered(bool bordered);
    void SetEditable(bool editable);
    // Whether typing writes the value at once (else once when the edit ends).
    void SetNotifyOnTextChange(bool notify) { m_NotifyOnType = notify; }
    void SetTextColor(const Core::CRGBColor& colour);
    void SetBackgroundColor(const Core::CRGBColor& colour);
    // Stored only: this platform's field has no separate look while edited.
    void SetEditBackgroundColor(const Core::CRGBColor& colour);
    Core::CRGBColor GetTextColor() const { return m_TextColor; }
    Core::CRGBColor GetBackgroundColor() const { return m_BackgroundColor; }
    Core::CRGBColor GetEditBackgroundColor() const { return m_EditBackgroundColor; }
    bool IsBordered() const { return m_Bordered; }
    bool IsNotifyOnTextChange() const { return m_NotifyOnType; }
    // Keeps a clone of the font and shows its native font.
    void SetFont(const Graphics::IFont& font);
    // The held font, first replaced by one of the field's native font when that differs (none without either).
    Graphics::IFont* GetFont();
    Core::IEventProvider& GetReturnKeyEvent() { return m_ReturnKeyEvent; }

    // Entry points of the run-time class's methods (not for other callers).
    void HandleBeginEditing(INativeEvent& event);
    void HandleTextChange(INativeEvent& event);
    void HandleEndEditing(INativeEvent& event);
    // The action of a Command-key shortcut handled by the box, or none.
    SEL GetKeyEquivalentAction(NSEvent* event) const;

private:
    void Refresh();
    void WriteValue();

    DataModel::TICaptureValue<const char*>& m_Value;
    Core::ICommand* m_pRefreshCommand;
    bool m_Updating;
    bool m_NotifyOnType;
    Core::CEventProvider m_ReturnKeyEvent;
    Core::CRGBColor m_TextColor;
    Core::CRGBColor m_BackgroundColor;
    Core::CRGBColor m_EditBackgroundColor;
    Graphics::IFont* m_pFont;
    bool m_Bordered;
    bool m_Modified;
    Core::CCharString m_Text; // the last text GetText answered
};

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
