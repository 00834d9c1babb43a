#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectFileAction.h"

namespace Zolva {
namespace AppEngine {

// "LoadObject": reads the value of a model object from an object file (any root element; see CSaveObjectAction). The
// file's "applicative_type" must equal the action's when both are there, its "data_type" the object's when both are
// there. While the value is read the model's "alive" parameter reads 0 (when it was not 0 already). A file that cannot
// be read, fails a check or gives no value shows "Loading failed: incompatible file." ("Load File Error") and leaves
// the object unchanged; without its object the action does nothing. The file is found as CSaveObjectAction's. Connect
// resolves the object and the read-only string (both count) and "alive" (reported, does not count). GUI thread.
class CLoadObjectAction : public CObjectFileAction
{
public:
    // The paths normalised.
    CLoadObjectAction(const char* objectId, const char* applicativeType, const char* filePath,
                      const char* filePathStringId, const char* rootPath);
    ~CLoadObjectAction() override {}

    bool Connect(IAppModelConnect& model) override;
    void Execute() override;

private:
    // Reads the file into the object; false when it could not.
    bool Load(const char* path);

    DataModel::Objects::ICaptureParam* m_pAlive;
};

} // namespace AppEngine
} // namespace Zolva
