/*
 * Maps list items to parameter positions and back. A position change runs the refresh command, and
 * Invalidate then selects the matching item. A pick takes the other way through the events
 * handler, which begins the gesture, writes the item's position and ends the gesture.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysParamDropDownList.h"

#include "Zolva/Widgets/SkinWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionBegin()
{
    m_pList->m_ParamControl.BeginCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionChanged(int index)
{
    m_pList->OnSelectionChanged(index);
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionEnd()
{
    m_pList->m_ParamControl.EndCapture();
}

CGUISysParamDropDownList::CGUISysParamDropDownList(Objects::ICaptureParam& param)
    : m_ParamControl(param), m_EventsHandler(*this),
      m_pRefreshCommand(new Core::TCommand<CGUISysParamDropDownList>(this, &CGUISysParamDropDownList::Invalidate))
{
    m_ParamControl.GetPositionChangedEvent().AddListener(*m_pRefreshCommand);
}

CGUISysParamDropDownList::~CGUISysParamDropDownList()
{
    // The member is cleared first, so it never points to the command that RemoveListener deletes.
    Core::ICommand* refresh = m_pRefreshCommand;
    m_pRefreshCommand = nullptr;
    m_ParamControl.GetPositionChangedEvent().RemoveListener(refresh, true);
}

double CGUISysParamDropDownList::GetItemPosition(int index, int count)
{
    // A single item would give 0 / 0 below. With 5 items, item 3 gives 3 / 4 = 0.75.
    if (count < 2)
        return 0.0;
    return static_cast<double>(index) / static_cast<double>(count - 1);
}

int CGUISysParamDropDownList::GetPositionItem(double position, int count)
{
    if (count < 1)
        return -1;
    // With 5 items, position 0.7 gives 4 x 0.7 + 0.5 = 3.3, hence item 3.
    return SkinWidget::GetStripFrame(count, position);
}

void CGUISysParamDropDownList::Invalidate()
{
    const int index = GetPositionItem(m_ParamControl.GetPosition(), GetItemCount());
    // An empty list yields -1 and keeps its selection untouched.
    if (index >= 0)
        SetSelectedIndex(index);
    CDropDownListWidgetBase::Invalidate();
}

void CGUISysParamDropDownList::OnSelectionChanged(int index)
{
    const int count = GetItemCount();
    if (count > 0)
        m_ParamControl.SetNormalizedValue(GetItemPosition(index, count));
    // Runs without items too, because OnSelectionBegin has already begun the gesture.
    m_ParamControl.EndCapture();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
