#pragma once

#include "Zolva/DataModel/IConstObjectInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only description of a piece of software: maker, name, short name, version, copyright text and a
// descriptive comment (GetName and GetComment of the object descriptor). What the system passes around to show
// a product's identity; the texts are owned by the description and valid until it changes or goes away.
class IConstProductInfo : public virtual IConstObjectInfo
{
public:
    // The maker's name.
    virtual const char* GetManufacturer() const = 0;
    // The short name, or the name when no short name is set (which may be null).
    virtual const char* GetShortName() const = 0;
    // The version text; may be null.
    virtual const char* GetVersion() const = 0;
    // The copyright text; may be null.
    virtual const char* GetCopyright() const = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
