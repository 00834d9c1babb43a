#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace AppEngine {

// "LoadObject": reads the value of a model object from an object file (any root element; see CSaveObjectAction). The
// file's "applicative_type" must equal the action's when both are there, its "data_type" the object's when both are
// there. While the value is read the model's "alive" parameter reads 0 (when it was not 0 already). A file that cannot
// be read, fails a check or gives no value shows "Loading failed: incompatible file." ("Load File Error") and leaves
// the object unchanged; without its object the action does nothing. The file is found as CSaveObjectAction's. Connect
// resolves the object and the read-only string (both count) and "alive" (reported, does not count). GUI thread.
class CLoadObjectAction : public CBaseCustomAction
{
public:
    // The paths normalised.
    CLoadObjectAction(const char* objectId, const char* applicativeType, const char* filePath,
                      const char* filePathStringId, const char* rootPath);
    ~CLoadObjectAction() override {}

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
    // Reads the file into the object; false when it could not.
    bool Load(const char* path);

    Core::CCharString m_ObjectId;
    Core::CCharString m_ApplicativeType;
    Core::CCharString m_FilePath;
    Core::CCharString m_FilePathStringId;
    Core::CCharString m_RootPath;
    Runtime::IDynamicObject* m_pObject;
    DataModel::Objects::IConstCaptureString* m_pFilePathString;
    DataModel::Objects::ICaptureParam* m_pAlive;
};

} // namespace AppEngine
} // namespace Zolva
