#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectLoadDialogAction.h"

#include "Zolva/GUI/Dialogs/CFileOpenDialog.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

namespace Zolva {
namespace AppEngine {

CLaunchObjectLoadDialogAction::CLaunchObjectLoadDialogAction(const char* objectId, const char* applicativeType,
                                                             const char* title, const char* defaultPath,
                                                             const char* fileTypes, bool openBundles)
    : m_Title(title ? title : ""),
      m_DefaultPath(defaultPath ? defaultPath : ""),
      m_FileTypes(fileTypes ? fileTypes : "*"),
      m_OpenBundles(openBundles),
      m_LoadAction(objectId, applicativeType, "", "", "")
{
}

Core::IMessageLog* CLaunchObjectLoadDialogAction::SetMessageLog(Core::IMessageLog* log)
{
    m_LoadAction.SetMessageLog(log);
    return CBaseCustomAction::SetMessageLog(log);
}

void CLaunchObjectLoadDialogAction::ReleaseObject(const char* id)
{
    m_LoadAction.ReleaseObject(id);
}

bool CLaunchObjectLoadDialogAction::Connect(IAppModelConnect& model)
{
    return m_LoadAction.Connect(model);
}

void CLaunchObjectLoadDialogAction::Disconnect()
{
    m_LoadAction.Disconnect();
}

void CLaunchObjectLoadDialogAction::Execute()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetFileMustExist(true);
    Core::CCharString chosenPath;
    if (!BuiltInActionRules::RunObjectFileDialog(dialog, m_Title, m_DefaultPath, m_FileTypes, m_OpenBundles,
                                                 chosenPath))
        return;
    m_LoadAction.SetFilePath(chosenPath.GetString());
    m_LoadAction.Execute();
}

} // namespace AppEngine
} // namespace Zolva
