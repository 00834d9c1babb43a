#pragma once

#include <cstdint>

namespace Zolva {
namespace Serialization {

class IDeSerialize;

// Read access to one stored value of a known kind. Each getter answers false and leaves its output untouched
// when the stored value is of another kind or size. Texts and blocks handed out are new[] arrays owned by
// the caller.
class IConstDataHolder
{
public:
    virtual bool GetBool(bool& value) const = 0;
    virtual bool GetInt(int& value) const = 0;
    virtual bool GetInt64(int64_t& value) const = 0;
    virtual bool GetFloat(float& value) const = 0;
    virtual bool GetDouble(double& value) const = 0;
    virtual bool GetString(char*& text) const = 0;
    virtual bool GetData(void*& data, int& size) const = 0;
    virtual bool GetData(void*& data, unsigned& size) const = 0;
    // Lets the object read itself from the stored nested level.
    virtual bool GetObject(IDeSerialize& object) const = 0;

    virtual ~IConstDataHolder() {}
};

} // namespace Serialization
} // namespace Zolva
