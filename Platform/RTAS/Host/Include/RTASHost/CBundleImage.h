#pragma once

#include <string>

namespace RTASHost {

// A bundle's shared object kept loaded (mapped and bound, its static objects constructed) while this object lives,
// without opening the plug-in library through its entry points. A CBundle that loads the same bundle meanwhile
// finds the shared object in place, and unloading that CBundle closes the plug-in library but leaves the shared
// object loaded: a host that loads and unloads one bundle again and again (one load per test of a battery) maps and
// relocates it once. A bundle whose shared object cannot be loaded is simply not kept (IsLoaded answers false); the
// CBundle that loads it reports why. Main thread only.
class CBundleImage
{
public:
    explicit CBundleImage(const std::string& folder);
    ~CBundleImage();

    CBundleImage(const CBundleImage&) = delete;
    CBundleImage& operator=(const CBundleImage&) = delete;

    bool IsLoaded() const { return m_Handle != nullptr; }

private:
    void* m_Handle = nullptr;
};

} // namespace RTASHost
