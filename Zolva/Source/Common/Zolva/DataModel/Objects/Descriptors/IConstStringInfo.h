#pragma once

#include "Zolva/DataModel/IConstObjectInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only descriptor of a string object: its name, comment and the text it has before anything is set.
class IConstStringInfo : public virtual IConstObjectInfo
{
public:
    // The default string, zero-terminated and never null; valid until the descriptor changes or goes away.
    virtual const char* GetDefaultValue() const = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
