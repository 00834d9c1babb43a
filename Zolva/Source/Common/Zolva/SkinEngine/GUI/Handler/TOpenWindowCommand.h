#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/GUI/Widgets/IChildCreate.h"

namespace Zolva {
namespace AppEngine {

// The queued opening of a free-standing window element of a skin (a tooltip, a pop-up menu): has it create itself
// as a child of the container C through IChildCreate's entry for that kind of parent (CreateOn of an ILightWidget
// for a windowless container, of an IWidget for a system one). The elements handler queues it on its open list and
// runs it once the skin is parsed. Owns nothing: element and container belong to the skin data.
template <class C>
class TOpenWindowCommand : public Core::ICommand
{
public:
    TOpenWindowCommand(GUI::IChildCreate* window, C* container) : m_pWindow(window), m_pContainer(container) {}

    void Execute() override
    {
        if (m_pWindow && m_pContainer)
            m_pWindow->CreateOn(*m_pContainer);
    }

    GUI::IChildCreate* GetWindow() const { return m_pWindow; }

private:
    GUI::IChildCreate* m_pWindow;
    C* m_pContainer;
};

} // namespace AppEngine
} // namespace Zolva
