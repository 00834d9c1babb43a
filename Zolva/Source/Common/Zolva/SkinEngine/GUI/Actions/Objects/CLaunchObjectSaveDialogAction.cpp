/*
 * Supplies the choosing step of the object save dialog. Connect must run before ChooseFile, or the
 * dialog gets no default extension.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectSaveDialogAction.h"

#include "Zolva/GUI/Dialogs/CFileSaveDialog.h"

namespace Zolva {
namespace AppEngine {

bool CLaunchObjectSaveDialogAction::Connect(IAppModelConnect& model)
{
    // Does not depend on the model, so it is set even when the base Connect fails.
    m_DefaultExtension = BuiltInActionRules::GetDefaultExtension(m_FileTypes);
    return TObjectFileDialogAction<CSaveObjectAction>::Connect(model);
}

bool CLaunchObjectSaveDialogAction::ChooseFile(Core::CCharString& chosenPath)
{
    GUI::Dialogs::CFileSaveDialog dialog;
    if (!m_DefaultExtension.IsEmpty())
        dialog.SetDefaultExtension(m_DefaultExtension.GetString());
    return RunDialog(dialog, chosenPath);
}

} // namespace AppEngine
} // namespace Zolva
