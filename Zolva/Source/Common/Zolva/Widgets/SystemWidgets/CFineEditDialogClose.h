#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The deferred close of a fine edit dialog that stopped being the key window, posted through the dialog's
// thread invoker: destroys the dialog's native window when it runs, provided the dialog still exists. The dialog
// hands out a liveness token (owned by the dialog alone) with the command; a dialog deleted before the command
// runs has dropped its token, and the command then touches nothing. GUI thread only.
class CFineEditDialogClose : public Core::ICommand
{
public:
    CFineEditDialogClose(GUI::ISystemObject& dialog, const std::shared_ptr<const bool>& alive);

    void Execute() override;

private:
    GUI::ISystemObject* m_pDialog;
    std::weak_ptr<const bool> m_Alive;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
