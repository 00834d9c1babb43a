/*
 * Runs a file dialog for the concrete open and save actions, which create the dialog and hand it
 * to RunDialog. Connect resolves the target strings and the result parameter; RunDialog reads the
 * start file from the path string, shows the dialog and writes the outcome back. Each target may
 * be null and is then skipped.
 */
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileDialogAction.h"

#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/GUI/Dialogs/CFileDialog.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

// Null file types become "*", and packages count as directories until SetOpenBundles says
// otherwise.
CLaunchFileDialogAction::CLaunchFileDialogAction(const char* filePathStringId, const char* fileTypes)
    : m_FileTypes(fileTypes ? fileTypes : "*"),
      m_FilePathStringId(filePathStringId ? filePathStringId : ""),
      m_OpenBundles(true),
      m_pFilePathString(nullptr),
      m_pFileNameString(nullptr),
      m_pResultParam(nullptr)
{
}

bool CLaunchFileDialogAction::Connect(IAppModelConnect& model)
{
    bool result = Resolve(model, m_FilePathStringId, m_pFilePathString, WritableStringWord);
    result = Resolve(model, m_FileNameStringId, m_pFileNameString, WritableStringWord) && result;
    return Resolve(model, m_ResultParamId, m_pResultParam, WritableParamWord) && result;
}

void CLaunchFileDialogAction::RunDialog(GUI::Dialogs::CFileDialog& dialog)
{
    dialog.SetTreatPackagesAsDirectories(m_OpenBundles);
    if (m_pFilePathString)
    {
        System::CFilePath current(m_pFilePathString->GetValue());
        current.Normalize();
        // The current file comes first, then the default path, then the root path; with no path
        // string none of them is used.
        if (!current.IsEmpty())
        {
            BuiltInActionRules::MakeAbsoluteToRoot(current, m_RootPath);
            dialog.SetInitialFile(current.GetString());
        }
        else if (!m_DefaultPath.IsEmpty())
            dialog.SetInitialDirectory(m_DefaultPath.GetString());
        else if (!m_RootPath.IsEmpty())
            dialog.SetInitialDirectory(m_RootPath.GetString());
    }
    dialog.SetFilter(m_FileTypes.GetString(), m_FileTypes.GetString());
    dialog.SetTitle(m_Title.GetString());

    char* chosen = nullptr;
    const bool confirmed = dialog.Show(nullptr, chosen);
    // Takes ownership of the array whether or not the user confirmed, so a cancelled dialog frees
    // it too.
    std::unique_ptr<char[]> chosenPath(chosen);
    double result = 0;
    if (confirmed && chosenPath)
    {
        System::CFilePath path(chosenPath.get());
        if (m_pFilePathString)
        {
            // A copy is made relative, so path keeps the full form for the name below. With root
            // "/Presets", "/Presets/Bass/Deep.preset" is stored as "Bass/Deep.preset" and the name
            // is "Deep".
            System::CFilePath stored(path);
            BuiltInActionRules::MakeRelativeToRoot(stored, m_RootPath);
            m_pFilePathString->SetValue(stored.GetString());
        }
        if (m_pFileNameString)
        {
            std::unique_ptr<char[]> name(path.GetFileNameWithoutExtension());
            m_pFileNameString->SetValue(name ? name.get() : "");
        }
        result = 1;
    }
    // Written after both strings, so they already hold the new choice when the result changes; a
    // cancel writes 0 and leaves them alone.
    if (m_pResultParam)
    {
        m_pResultParam->BeginCapture();
        m_pResultParam->SetValue(result);
        m_pResultParam->EndCapture();
    }
}

} // namespace AppEngine
} // namespace Zolva
