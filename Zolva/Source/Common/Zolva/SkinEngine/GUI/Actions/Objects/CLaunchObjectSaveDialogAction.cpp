#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectSaveDialogAction.h"

#include "Zolva/GUI/Dialogs/CFileSaveDialog.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

namespace Zolva {
namespace AppEngine {

CLaunchObjectSaveDialogAction::CLaunchObjectSaveDialogAction(const char* objectId, const char* applicativeType,
                                                             const char* title, const char* defaultPath,
                                                             const char* fileTypes, bool openBundles)
    : m_Title(title ? title : ""),
      m_DefaultPath(defaultPath ? defaultPath : ""),
      m_FileTypes(fileTypes ? fileTypes : "*"),
      m_OpenBundles(openBundles),
      m_SaveAction(objectId, applicativeType, "", "", "")
{
}

Core::IMessageLog* CLaunchObjectSaveDialogAction::SetMessageLog(Core::IMessageLog* log)
{
    m_SaveAction.SetMessageLog(log);
    return CBaseCustomAction::SetMessageLog(log);
}

void CLaunchObjectSaveDialogAction::ReleaseObject(const char* id)
{
    m_SaveAction.ReleaseObject(id);
}

bool CLaunchObjectSaveDialogAction::Connect(IAppModelConnect& model)
{
    m_DefaultExtension = BuiltInActionRules::GetDefaultExtension(m_FileTypes);
    return m_SaveAction.Connect(model);
}

void CLaunchObjectSaveDialogAction::Disconnect()
{
    m_SaveAction.Disconnect();
}

void CLaunchObjectSaveDialogAction::Execute()
{
    GUI::Dialogs::CFileSaveDialog dialog;
    if (!m_DefaultExtension.IsEmpty())
        dialog.SetDefaultExtension(m_DefaultExtension.GetString());
    Core::CCharString chosenPath;
    if (!BuiltInActionRules::RunObjectFileDialog(dialog, m_Title, m_DefaultPath, m_FileTypes, m_OpenBundles,
                                                 chosenPath))
        return;
    m_SaveAction.SetFilePath(chosenPath.GetString());
    m_SaveAction.Execute();
}

} // namespace AppEngine
} // namespace Zolva
