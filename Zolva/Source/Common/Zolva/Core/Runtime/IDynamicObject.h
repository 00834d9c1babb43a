#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"

namespace Zolva {
namespace Runtime {

// An object made of named member objects, through which the skin model and the plug-in core expose their
// objects. Members are found by name; null when there is none of that name.
class IDynamicObject
{
public:
    virtual IDynamicObject* GetObject(const char* name) = 0;
    virtual const IDynamicObject* GetObject(const char* name) const = 0;
    virtual ~IDynamicObject() {}
};

template <> const char* TTypeInfo<IDynamicObject>::s_pName;
template <> const char* TTypeInfo<IDynamicObject>::s_pId;

} // namespace Runtime
} // namespace Zolva
