#include "Zolva/SkinEngine/Model/CDeferredDerivedObject.h"

#include <cstring>

namespace Zolva {
namespace AppEngine {

CDeferredDerivedObject::CDeferredDerivedObject(CDeferredDerivedObjects& owner, CDeferredDerivedObjects::EField field,
                                               bool changedEvent, const char* const* faces)
    : m_Owner(owner), m_pFaces(faces), m_Field(field), m_ChangedEvent(changedEvent)
{
}

bool CDeferredDerivedObject::HasFace(const char* name) const
{
    if (!name)
        return false;
    // The list has no length; the loop relies on its closing null entry.
    for (const char* const* face = m_pFaces; *face; ++face)
        if (std::strcmp(*face, name) == 0)
            return true;
    return false;
}

Runtime::IDynamicObject* CDeferredDerivedObject::GetObject(const char* name)
{
    if (!HasFace(name))
        return nullptr;
    Runtime::IDynamicObject* made = m_Owner.GetMade(m_Field, m_ChangedEvent);
    // Null when the maker published nothing, or when a value-changed event was wanted and the
    // field has none.
    return made ? made->GetObject(name) : nullptr;
}

const Runtime::IDynamicObject* CDeferredDerivedObject::GetObject(const char* name) const
{
    if (!HasFace(name))
        return nullptr;
    const Runtime::IDynamicObject* made = m_Owner.GetMade(m_Field, m_ChangedEvent);
    return made ? made->GetObject(name) : nullptr;
}

void CDeferredDerivedObject::Make() const
{
    m_Owner.GetMade(m_Field, m_ChangedEvent);
}

bool CDeferredDerivedObject::IsMade() const
{
    return m_Owner.IsMade(m_Field);
}

} // namespace AppEngine
} // namespace Zolva
