#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace AppEngine {

// "CopyObject": empties the system clipboard and puts the value of a model object on it through the object
// clipboard, under the object's clipboard type (BuiltInActionRules::GetClipboardTypeId) and the applicative type as
// scope. A refused copy is not reported. Connect resolves the object; it counts. GUI thread.
class CObjectCopyAction : public CBaseCustomAction
{
public:
    CObjectCopyAction(const char* objectId, const char* applicativeType);
    ~CObjectCopyAction() override {}

    bool Connect(IAppModelConnect& model) override;
    void Execute() override;

    const Core::CCharString& GetObjectId() const { return m_ObjectId; }
    const Core::CCharString& GetApplicativeType() const { return m_ApplicativeType; }

private:
    Core::CCharString m_ObjectId;
    Core::CCharString m_ApplicativeType;
    Runtime::IDynamicObject* m_pObject;
};

} // namespace AppEngine
} // namespace Zolva
