#pragma once

#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <cstddef>
#include <cstring>
#include <tuple>

namespace Zolva {
namespace AppEngine {

// The published form of an object seen under a fixed list of interfaces I... (a registered value: its change
// event, its read-only and writable faces): it answers exactly as a CDynamicObject whose members are the
// TDynamicInterface<I> of the object, not owned, under the kinds' ids in that order, in one allocation and without
// copies of the ids (the kinds' own texts). The object must outlive it. Not copyable.
template <class... I>
class TMultiFaceObject : public virtual Runtime::IDynamicObject
{
public:
    template <class O>
    explicit TMultiFaceObject(O* object) : m_Faces(static_cast<I*>(object)...)
    {
    }
    TMultiFaceObject(const TMultiFaceObject&) = delete;
    TMultiFaceObject& operator=(const TMultiFaceObject&) = delete;

    Runtime::IDynamicObject* GetObject(const char* name) override { return name ? FindFace<0, I...>(name) : nullptr; }
    const Runtime::IDynamicObject* GetObject(const char* name) const override
    {
        return name ? const_cast<TMultiFaceObject*>(this)->FindFace<0, I...>(name) : nullptr;
    }

private:
    // A face not owned by its holder.
    template <class Face>
    class TFace : public Runtime::TDynamicInterface<Face>
    {
    public:
        explicit TFace(Face* object) : Runtime::TDynamicInterface<Face>(object, false) {}
    };

    template <std::size_t N, class First, class... Rest>
    Runtime::IDynamicObject* FindFace(const char* name)
    {
        if (std::strcmp(TModelObjectKind<First>::GetId(), name) == 0)
            return &std::get<N>(m_Faces);
        if constexpr (sizeof...(Rest) > 0)
            return FindFace<N + 1, Rest...>(name);
        else
            return nullptr;
    }

    std::tuple<TFace<I>...> m_Faces;
};

} // namespace AppEngine
} // namespace Zolva
