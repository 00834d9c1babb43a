#include "RTASHost/CBundleImage.h"

#include "RTASHost/CBundle.h"

#include <dlfcn.h>

namespace RTASHost {

CBundleImage::CBundleImage(const std::string& folder)
{
    // The flags of CBundle::Load, so that its load finds this one as it is.
    m_Handle = dlopen(CBundle::GetExecutablePath(folder).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_Handle)
        dlerror(); // a later CBundle::Load reports the failure
}

CBundleImage::~CBundleImage()
{
    if (m_Handle)
        dlclose(m_Handle);
}

} // namespace RTASHost
