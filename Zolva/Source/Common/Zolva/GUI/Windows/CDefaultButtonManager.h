#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"

#include <vector>

namespace Zolva {
namespace GUI {

class IButton;

// Keeps track of a window's default push button: each managed button that gains or loses the keyboard focus
// becomes the default, so the button the user tabs to is the default. The buttons are not owned; the manager's
// commands sit in the buttons' focus events, so a button is removed (or the manager cleared) before it is deleted.
// A button that leaves the manager stops being its current default, so a deleted button is never called. GUI
// thread only.
class CDefaultButtonManager
{
public:
    // The focus listener of one managed button: makes the button the default.
    class CButtonFocusCommand : public Core::ICommand
    {
    public:
        CButtonFocusCommand(CDefaultButtonManager& manager, IButton& button) : m_pManager(&manager), m_pButton(&button)
        {
        }
        void Execute() override;

    private:
        CDefaultButtonManager* m_pManager;
        IButton* m_pButton;
    };

    CDefaultButtonManager() : m_pDefaultButton(nullptr) {}
    // As Clear.
    virtual ~CDefaultButtonManager();

    CDefaultButtonManager(const CDefaultButtonManager&) = delete;
    CDefaultButtonManager& operator=(const CDefaultButtonManager&) = delete;

    // Listens to the button's focus changes.
    void AddButton(IButton& button);
    // Stops listening to the button (its first entry); the current default is dropped when it is this button.
    void RemoveButton(IButton& button);
    // Adds the button when it has no entry; the old default is told it is not the default any more, the new one
    // that it is. None: no default (nothing is told).
    void SetDefaultButton(IButton* button);
    IButton* GetDefaultButton() const { return m_pDefaultButton; }
    // Removes every button; no default remains.
    void Clear();

private:
    struct SEntry
    {
        IButton* m_pButton;
        Core::ICommand* m_pCommand; // owned; registered with the button's focus event
    };

    IButton* m_pDefaultButton;
    std::vector<SEntry> m_Entries;
};

} // namespace GUI
} // namespace Zolva
