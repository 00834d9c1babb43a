#pragma once

#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <cstring>

namespace Zolva {
namespace AppEngine {

// The published form of an object seen under one interface I only (a change event, a descriptor): it answers
// exactly as a CDynamicObject whose single member is the TDynamicInterface<I> under the kind's id, in one
// allocation and without a copy of the id (the kind's own text). The object is deleted with it when owned. Not
// copyable.
template <class I>
class TSingleFaceObject : public virtual Runtime::IDynamicObject
{
public:
    TSingleFaceObject(I* object, bool owned) : m_Face(object, owned) {}
    TSingleFaceObject(const TSingleFaceObject&) = delete;
    TSingleFaceObject& operator=(const TSingleFaceObject&) = delete;

    Runtime::IDynamicObject* GetObject(const char* name) override { return IsFace(name) ? &m_Face : nullptr; }
    const Runtime::IDynamicObject* GetObject(const char* name) const override
    {
        return IsFace(name) ? &m_Face : nullptr;
    }

private:
    static bool IsFace(const char* name) { return name && std::strcmp(name, TModelObjectKind<I>::GetId()) == 0; }

    Runtime::TDynamicInterface<I> m_Face;
};

} // namespace AppEngine
} // namespace Zolva
