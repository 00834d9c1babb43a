#pragma once

namespace Zolva {
namespace Containers {

// The number of elements of a list.
class IConstCount
{
public:
    virtual int GetCount() const = 0;
    virtual ~IConstCount() {}
};

} // namespace Containers
} // namespace Zolva
