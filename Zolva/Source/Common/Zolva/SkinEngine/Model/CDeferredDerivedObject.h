#pragma once

#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/SkinEngine/Model/CDeferredDerivedObjects.h"

namespace Zolva {
namespace AppEngine {

// The published object of a derived id whose wrapper is made on first use (see CDeferredDerivedObjects): a lookup
// of one of its interface ids makes the wrapper (once) and answers through its published form; any other name
// answers null and makes nothing. The record must outlive it. Not copyable.
class CDeferredDerivedObject : public virtual Runtime::IDynamicObject
{
public:
    CDeferredDerivedObject(CDeferredDerivedObjects& owner, CDeferredDerivedObjects::EField field, bool changedEvent,
                           const char* const* faces);
    CDeferredDerivedObject(const CDeferredDerivedObject&) = delete;
    CDeferredDerivedObject& operator=(const CDeferredDerivedObject&) = delete;

    Runtime::IDynamicObject* GetObject(const char* name) override;
    const Runtime::IDynamicObject* GetObject(const char* name) const override;

    // Makes the wrapper now when it was not made yet.
    void Make() const;
    bool IsMade() const;

private:
    bool HasFace(const char* name) const;

    CDeferredDerivedObjects& m_Owner;
    const char* const* m_pFaces;
    CDeferredDerivedObjects::EField m_Field;
    bool m_ChangedEvent;
};

} // namespace AppEngine
} // namespace Zolva
