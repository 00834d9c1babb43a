#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectFileAction.h"

namespace Zolva {
namespace AppEngine {

// "SaveObject": writes the value of a model object into an object file: an XML document with the root "Export"
// carrying "applicative_type" (the action's, empty when none), "data_type" (the object's, GetModelObjectDataType)
// and the value under "content". The file is the value of the "file_path_string_id" string (used only when it lies
// inside "root_path") or "file_path", taken against "root_path". An object without a data type (an action) writes
// nothing; every failure is silent. Connect resolves the object and the read-only string; both count. GUI thread.
class CSaveObjectAction : public CObjectFileAction
{
public:
    // The paths normalised.
    CSaveObjectAction(const char* objectId, const char* applicativeType, const char* filePath,
                      const char* filePathStringId, const char* rootPath);
    ~CSaveObjectAction() override {}

    bool Connect(IAppModelConnect& model) override { return ConnectObjectAndFile(model); }
    void Execute() override;
};

} // namespace AppEngine
} // namespace Zolva
