#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Widgets/IChildCreate.h"

namespace Zolva {
namespace AppEngine {

// The queued opening of one system widget of a skin: creates its native view in the container C (a system widget,
// IWidget, or a windowless one, ILightWidget, through IChildCreate's entry for that kind of parent) and, when the
// element had a previous sibling, places the new view directly above the sibling's view in their common parent, so
// that the views of one parent stack in document order whatever else was added to it meanwhile. A creation that
// fails places nothing. The elements handler queues it on its open list and runs it once the skin is parsed.
// The elements handler gives the sibling only when it shares the new widget's parent. Owns nothing: the widget,
// the container and the sibling belong to the skin data and outlive the command.
template <class C>
class TOpenWidgetCommand : public Core::ICommand
{
public:
    // previousSibling may be null.
    TOpenWidgetCommand(GUI::IChildCreate* widget, C* container, GUI::IWidget* previousSibling)
        : m_pWidget(widget), m_pContainer(container), m_pPreviousSibling(previousSibling)
    {
    }

    void Execute() override
    {
        if (!m_pWidget || !m_pContainer || !m_pWidget->CreateOn(*m_pContainer))
            return;
        if (!m_pPreviousSibling)
            return;
        if (GUI::IWidget* created = dynamic_cast<GUI::IWidget*>(m_pWidget))
            created->PlaceAbove(*m_pPreviousSibling);
    }

    GUI::IChildCreate* GetWidget() const { return m_pWidget; }

private:
    GUI::IChildCreate* m_pWidget;
    C* m_pContainer;
    GUI::IWidget* m_pPreviousSibling;
};

} // namespace AppEngine
} // namespace Zolva
