#pragma once

namespace Zolva {
namespace Audio {
namespace Plugin {

// Who made a plug-in bundle and what it is: the maker, the product family (the package) and the edition. The
// names are owned by the object: never null, "" when unset.
class IPackageInfo
{
public:
    virtual const char* GetMakerName() const = 0;
    virtual const char* GetPackageName() const = 0;
    virtual const char* GetEditionName() const = 0;
    virtual ~IPackageInfo() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
