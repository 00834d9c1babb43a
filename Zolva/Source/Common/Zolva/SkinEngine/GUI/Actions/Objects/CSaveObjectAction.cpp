/*
 * Writes the object's value to an XML file, building the document in memory before the file is
 * touched.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CSaveObjectAction.h"

#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"

namespace Zolva {
namespace AppEngine {

CSaveObjectAction::CSaveObjectAction(const char* objectId, const char* applicativeType, const char* filePath,
                                     const char* filePathStringId, const char* rootPath)
    : CObjectFileAction(objectId, applicativeType, filePath, filePathStringId, rootPath)
{
}

void CSaveObjectAction::Execute()
{
    System::CFilePath path;
    if (!GetPath(path))
        return;
    // Null covers both an unresolved object and one without a data type, so m_pObject can be
    // dereferenced below.
    const char* dataType = m_pObject ? GetModelObjectDataType(*m_pObject) : nullptr;
    if (!dataType)
        return;
    Serialization::CXmlDataObject document("Export");
    // The chain stops at the first failed write, and the file is then not saved, so a partial
    // document does not replace an existing one.
    const bool written = document.WriteString("applicative_type", GetApplicativeType().GetString()) &&
                         document.WriteString("data_type", dataType) &&
                         SerializeModelObjectValue(document, "content", *m_pObject);
    if (written)
        document.SaveToFile(path.GetString());
}

} // namespace AppEngine
} // namespace Zolva
