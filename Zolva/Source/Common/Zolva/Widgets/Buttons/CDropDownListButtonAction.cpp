/*
 * Offers the positions of a parameter as a popup menu and sets the parameter to the chosen one.
 * Execute starts ShowMenu through the run state; ShowMenu lets FillMenu build the entries, shows
 * the menu at the owner's centre and turns the chosen index back into a position. Both methods
 * must use the same count, since it defines the mapping between index and position.
 */
#include "Zolva/Widgets/Buttons/CDropDownListButtonAction.h"

#include "Zolva/Widgets/SystemWidgets/CGUISysParamDropDownList.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CDropDownListButtonAction::CDropDownListButtonAction(Objects::ICaptureParam& placeholder)
    : m_pOwner(nullptr), m_Control(placeholder), m_TextViewer(m_TextParam),
      m_ShowMenu(this, &CDropDownListButtonAction::ShowMenu)
{
}

CDropDownListButtonAction::~CDropDownListButtonAction() = default;

void CDropDownListButtonAction::Execute()
{
    m_RunState.Run(m_ShowMenu);
}

int CDropDownListButtonAction::FillMenu(GUI::CMenuBase& menu)
{
    const int count = m_Control.GetZoomedPositionsCount();
    if (count <= 0)
        return count;
    // The text parameter takes over the real one's info before the loop, so that the entry names
    // are made with it.
    if (const Objects::IConstParamInfo* info = m_Control.GetParamInfo())
        m_TextParam.GetParamInfo().CopyFrom(*info);
    for (int i = 0; i < count; ++i)
    {
        // Each value goes through the text parameter, so listing the entries leaves the real
        // parameter unchanged.
        m_TextParam.SetValue(m_Control.PositionToValue(CGUISysParamDropDownList::GetItemPosition(i, count)));
        m_TextViewer.Update();
        auto* entry = new Objects::CAction();
        entry->GetInfo().SetName(m_TextViewer.GetValue());
        menu.AddActionItem(*entry, true, nullptr);
    }
    menu.SetItemChecked(CGUISysParamDropDownList::GetPositionItem(m_Control.GetPosition(), count), true);
    return count;
}

void CDropDownListButtonAction::ShowMenu()
{
    GUI::IWidget* host = m_pOwner ? m_pOwner->GetHost() : nullptr;
    if (!host)
        return;
    GUI::CPopupMenu menu;
    const int count = FillMenu(menu);
    if (count <= 0)
        return;
    // Opened only after the early returns, so each BeginCapture here reaches its EndCapture, even
    // when no entry is chosen.
    m_Control.BeginCapture();
    const Core::C2DSize size = m_pOwner->GetSize();
    Core::C2DPoint centre(size.GetWidth() / 2, size.GetHeight() / 2);
    GUI::ClientToScreen(*m_pOwner, centre);
    const int chosen = menu.Show(*host, centre);
    // The one entry of a single position stands for position 0.
    if (chosen >= 0 && chosen < count)
        m_Control.SetNormalizedValue(CGUISysParamDropDownList::GetItemPosition(chosen, count));
    m_Control.EndCapture();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
