/*
 * Destroys a dialog's window some time after the close was requested.
 */
#include "Zolva/Widgets/SystemWidgets/CFineEditDialogClose.h"

#include "Zolva/GUI/Core/ISystemObject.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CFineEditDialogClose::CFineEditDialogClose(GUI::ISystemObject& dialog, const std::shared_ptr<const bool>& alive)
    : m_pDialog(&dialog), m_Alive(alive)
{
}

void CFineEditDialogClose::Execute()
{
    // An expired token means that m_pDialog dangles, so this test must precede any use of it.
    if (m_Alive.expired())
        return;
    m_pDialog->Destroy();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
