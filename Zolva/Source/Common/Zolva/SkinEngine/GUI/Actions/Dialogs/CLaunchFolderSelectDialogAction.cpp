/*
 * Shows a folder dialog that starts from a model string and writes the choice back to it. Connect
 * resolves the string; Execute makes its value absolute for the dialog and makes the chosen folder
 * relative again, both against the same root path.
 */
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFolderSelectDialogAction.h"

#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/GUI/Dialogs/CFolderSelectDialog.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

CLaunchFolderSelectDialogAction::CLaunchFolderSelectDialogAction(const char* filePathStringId, const char* rootPath)
    : m_FilePathStringId(filePathStringId ? filePathStringId : ""),
      m_RootPath(rootPath ? rootPath : ""),
      m_pFilePathString(nullptr)
{
}

bool CLaunchFolderSelectDialogAction::Connect(IAppModelConnect& model)
{
    return Resolve(model, m_FilePathStringId, m_pFilePathString, WritableStringWord);
}

void CLaunchFolderSelectDialogAction::Execute()
{
    GUI::Dialogs::CFolderSelectDialog dialog;
    // Without the string the dialog still opens, but with no initial folder, and its answer is
    // dropped below.
    if (m_pFilePathString)
    {
        System::CFilePath current(m_pFilePathString->GetValue());
        BuiltInActionRules::MakeAbsoluteToRoot(current, m_RootPath);
        dialog.SetInitialFolder(current.GetString());
    }
    char* chosen = nullptr;
    const bool confirmed = dialog.Show(nullptr, chosen);
    // Owns the array before the early return, so it is freed on that way out as well.
    std::unique_ptr<char[]> chosenPath(chosen);
    if (!confirmed || !chosenPath || !m_pFilePathString)
        return;
    System::CFilePath stored(chosenPath.get());
    BuiltInActionRules::MakeRelativeToRoot(stored, m_RootPath);
    m_pFilePathString->SetValue(stored.GetString());
}

} // namespace AppEngine
} // namespace Zolva
