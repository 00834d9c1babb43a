/*
 * Shows an open dialog that accepts existing files only; that limit is set before RunDialog shows
 * it.
 */
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileOpenDialogAction.h"

#include "Zolva/GUI/Dialogs/CFileOpenDialog.h"

namespace Zolva {
namespace AppEngine {

void CLaunchFileOpenDialogAction::Execute()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetFileMustExist(true);
    RunDialog(dialog);
}

} // namespace AppEngine
} // namespace Zolva
