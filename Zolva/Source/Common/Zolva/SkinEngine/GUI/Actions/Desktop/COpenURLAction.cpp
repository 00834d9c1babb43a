/*
 * Opens a URL or path, taken from the element or from a connected string, with the element's
 * application. Connect looks up the strings; Execute then refreshes the kept URL, applies the path
 * rule for its origin and hands URL and application to the system.
 */
#include "Zolva/SkinEngine/GUI/Actions/Desktop/COpenURLAction.h"

#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/OpenWithApplication.h"
#include "Zolva/SkinEngine/Actions/COpenUrlFunctionWrapperCommand.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

namespace Zolva {
namespace AppEngine {

COpenURLAction::COpenURLAction(const char* url, const char* application, const char* urlStringId,
                               const char* applicationStringId, const char* rootPath)
    : m_Url(url ? url : ""),
      m_Application(application ? application : ""),
      m_UrlStringId(urlStringId ? urlStringId : ""),
      m_ApplicationStringId(applicationStringId ? applicationStringId : ""),
      m_RootPath(rootPath ? rootPath : ""),
      m_UrlFromString(false),
      m_pUrlString(nullptr),
      m_pApplicationString(nullptr)
{
}

bool COpenURLAction::Connect(IAppModelConnect& model)
{
    Resolve(model, m_UrlStringId, m_pUrlString, StringWord);
    Resolve(model, m_ApplicationStringId, m_pApplicationString, StringWord);
    return true;
}

void COpenURLAction::Execute()
{
    if (m_pUrlString)
    {
        const char* value = m_pUrlString->GetValue();
        m_Url = value ? value : "";
        // Set even when the value is null or empty, and never cleared, so the element's own URL
        // does not come back.
        m_UrlFromString = true;
    }
    // Either one alone is enough to go on: an application without a URL is still passed on.
    if (m_Url.IsEmpty() && m_Application.IsEmpty())
        return;
    System::CFilePath application(m_Application.GetString());
    application.Normalize();
    System::CFilePath url(m_Url.GetString());
    // Without a root path ResolveInsideRoot returns false, so a non-empty string value that is no
    // web address then opens nothing.
    if (m_UrlFromString && !m_Url.IsEmpty() && !COpenUrlFunctionWrapperCommand::IsWebAddress(m_Url.GetString()))
    {
        // A path from the string opens as resolved, so that nothing but the checked path is opened.
        if (!BuiltInActionRules::ResolveInsideRoot(m_Url.GetString(), m_RootPath, url))
            return;
    }
    else if (!m_RootPath.IsEmpty())
        BuiltInActionRules::MakeAbsoluteToRoot(url, m_RootPath);
    System::OpenWithApplication(url.GetString(), application.GetString());
}

} // namespace AppEngine
} // namespace Zolva
