/*
 * Reads an XML file into a model object. Connect finds the object, the file and an "alive" object;
 * Execute gets the path and lets Load check the file before it changes anything, with one error
 * box for every failure of Load.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLoadObjectAction.h"

#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"
#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"

#include <cstring>
#include <memory>

namespace Zolva {
namespace AppEngine {

CLoadObjectAction::CLoadObjectAction(const char* objectId, const char* applicativeType, const char* filePath,
                                     const char* filePathStringId, const char* rootPath)
    : CObjectFileAction(objectId, applicativeType, filePath, filePathStringId, rootPath), m_pAlive(nullptr)
{
}

bool CLoadObjectAction::Connect(IAppModelConnect& model)
{
    const bool found = ConnectObjectAndFile(model);
    // The answer is ignored: a model without "alive" still connects, and Load then skips the
    // switching.
    Resolve(model, Core::CCharString("alive"), m_pAlive, ObjectWord);
    return found;
}

void CLoadObjectAction::Execute()
{
    // Without its object the action does nothing, not even a box.
    if (!m_pObject)
        return;
    System::CFilePath path;
    if (!GetPath(path))
        return;
    if (!Load(path.GetString()))
        GUI::ShowErrorMessageBox(nullptr, "Loading failed: incompatible file.", "Load File Error");
}

bool CLoadObjectAction::Load(const char* path)
{
    Serialization::CXmlDataObject document("Root");
    if (!document.LoadFromFile(path))
        return false;
    std::unique_ptr<char[]> applicativeType;
    // Compared only when the action has a type and the file holds one; a file without the entry
    // passes.
    if (!GetApplicativeType().IsEmpty() && document.ReadString("applicative_type", applicativeType))
    {
        if (!applicativeType || std::strcmp(applicativeType.get(), GetApplicativeType().GetString()) != 0)
            return false;
    }
    const char* dataType = GetModelObjectDataType(*m_pObject);
    std::unique_ptr<char[]> fileDataType;
    if (dataType && document.ReadString("data_type", fileDataType))
    {
        if (!fileDataType || std::strcmp(fileDataType.get(), dataType) != 0)
            return false;
    }
    // From here on the model changes; a file rejected above leaves it as it was. An "alive" of 1
    // goes to 0 for the read and back to 1, while one already 0 is not written.
    const bool wasAlive = m_pAlive && m_pAlive->GetValue() != 0;
    if (wasAlive)
        m_pAlive->SetValue(0);
    const bool read = DeSerializeModelObjectValue(document, "content", *m_pObject);
    // Runs before the read's result is returned, so a failed read also switches "alive" back on.
    if (wasAlive && m_pAlive)
        m_pAlive->SetValue(1);
    return read;
}

} // namespace AppEngine
} // namespace Zolva
