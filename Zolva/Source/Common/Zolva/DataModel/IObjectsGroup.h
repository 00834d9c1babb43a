#pragma once

#include "Zolva/DataModel/IConstObjectsGroup.h"

namespace Zolva {
namespace DataModel {

// The writable face of an objects group: members are added under keys.
class IObjectsGroup : public virtual IConstObjectsGroup
{
public:
    // Adds the object under the key, not owned; false when the key is taken (the first member stays) or when the
    // key or the object is null.
    virtual bool AddObject(const char* key, Runtime::IDynamicObject* object) = 0;
    using IConstObjectsGroup::GetObjects;
    virtual Runtime::IDynamicObjectsDictionary& GetObjects() = 0;
};

} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::IObjectsGroup>::s_pName;
template <> const char* TTypeInfo<DataModel::IObjectsGroup>::s_pId;

} // namespace Runtime
} // namespace Zolva
