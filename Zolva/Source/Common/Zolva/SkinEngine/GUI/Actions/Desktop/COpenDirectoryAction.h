#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace AppEngine {

// "OpenDirectory": shows a folder, or the folder of a file, with the system's default for folders. The path is
// normalised and taken against "root_path". The value of the "url_string_id" string replaces the path (and stays
// for later runs); as a preset or a script can write it, such a value opens only when it lies inside the root path
// (a folder can be an application bundle). Connect always answers true. GUI thread.
class COpenDirectoryAction : public CBaseCustomAction
{
public:
    // The root path normalised.
    COpenDirectoryAction(const char* url, const char* urlStringId, const char* rootPath);
    ~COpenDirectoryAction() override {}

    bool Connect(IAppModelConnect& model) override;
    void Execute() override;

    const Core::CCharString& GetUrl() const { return m_Url; }
    const Core::CCharString& GetUrlStringId() const { return m_UrlStringId; }
    const Core::CCharString& GetRootPath() const { return m_RootPath; }

private:
    Core::CCharString m_Url;
    Core::CCharString m_UrlStringId;
    Core::CCharString m_RootPath;
    // Whether the kept path came from the string.
    bool m_UrlFromString;
    DataModel::Objects::IConstCaptureString* m_pUrlString;
};

} // namespace AppEngine
} // namespace Zolva
