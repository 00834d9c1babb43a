#pragma once

#include "Zolva/Audio/Plugin/IPackageInfo.h"
#include "Zolva/Core/Core/CCharString.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// Package information held by value: copies of the three names. Not synchronised; filled before it is shared.
class CPackageInfo : public virtual IPackageInfo
{
public:
    // Copies the names; null gives "".
    CPackageInfo(const char* makerName = nullptr, const char* packageName = nullptr,
                 const char* editionName = nullptr);

    const char* GetMakerName() const override;
    const char* GetPackageName() const override;
    const char* GetEditionName() const override;

    // Replaces the three names with the other's.
    void Assign(const IPackageInfo& other);

private:
    Core::CCharString m_MakerName;
    Core::CCharString m_PackageName;
    Core::CCharString m_EditionName;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
