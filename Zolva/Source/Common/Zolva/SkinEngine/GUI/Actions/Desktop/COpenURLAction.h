#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace AppEngine {

// "OpenUrl": opens a URL or a path with an application ("Finder" shows the item), or with the system's default
// for it. A relative path is taken against "root_path" (which also normalises it); without a root path the URL
// is passed as it is.
//
// The value of the "url_string_id" string replaces the URL (and stays for later runs), but a model string can be
// written by a preset or a script: such a value opens only when it is a web address (http, https, mailto) or a
// path that lies inside the root path. The application comes only from the element: "application_string_id" is
// resolved (and reported when missing) but never decides what runs. Connect always answers true. GUI thread.
class COpenURLAction : public CBaseCustomAction
{
public:
    // The root path normalised.
    COpenURLAction(const char* url, const char* application, const char* urlStringId,
                   const char* applicationStringId, const char* rootPath);
    ~COpenURLAction() override {}

    bool Connect(IAppModelConnect& model) override;
    void Execute() override;

    const Core::CCharString& GetUrl() const { return m_Url; }
    const Core::CCharString& GetApplication() const { return m_Application; }
    const Core::CCharString& GetUrlStringId() const { return m_UrlStringId; }
    const Core::CCharString& GetApplicationStringId() const { return m_ApplicationStringId; }
    const Core::CCharString& GetRootPath() const { return m_RootPath; }

private:
    Core::CCharString m_Url;
    Core::CCharString m_Application;
    Core::CCharString m_UrlStringId;
    Core::CCharString m_ApplicationStringId;
    Core::CCharString m_RootPath;
    // Whether the kept URL came from the string.
    bool m_UrlFromString;
    DataModel::Objects::IConstCaptureString* m_pUrlString;
    DataModel::Objects::IConstCaptureString* m_pApplicationString;
};

} // namespace AppEngine
} // namespace Zolva
