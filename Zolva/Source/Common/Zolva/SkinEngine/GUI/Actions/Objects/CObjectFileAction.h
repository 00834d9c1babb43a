#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace System {
class CFilePath;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// What "SaveObject" and "LoadObject" share: the model object whose value goes into an object file or comes from
// one, the "applicative_type" written into the file and compared when reading it, and the file: the value of the
// "file_path_string_id" string (used only when it lies inside "root_path") or "file_path", taken against
// "root_path". ConnectObjectAndFile resolves the object and the read-only string, both counting; Disconnect forgets
// what was resolved. GUI thread.
class CObjectFileAction : public CBaseCustomAction
{
public:
    // The paths normalised.
    CObjectFileAction(const char* objectId, const char* applicativeType, const char* filePath,
                      const char* filePathStringId, const char* rootPath);
    ~CObjectFileAction() override {}


    // The path of the next executions (a dialog action gives the chosen one).
    void SetFilePath(const char* path) { m_FilePath = path ? path : ""; }

    const Core::CCharString& GetObjectId() const { return m_ObjectId; }
    const Core::CCharString& GetApplicativeType() const { return m_ApplicativeType; }
    const Core::CCharString& GetFilePath() const { return m_FilePath; }
    const Core::CCharString& GetFilePathStringId() const { return m_FilePathStringId; }
    const Core::CCharString& GetRootPath() const { return m_RootPath; }

protected:
    // Resolves the object, then the read-only string; true when both were found.
    bool ConnectObjectAndFile(IAppModelConnect& model);
    // The file of this execution; false when there is none to use.
    bool GetPath(System::CFilePath& path) const;

    Runtime::IDynamicObject* m_pObject;

private:
    Core::CCharString m_ObjectId;
    Core::CCharString m_ApplicativeType;
    Core::CCharString m_FilePath;
    Core::CCharString m_FilePathStringId;
    Core::CCharString m_RootPath;
    DataModel::Objects::IConstCaptureString* m_pFilePathString;
};

} // namespace AppEngine
} // namespace Zolva
