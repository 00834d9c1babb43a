#pragma once

#include <objc/objc.h>

struct NSView;

namespace Zolva {
namespace GUI {

// What ShowMessageBox shows. Texts are UTF-8; none counts as "".
struct SMessageBoxDescription
{
    void* m_pReserved = nullptr;        // not read by the message box
    const char* m_pText = nullptr;      // the informative text
    const char* m_pTitle = nullptr;     // the main (message) text
    const char* m_Buttons[4] = {nullptr, nullptr, nullptr, nullptr}; // button titles, in order
    int m_ButtonCount = 0;              // titles given; at most 4 are used
    int m_TimeOut = 0;                  // seconds; 1 or more closes the box after that time
    int m_Kind = 0;                     // 2 critical, 3 warning, anything else informational
};

// Modal message boxes with the platform's single default button; the parent is accepted and not used. They run
// a nested modal loop on the GUI thread (timers of the modal-panel mode keep firing) and return when the box
// closes.
void ShowInfoMessageBox(NSView* parent, const char* text, const char* title);
void ShowWarningMessageBox(NSView* parent, const char* text, const char* title);
void ShowErrorMessageBox(NSView* parent, const char* text, const char* title);

// A modal box with the description's buttons (the platform's default button when none is given). Answers the
// index of the pressed button (0 to 3), 0 when a box without buttons is closed by its default button, and -1
// when the time-out closed it (or the run ended otherwise). GUI thread only.
int ShowMessageBox(const SMessageBoxDescription* description);

} // namespace GUI
} // namespace Zolva
