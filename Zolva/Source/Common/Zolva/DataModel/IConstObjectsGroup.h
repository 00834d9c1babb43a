#pragma once

#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/Core/Core/Events/IValueChangedEventProvider.h"
#include "Zolva/Core/Runtime/IDynamicObjectsDictionary.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/DataModel/IConstObjectInfo.h"
#include "Zolva/DataModel/IObjectInfo.h"

namespace Zolva {
namespace DataModel {

// A group of model objects that already exist elsewhere, gathered under keys of the group's own so that they can be
// handled as one value (saved, copied, captured into a state). The group does not own its members. Its value-changed
// event fires when any member's value changes. Disconnect empties the group (no member is deleted). Lives on its
// model's thread.
class IConstObjectsGroup : public virtual Core::IDisconnect, public virtual Core::IValueChangedEventProvider
{
public:
    // The group's descriptor (name and comment); both forms return the same one.
    virtual const IConstObjectInfo& GetInfo() const = 0;
    virtual IObjectInfo& GetInfo() = 0;
    // The members: key -> member object (not owned by the group).
    virtual const Runtime::IDynamicObjectsDictionary& GetObjects() const = 0;
};

} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::IConstObjectsGroup>::s_pName;
template <> const char* TTypeInfo<DataModel::IConstObjectsGroup>::s_pId;

} // namespace Runtime
} // namespace Zolva
