/*
 * Drives a native pop-up button whose menu items report to one shared target. A choice goes from
 * that target through m_SelectionCommand to OnItemChosen, which updates the control and then calls
 * the derived class's handler. Item operations pass straight to the native control; the font is
 * the one setting kept here.
 */
#include "Zolva/GUI/Widgets/CDropDownListWidgetBase.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/NativePopUpButtons.h"
#include "Zolva/Graphics/Fonts/IFont.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

// The target receives the address of m_SelectionCommand, so that member must be declared first. It
// starts without a menu.
CDropDownListWidgetBase::CDropDownListWidgetBase()
    : m_SelectionCommand(this, &CDropDownListWidgetBase::OnItemChosen),
      m_ItemTarget(GUI::Private::CreateMenuItemTarget(&m_SelectionCommand, nullptr)), m_pFont(nullptr)
{
    SetSize(Core::C2DSize(80, 25));
    SetFocusable(true);
}

CDropDownListWidgetBase::~CDropDownListWidgetBase()
{
    delete m_pFont;
    m_pFont = nullptr;
    // The command is a member of this object, so the target drops its pointer before release; a
    // target still referenced elsewhere then cannot call into a destroyed widget.
    GUI::Private::SetMenuItemTargetCommand(m_ItemTarget, nullptr);
    GUI::Private::SetMenuItemTargetMenu(m_ItemTarget, nullptr);
    GUI::Private::ReleaseMenuItemTarget(m_ItemTarget);
}

bool CDropDownListWidgetBase::CreateNative(IWidget& parent)
{
    if (!CreateNativeView(parent.GetNativeHandle(), Private::GetPopUpButtonClass(), "CDropDownListWidgetBase"))
        return false;
    Private::SetUpPopUpButton(m_pView, m_ItemTarget);
    // Applies a font set before the view existed; without one the control keeps its own.
    ApplyFont();
    return true;
}

void CDropDownListWidgetBase::ApplyFont()
{
    // The platform bridges its font objects with CoreText fonts.
    if (m_pFont)
        Private::SetPopUpButtonFont(m_pView, m_pFont->GetNativeFont());
}

int CDropDownListWidgetBase::PrepareItems(int itemCount, int)
{
    return itemCount;
}

int CDropDownListWidgetBase::AddItem(const char* text)
{
    // The item is given the shared target, which is what brings its choice back to OnItemChosen.
    return Private::AppendPopUpItem(m_pView, text, m_ItemTarget);
}

int CDropDownListWidgetBase::InsertItem(int index, const char* text)
{
    return Private::InsertPopUpItem(m_pView, index, text, m_ItemTarget);
}

void CDropDownListWidgetBase::RemoveItem(int index)
{
    Private::RemovePopUpItem(m_pView, index);
}

void CDropDownListWidgetBase::RemoveAllItems()
{
    Private::RemoveAllPopUpItems(m_pView);
}

int CDropDownListWidgetBase::GetItemCount() const
{
    return Private::GetPopUpItemCount(m_pView);
}

void CDropDownListWidgetBase::SetSelectedIndex(int index)
{
    Private::SelectPopUpItem(m_pView, index);
}

int CDropDownListWidgetBase::GetSelectedIndex() const
{
    return Private::GetSelectedPopUpItem(m_pView);
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont& font)
{
    delete m_pFont;
    m_pFont = font.Clone();
    ApplyFont();
}

void CDropDownListWidgetBase::OnItemChosen(int index)
{
    // The control is updated first, so a handler that calls GetSelectedIndex reads the new choice.
    // For index 2 the handler then gets begin, changed(2) and end.
    Private::ShowPopUpItemChosen(m_pView, index);
    IDropDownListEventsHandler& handler = GetEventsHandler();
    handler.OnSelectionBegin();
    handler.OnSelectionChanged(index);
    handler.OnSelectionEnd();
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
