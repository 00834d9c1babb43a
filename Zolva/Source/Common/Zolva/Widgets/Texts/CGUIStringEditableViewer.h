#pragma once

#include "Zolva/DataModel/Controls/CStringControl.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringFineEditDialog.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"
#include "Zolva/GUI/Input/CMouseTarget.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The editable string text (TEXT_FIELD): shows a model string's value and edits it in the string fine edit
// dialog, opened at the click point by a single click (or a double click, see SetEditOnSingleClick) with the
// whole text selected; opening it again replaces the open dialog. The right button resets the string to its
// default in one gesture. The dialog writes through the widget's own string control, so the gesture is the
// control's. Built on the skin model's placeholder string and connected later through its string control; the
// string is never owned. GUI thread only.
class CGUIStringEditableViewer : public GUI::CLightWidget
{
public:
    // The widget's mouse control: opens the editor and resets the string; owns the dialog it opened last (whose
    // native window may be closed already) and deletes it when it goes.
    class CMouseEvents : public GUI::CMouseTarget
    {
    public:
        explicit CMouseEvents(CGUIStringEditableViewer& widget);
        ~CMouseEvents() override;

        CMouseEvents(const CMouseEvents&) = delete;
        CMouseEvents& operator=(const CMouseEvents&) = delete;

        // Open the editor when the widget edits on single clicks, then pass the click on.
        void OnLeftClick(const GUI::IMouseEvent& event) override;
        // Open the editor when the widget edits on double clicks, then pass the double click on.
        void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
        // Resets the string to its default (begin, set, end); not passed on.
        void OnRightButtonDown(const GUI::IMouseEvent& event) override;

        CGUISysStringFineEditDialog* GetFineEditDialog() const { return m_Dialog.get(); }

    private:
        void OpenEditor(const GUI::IMouseEvent& event);

        CGUIStringEditableViewer* m_pWidget;
        std::unique_ptr<CGUISysStringFineEditDialog> m_Dialog;
    };

    // Transparent: only the text is drawn; otherwise the background colour is painted behind it.
    CGUIStringEditableViewer(Objects::ICaptureString& placeholder, bool transparent);
    // Leaves the drawer; the mouse control then deletes its dialog.
    ~CGUIStringEditableViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_TextDrawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseEvents; }

    // True (default): a single click opens the editor; false: a double click does.
    void SetEditOnSingleClick(bool editOnSingleClick) { m_EditOnSingleClick = editOnSingleClick; }
    bool IsEditOnSingleClick() const { return m_EditOnSingleClick; }

    Controls::CStringControl& GetStringControl() { return m_StringControl; }
    Graphics::CTextDrawer& GetTextDrawer() { return m_TextDrawer; }
    CMouseEvents& GetMouseEvents() { return m_MouseEvents; }

private:
    Controls::CStringControl m_StringControl;
    Graphics::CTextDrawer m_TextDrawer;
    CMouseEvents m_MouseEvents;
    bool m_EditOnSingleClick;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
