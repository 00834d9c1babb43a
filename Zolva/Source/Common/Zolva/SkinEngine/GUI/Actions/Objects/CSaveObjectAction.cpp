#include "Zolva/SkinEngine/GUI/Actions/Objects/CSaveObjectAction.h"

#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"

namespace Zolva {
namespace AppEngine {

CSaveObjectAction::CSaveObjectAction(const char* objectId, const char* applicativeType, const char* filePath,
                                     const char* filePathStringId, const char* rootPath)
    : m_ObjectId(objectId ? objectId : ""),
      m_ApplicativeType(applicativeType ? applicativeType : ""),
      m_FilePath(filePath ? filePath : ""),
      m_FilePathStringId(filePathStringId ? filePathStringId : ""),
      m_RootPath(rootPath ? rootPath : ""),
      m_pObject(nullptr),
      m_pFilePathString(nullptr)
{
}

bool CSaveObjectAction::Connect(IAppModelConnect& model)
{
    const bool object = Resolve(model, m_ObjectId, m_pObject, ObjectWord);
    return Resolve(model, m_FilePathStringId, m_pFilePathString, ObjectWord) && object;
}

void CSaveObjectAction::Disconnect()
{
    ForgetObjects();
}

void CSaveObjectAction::Execute()
{
    System::CFilePath path;
    if (!BuiltInActionRules::GetObjectFilePath(m_pFilePathString, m_FilePath, m_RootPath, path))
        return;
    const char* dataType = m_pObject ? GetModelObjectDataType(*m_pObject) : nullptr;
    if (!dataType)
        return;
    Serialization::CXmlDataObject document("Export");
    const bool written = document.WriteString("applicative_type", m_ApplicativeType.GetString()) &&
                         document.WriteString("data_type", dataType) &&
                         SerializeModelObjectValue(document, "content", *m_pObject);
    if (written)
        document.SaveToFile(path.GetString());
}

} // namespace AppEngine
} // namespace Zolva
