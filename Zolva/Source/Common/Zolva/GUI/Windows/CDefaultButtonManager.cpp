/*
 * Tracks the default button by hanging one command on each button's focus event; the command calls
 * back into SetDefaultButton, which moves the default status from the old button to the new one.
 * The entry list pairs each button with its command so that the listener can be taken off again.
 */
#include "Zolva/GUI/Windows/CDefaultButtonManager.h"

#include "Zolva/GUI/Widgets/IButton.h"

#include <algorithm>

namespace Zolva {
namespace GUI {

void CDefaultButtonManager::CButtonFocusCommand::Execute()
{
    m_pManager->SetDefaultButton(m_pButton);
}

CDefaultButtonManager::~CDefaultButtonManager()
{
    Clear();
}

void CDefaultButtonManager::AddButton(IButton& button)
{
    Core::ICommand* command = new CButtonFocusCommand(*this, button);
    button.GetFocusChangedEvent().AddListener(command);
    m_Entries.push_back(SEntry{&button, command});
}

void CDefaultButtonManager::RemoveButton(IButton& button)
{
    const auto found = std::find_if(m_Entries.begin(), m_Entries.end(),
                                    [&](const SEntry& entry) { return entry.m_pButton == &button; });
    if (found == m_Entries.end())
        return;
    // The pointer is copied first because erase invalidates the iterator.
    Core::ICommand* command = found->m_pCommand;
    m_Entries.erase(found);
    button.GetFocusChangedEvent().RemoveListener(command, true);
    if (m_pDefaultButton == &button)
        m_pDefaultButton = nullptr;
}

void CDefaultButtonManager::SetDefaultButton(IButton* button)
{
    if (button)
    {
        const bool managed = std::any_of(m_Entries.begin(), m_Entries.end(),
                                         [&](const SEntry& entry) { return entry.m_pButton == button; });
        if (!managed)
            AddButton(*button);
        // Setting the current default again tells it false, then true, so it ends as the default.
        if (m_pDefaultButton)
            m_pDefaultButton->SetDefault(false);
        button->SetDefault(true);
    }
    m_pDefaultButton = button;
}

void CDefaultButtonManager::Clear()
{
    std::vector<SEntry> entries;
    // The list is emptied before listeners are removed, so the loop does not walk m_Entries.
    entries.swap(m_Entries);
    for (SEntry& entry : entries)
        entry.m_pButton->GetFocusChangedEvent().RemoveListener(entry.m_pCommand, true);
    m_pDefaultButton = nullptr;
}

} // namespace GUI
} // namespace Zolva
