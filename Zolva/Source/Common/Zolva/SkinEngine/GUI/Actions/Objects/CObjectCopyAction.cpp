/*
 * Copies the connected object's value to the system clipboard: Connect fills m_pObject, and
 * Execute wraps it in a serializer for the object clipboard. Without a resolved object Execute
 * leaves the clipboard as it was.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectCopyAction.h"

#include "Zolva/Core/Serialization/Clipboard/CObjectClipboard.h"
#include "Zolva/Core/System/CClipboard.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CModelObjectSerializer.h"

namespace Zolva {
namespace AppEngine {

CObjectCopyAction::CObjectCopyAction(const char* objectId, const char* applicativeType)
    : m_ObjectId(objectId ? objectId : ""),
      m_ApplicativeType(applicativeType ? applicativeType : ""),
      m_pObject(nullptr)
{
}

bool CObjectCopyAction::Connect(IAppModelConnect& model)
{
    return Resolve(model, m_ObjectId, m_pObject, ObjectWord);
}

void CObjectCopyAction::Execute()
{
    if (!m_pObject)
        return;
    Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    clipboard.Clear();
    const CModelObjectSerializer serializer(*m_pObject);
    // Type and scope must be built as CObjectPasteAction builds them, or a paste would not
    // recognise the data.
    clipboard.Copy(serializer, BuiltInActionRules::GetClipboardTypeId(m_pObject).GetString(),
                   BuiltInActionRules::GetClipboardScope(m_ApplicativeType));
}

} // namespace AppEngine
} // namespace Zolva
