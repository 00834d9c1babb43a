#include "Zolva/GUI/Dialogs/CDropDownDialog.h"

#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"

#include <cstring>

namespace Zolva {
namespace GUI {
namespace Dialogs {

// Lets the user pick one of several texts in a modal window. Items are collected first, because
// the list is filled only when OnCreate runs BuildContent; an item added later does not reach a
// list already built. BuildContent creates the widgets, lays them out and connects the two buttons
// to commands. A click ends in Finish, which stores the result and destroys the window, and
// RunModal then hands the stored values to its caller.
CDropDownDialog::CDropDownDialog()
    : CWidgetEventsTarget(CWindow::GetWidgetEventsTarget()), m_pOkCommand(nullptr), m_pCancelCommand(nullptr),
      m_Message(true), m_MessageHost(&m_Message, false), m_Accepted(0), m_ItemCount(0), m_LongestItemLength(0),
      m_ChosenIndex(-1)
{
    m_Message.m_Caption.SetValue("");
    GetDefaultButtonManager().AddButton(m_OkButton);
    GetDefaultButtonManager().AddButton(m_CancelButton);
    SetCloseOnEscape(true);
}

CDropDownDialog::~CDropDownDialog()
{
    // The buttons are members and go before the CWindow base does, so the manager has to let go of
    // them here.
    GetDefaultButtonManager().Clear();
    // Null when BuildContent never got as far as connecting the buttons. The listener is removed
    // before the command is deleted, so the event is not left with a dead one.
    if (m_pOkCommand)
        m_OkButton.GetClickEvent().RemoveListener(m_pOkCommand);
    if (m_pCancelCommand)
        m_CancelButton.GetClickEvent().RemoveListener(m_pCancelCommand);
    delete m_pOkCommand;
    delete m_pCancelCommand;
}

void CDropDownDialog::SetMessage(const char* text)
{
    m_Message.m_Caption.SetValue(text ? text : "");
}

int CDropDownDialog::AddItem(const char* text)
{
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    m_Items.emplace_back(text ? text : "");
    ++m_ItemCount;
    if (length > m_LongestItemLength)
        m_LongestItemLength = length;
    return length;
}

int CDropDownDialog::RunModal(int& index)
{
    // Reset so that a run ending without Finish does not report the choice of an earlier run.
    m_ChosenIndex = -1;
    CWindow::RunModal();
    index = m_ChosenIndex;
    return m_Accepted;
}

bool CDropDownDialog::CreateNative(NSWindow* parent)
{
    return CreateStandardWindow(parent);
}

bool CDropDownDialog::OnCreate(const IEvent& event)
{
    if (!CWidgetEventsTarget::OnCreate(event))
        return false;
    EnsureContentWidget();
    return BuildContent();
}

bool CDropDownDialog::BuildContent()
{
    IWidget* content = GetContentWidget();
    if (!content)
        return false;
    if (!m_List.CreateOn(*content))
        return false;
    // The list is told the item count and the longest length in bytes before it is filled: "Red"
    // and "Green" give 2 and 5. Non-ASCII UTF-8 text counts more bytes than characters.
    m_List.PrepareItems(m_ItemCount, m_LongestItemLength);
    for (const Core::CCharString& item : m_Items)
        m_List.AddItem(item.GetString());
    m_List.SetSelectedIndex(0);

    if (!m_OkButton.CreateOn(*content) || !m_CancelButton.CreateOn(*content) || !m_MessageHost.CreateOn(*content))
        return false;
    GetDefaultButtonManager().SetDefaultButton(&m_OkButton);
    m_OkButton.SetCaption("Ok");
    m_CancelButton.SetCaption("Cancel");

    const int owned = Layout::IGroupLayoutCell::kOwned;
    const Layout::CLayoutOptions plain;
    // The cell tree is local to this method, so the layout is worked out once, at the Arrange call
    // below. The child cells are handed over as owned and are not deleted here.
    CWidgetLayoutCell contentCell(*content, 20, 10, 5, Layout::LayoutVertical);
    contentCell.AddCell(new CWidgetLayoutCell(m_MessageHost, 0, 0, 0, Layout::LayoutHorizontal), plain, owned);
    Layout::CLayoutOptions fullWidth;
    fullWidth.SetWidthRatio(1.0f);
    contentCell.AddCell(new CWidgetLayoutCell(m_List, 0, 0, 0, Layout::LayoutHorizontal), fullWidth, owned);
    contentCell.AddCell(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::LayoutVertical), plain, owned);
    auto* buttons = new Layout::CGroupLayoutCell(0, 0, 0, 0, 10, Layout::LayoutHorizontal);
    buttons->SetHAlign(Core::Align::HAlignRight);
    buttons->SetVAlign(Core::Align::VAlignCenter);
    // The row sits at the right of the column as well.
    Layout::CLayoutOptions right;
    right.SetHAlign(Core::Align::HAlignRight);
    right.SetVAlign(Core::Align::VAlignCenter);
    contentCell.AddCell(buttons, right, owned);
    buttons->AddCell(new CWidgetLayoutCell(m_OkButton, 0, 0, 0, Layout::LayoutHorizontal), plain, owned);
    buttons->AddCell(new CWidgetLayoutCell(m_CancelButton, 0, 0, 0, Layout::LayoutHorizontal), plain, owned);
    contentCell.SetAutoSize(true);
    contentCell.UpdateSize();
    contentCell.Arrange(Core::C2DPoint(0, 0), Core::C2DPoint(0, 0));

    CenterOnScreen();
    // The commands outlive the native window, so a second build keeps the first pair; adding them
    // again would run OnOk or OnCancel more than once for a click.
    if (!m_pOkCommand)
    {
        m_pOkCommand = new Core::TCommand<CDropDownDialog>(this, &CDropDownDialog::OnOk);
        m_OkButton.GetClickEvent().AddListener(*m_pOkCommand);
        m_pCancelCommand = new Core::TCommand<CDropDownDialog>(this, &CDropDownDialog::OnCancel);
        m_CancelButton.GetClickEvent().AddListener(*m_pCancelCommand);
    }
    m_List.SetFocus(true);
    return true;
}

void CDropDownDialog::OnOk()
{
    Finish(1);
}

void CDropDownDialog::OnCancel()
{
    Finish(0);
}

void CDropDownDialog::Finish(int accepted)
{
    m_Accepted = accepted;
    // Read while the window still exists, before Destroy takes it down.
    m_ChosenIndex = m_List.GetSelectedIndex();
    Destroy();
}

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
