/*
 * Holds the object and file settings common to saving and loading, resolves them against the model
 * and works out the path when an execution asks for it.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectFileAction.h"

#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

namespace Zolva {
namespace AppEngine {

CObjectFileAction::CObjectFileAction(const char* objectId, const char* applicativeType, const char* filePath,
                                     const char* filePathStringId, const char* rootPath)
    : m_pObject(nullptr),
      m_ObjectId(objectId ? objectId : ""),
      m_ApplicativeType(applicativeType ? applicativeType : ""),
      m_FilePath(filePath ? filePath : ""),
      m_FilePathStringId(filePathStringId ? filePathStringId : ""),
      m_RootPath(rootPath ? rootPath : ""),
      m_pFilePathString(nullptr)
{
}

bool CObjectFileAction::ConnectObjectAndFile(IAppModelConnect& model)
{
    // Kept in a variable so that a missing object does not short-circuit the second Resolve; both
    // are tried before the results are combined.
    const bool object = Resolve(model, m_ObjectId, m_pObject, ObjectWord);
    return Resolve(model, m_FilePathStringId, m_pFilePathString, ObjectWord) && object;
}

bool CObjectFileAction::GetPath(System::CFilePath& path) const
{
    // Computed anew on each call, so a changed string value or a later SetFilePath takes effect.
    return BuiltInActionRules::GetObjectFilePath(m_pFilePathString, m_FilePath, m_RootPath, path);
}

} // namespace AppEngine
} // namespace Zolva
