#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/GUI/Widgets/CButton.h"
#include "Zolva/GUI/Widgets/CDropDownList.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"
#include "Zolva/GUI/Windows/CWindow.h"

#include <vector>

namespace Zolva {
namespace GUI {
namespace Dialogs {

// A small modal window asking the user to pick one text of a list: a message, a drop-down list, "Ok" (the
// default button) and "Cancel"; Escape and the close button cancel too. Collect the items, create the window
// (the content is built then), run RunModal, read its result, destroy. The dialog is its own events target.
// GUI thread only.
class CDropDownDialog : public CWindow, public CWidgetEventsTarget
{
public:
    CDropDownDialog();
    // Clears the default-button manager and detaches and deletes the commands before the widgets go.
    ~CDropDownDialog() override;

    // UTF-8; null shows no message.
    void SetMessage(const char* text);
    // Appends a copy of the text (null: an empty item); answers its length in bytes (0 for null).
    int AddItem(const char* text);
    // Runs the window modally. The index is the list's selection at OK or Cancel, -1 when the run ended
    // otherwise (Escape, close button). Answers non-zero for OK, 0 otherwise (the result of the last OK or
    // Cancel of this dialog, 0 before any).
    int RunModal(int& index);

    // Titled, closable window.
    bool CreateNative(NSWindow* parent) override;
    IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
    // The native window exists: gives it a content widget and builds the content; false destroys the window.
    bool OnCreate(const IEvent& event) override;
    // Lays the list, buttons and message out in the content widget; false without content widget.
    virtual bool BuildContent();

private:
    void OnOk();
    void OnCancel();
    void Finish(int accepted);

    Core::TCommand<CDropDownDialog>* m_pOkCommand;
    Core::TCommand<CDropDownDialog>* m_pCancelCommand;
    LightWidgets::CTextLightWidget m_Message;
    CLightWidgetAdapter m_MessageHost;
    Widgets::CDropDownList m_List;
    Widgets::CButton m_OkButton;
    Widgets::CButton m_CancelButton;
    int m_Accepted;
    std::vector<Core::CCharString> m_Items;
    int m_ItemCount;
    int m_LongestItemLength;
    int m_ChosenIndex;
};

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
