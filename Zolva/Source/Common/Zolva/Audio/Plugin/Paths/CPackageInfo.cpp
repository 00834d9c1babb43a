/*
 * Keeps its own copies of the maker, package and edition names, so it does not depend on the
 * lifetime of the texts it was built from.
 */
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CPackageInfo::CPackageInfo(const char* makerName, const char* packageName, const char* editionName)
    : m_MakerName(makerName), m_PackageName(packageName), m_EditionName(editionName)
{
}

const char* CPackageInfo::GetMakerName() const
{
    return m_MakerName.GetString();
}

const char* CPackageInfo::GetPackageName() const
{
    return m_PackageName.GetString();
}

const char* CPackageInfo::GetEditionName() const
{
    return m_EditionName.GetString();
}

// Reads through the interface, so any implementation can be the source. Texts obtained from the
// getters before this call must not be used after it.
void CPackageInfo::Assign(const IPackageInfo& other)
{
    m_MakerName = other.GetMakerName();
    m_PackageName = other.GetPackageName();
    m_EditionName = other.GetEditionName();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
