#pragma once

#include "Zolva/Core/Serialization/IConstDataHolder.h"

namespace Zolva {
namespace Serialization {

class ISerialize;

// Write access to one stored value: each setter frees the old value, whatever its kind, then stores a copy of
// the new one and its kind.
class IDataHolder : public virtual IConstDataHolder
{
public:
    virtual bool SetBool(const bool& value) = 0;
    virtual bool SetInt(const int& value) = 0;
    virtual bool SetInt64(const int64_t& value) = 0;
    virtual bool SetFloat(const float& value) = 0;
    virtual bool SetDouble(const double& value) = 0;
    virtual bool SetString(const char* text) = 0;
    virtual bool SetData(const void* data, unsigned size) = 0;
    // Stores the object's state as a nested level; the result is that of the object's Serialize.
    virtual bool SetObject(const ISerialize& object) = 0;
};

} // namespace Serialization
} // namespace Zolva
