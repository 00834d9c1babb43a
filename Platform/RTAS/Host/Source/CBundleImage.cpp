#include "RTASHost/CBundleImage.h"

#include "RTASHost/CBundle.h"
#include "StandIn/BundleExecutablePath.h"

#include <dlfcn.h>

namespace RTASHost {

CBundleImage::CBundleImage(const std::string& folder)
{
    // Loaded as CBundle::Load loads it, so that its load finds this one as it is.
    m_Handle = CBundle::LoadExecutable(BundleExecutablePath(folder));
    if (!m_Handle)
        dlerror(); // a later CBundle::Load reports the failure
}

CBundleImage::~CBundleImage()
{
    if (m_Handle)
        dlclose(m_Handle);
}

} // namespace RTASHost
