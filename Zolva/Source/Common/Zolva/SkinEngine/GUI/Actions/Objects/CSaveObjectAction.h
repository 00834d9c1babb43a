#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace AppEngine {

// "SaveObject": writes the value of a model object into an object file: an XML document with the root "Export"
// carrying "applicative_type" (the action's, empty when none), "data_type" (the object's, GetModelObjectDataType)
// and the value under "content". The file is the value of the "file_path_string_id" string (used only when it lies
// inside "root_path") or "file_path", taken against "root_path". An object without a data type (an action) writes
// nothing; every failure is silent. Connect resolves the object and the read-only string; both count. GUI thread.
class CSaveObjectAction : public CBaseCustomAction
{
public:
    // The paths normalised.
    CSaveObjectAction(const char* objectId, const char* applicativeType, const char* filePath,
                      const char* filePathStringId, const char* rootPath);
    ~CSaveObjectAction() override {}

    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    void Execute() override;

    // The path of the next executions (a dialog action gives the chosen one).
    void SetFilePath(const char* path) { m_FilePath = path ? path : ""; }

    const Core::CCharString& GetObjectId() const { return m_ObjectId; }
    const Core::CCharString& GetApplicativeType() const { return m_ApplicativeType; }
    const Core::CCharString& GetFilePath() const { return m_FilePath; }
    const Core::CCharString& GetFilePathStringId() const { return m_FilePathStringId; }
    const Core::CCharString& GetRootPath() const { return m_RootPath; }

private:
    Core::CCharString m_ObjectId;
    Core::CCharString m_ApplicativeType;
    Core::CCharString m_FilePath;
    Core::CCharString m_FilePathStringId;
    Core::CCharString m_RootPath;
    Runtime::IDynamicObject* m_pObject;
    DataModel::Objects::IConstCaptureString* m_pFilePathString;
};

} // namespace AppEngine
} // namespace Zolva
