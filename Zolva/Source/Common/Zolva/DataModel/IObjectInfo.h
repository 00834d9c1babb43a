#pragma once

#include "Zolva/DataModel/IConstObjectInfo.h"

namespace Zolva {
namespace DataModel {

// The writable face of an object descriptor. Both setters notify the change event after the change.
class IObjectInfo : public virtual IConstObjectInfo
{
public:
    virtual void SetName(const char* name) = 0;
    virtual void SetComment(const char* comment) = 0;
};

} // namespace DataModel
} // namespace Zolva
