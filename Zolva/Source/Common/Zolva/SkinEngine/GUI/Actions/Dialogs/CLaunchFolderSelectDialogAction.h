#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace AppEngine {

// "DisplayFolderSelectDialog": lets the user choose a folder. The writable string of "file_path_string_id" (it
// counts for Connect) gives the folder shown first, made absolute against "root_path", and receives the chosen
// folder, relative to the root path when it lies inside it. No title, no result. GUI thread.
class CLaunchFolderSelectDialogAction : public CBaseCustomAction
{
public:
    // The root path normalised.
    CLaunchFolderSelectDialogAction(const char* filePathStringId, const char* rootPath);
    ~CLaunchFolderSelectDialogAction() override {}

    bool Connect(IAppModelConnect& model) override;
    void Execute() override;

    const Core::CCharString& GetFilePathStringId() const { return m_FilePathStringId; }
    const Core::CCharString& GetRootPath() const { return m_RootPath; }

private:
    Core::CCharString m_FilePathStringId;
    Core::CCharString m_RootPath;
    DataModel::Objects::ICaptureString* m_pFilePathString;
};

} // namespace AppEngine
} // namespace Zolva
