/*
 * Supplies the choosing step of the object load dialog: an existing file is picked and RunDialog's
 * answer returned.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectLoadDialogAction.h"

#include "Zolva/GUI/Dialogs/CFileOpenDialog.h"

namespace Zolva {
namespace AppEngine {

bool CLaunchObjectLoadDialogAction::ChooseFile(Core::CCharString& chosenPath)
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetFileMustExist(true);
    return RunDialog(dialog, chosenPath);
}

} // namespace AppEngine
} // namespace Zolva
