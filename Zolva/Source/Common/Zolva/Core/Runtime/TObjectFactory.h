#pragma once

#include "Zolva/Core/Runtime/IObjectFactory.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"

#include <cstring>

namespace Zolva {
namespace Runtime {

// The factory of class T seen through interface I: creates a new default-constructed T, as an I*, when both
// ids match exactly (letter case included); otherwise null. Holds no data.
template <class T, class I>
class TObjectFactory : public IObjectFactory
{
public:
    using IObjectFactory::CreateObject;

    void* CreateObject(const char* classId, const char* interfaceId) override
    {
        if (!classId || !interfaceId)
            return nullptr;
        if (std::strcmp(classId, TTypeInfo<T>::GetInstance().GetId()) != 0 ||
            std::strcmp(interfaceId, TTypeInfo<I>::GetInstance().GetId()) != 0)
            return nullptr;
        I* object = new T();
        return object;
    }
};

} // namespace Runtime
} // namespace Zolva
