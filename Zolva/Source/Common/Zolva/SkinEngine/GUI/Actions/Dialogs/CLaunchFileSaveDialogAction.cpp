/*
 * Adds a default extension to the shared file dialog steps: Connect works it out from the file
 * types, and Execute gives it to the dialog before RunDialog shows it.
 */
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileSaveDialogAction.h"

#include "Zolva/GUI/Dialogs/CFileSaveDialog.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

namespace Zolva {
namespace AppEngine {

bool CLaunchFileSaveDialogAction::Connect(IAppModelConnect& model)
{
    // Computed before the base connects, so it is set even when an id fails to resolve.
    m_DefaultExtension = BuiltInActionRules::GetDefaultExtension(GetFileTypes());
    return CLaunchFileDialogAction::Connect(model);
}

void CLaunchFileSaveDialogAction::Execute()
{
    GUI::Dialogs::CFileSaveDialog dialog;
    if (!m_DefaultExtension.IsEmpty())
        dialog.SetDefaultExtension(m_DefaultExtension.GetString());
    RunDialog(dialog);
}

} // namespace AppEngine
} // namespace Zolva
