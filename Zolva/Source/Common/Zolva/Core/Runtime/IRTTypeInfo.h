#pragma once

namespace Zolva {
namespace Runtime {

// The run-time identity of a class or interface: a display name and a GUID string in braces. Ids are part of
// saved formats and are compared exactly, letter case included.
class IRTTypeInfo
{
public:
    virtual const char* GetName() const = 0;
    virtual const char* GetId() const = 0;
    virtual ~IRTTypeInfo() {}
};

} // namespace Runtime
} // namespace Zolva
