#pragma once

namespace Zolva {
namespace Core {

// A dirty flag: objects that cache derived data recompute it when the flag is set.
class IDirty
{
public:
    virtual bool IsDirty() const = 0;
    virtual void ClearDirty() = 0;
    virtual void SetDirty() = 0;
    virtual ~IDirty() {}
};

} // namespace Core
} // namespace Zolva
