/*
 * Picks a path from the element or from a connected string, checks it according to that origin and
 * opens the folder it leads to. Connect has to run before Execute for the string to take part.
 */
#include "Zolva/SkinEngine/GUI/Actions/Desktop/COpenDirectoryAction.h"

#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/OpenWithApplication.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

namespace Zolva {
namespace AppEngine {

COpenDirectoryAction::COpenDirectoryAction(const char* url, const char* urlStringId, const char* rootPath)
    : m_Url(url ? url : ""),
      m_UrlStringId(urlStringId ? urlStringId : ""),
      m_RootPath(rootPath ? rootPath : ""),
      m_UrlFromString(false),
      m_pUrlString(nullptr)
{
}

bool COpenDirectoryAction::Connect(IAppModelConnect& model)
{
    Resolve(model, m_UrlStringId, m_pUrlString, StringWord);
    return true;
}

void COpenDirectoryAction::Execute()
{
    if (m_pUrlString)
    {
        const char* value = m_pUrlString->GetValue();
        m_Url = value ? value : "";
        // The flag is never reset, so a value kept from the string stays under the root check in
        // later runs.
        m_UrlFromString = true;
    }
    System::CFilePath path(m_Url.GetString());
    if (!m_UrlFromString)
        BuiltInActionRules::MakeAbsoluteToRoot(path, m_RootPath);
    else if (!BuiltInActionRules::ResolveInsideRoot(m_Url.GetString(), m_RootPath, path))
        return;
    if (path.IsEmpty())
        return;
    // A path that is no directory is replaced by its parent: "/a/b/c.txt" opens "/a/b".
    if (!System::CFilePath::IsDirectory(path.GetString()))
        path.GoUp();
    System::OpenWithApplication(path.GetString(), nullptr);
}

} // namespace AppEngine
} // namespace Zolva
